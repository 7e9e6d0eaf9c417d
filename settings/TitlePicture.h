#pragma once
// Pictures on every label of a title: new keys in the title's section, which the old program
// never reads. For picture n (1 to kMaxTitlePictures):
//
//   Image<n>         the file (PNG, JPEG or SVG; code page 932 like every stored text)
//   Image<n>xpos     distance right of the label origin, hundredths of an inch (default 0)
//   Image<n>ypos     distance down from the label origin (default 0)
//   Image<n>Width    the width drawn; Image<n>Height the height. Both absent or below 1: the
//                    picture's own size; one of them: the other follows the picture's shape

#include "platform/text/String.h"

#include <cstdint>

inline constexpr int kMaxTitlePictures = 4;
inline constexpr const char* kKeyImage = "Image";

struct CTitlePicture {
    CString path; // empty: no picture
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;  // 0: from the picture
    std::int16_t height = 0; // 0: from the picture
};

// "Image" + n + suffix: PictureKey(2, "xpos") is "Image2xpos".
CString PictureKey(int n, const char* suffix);
CTitlePicture ReadTitlePicture(const CString& title, int n);
