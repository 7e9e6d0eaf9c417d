#pragma once
// Platform-private: writes a page image as a PNG file quickly. The toolkit's writer lets libpng
// try every row filter on every row, which costs most of a large page's time; a page of labels is
// mostly flat paper, where one fixed filter and a fast deflate level give nearly the same size.

#include <QImage>

#include <string>

// Writes `image` (32-bit or 24-bit RGB as it is, any other format converted) to `path` with its
// dots per metre as the file's physical size. False with `error` set (in the system's words where
// there are some) when the file cannot be written; a file begun and not finished is removed.
bool WritePngFile(const QImage& image, const std::string& path, std::string& error);

// The same on an open descriptor, which stays open; nothing is removed.
bool WritePng(const QImage& image, int fd, std::string& error);
