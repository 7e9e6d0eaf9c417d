#pragma once
// Platform-private: writes a page image as a PNG file quickly. The toolkit's writer lets libpng
// try every row filter on every row, which costs most of a large page's time; a page of labels is
// mostly flat paper, where one fixed filter and a fast deflate level give nearly the same size.

#include "platform/Status.h"

#include <QImage>

#include <string>

// Writes `image` (32-bit or 24-bit RGB as it is, any other format converted) to `path` with its
// dots per metre as the file's physical size. A failure names the path and says why (in the
// system's words, with the errno, where there are some); a file begun and not finished is
// removed.
Status WritePngFile(const QImage& image, const std::string& path);

// The same on an open descriptor, which stays open; nothing is removed. A failure names no file:
// the caller knows which it is.
Status WritePng(const QImage& image, int fd);
