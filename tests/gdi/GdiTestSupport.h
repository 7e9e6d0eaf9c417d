#pragma once
// Reading a drawn picture back: which pixels carry ink, and where.

#include "platform/gdi/ImageSurface.h"

#include <climits>

struct InkBox {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN; // inclusive
    int bottom = INT_MIN;
    int count = 0;
    bool Empty() const { return count == 0; }
    int Width() const { return Empty() ? 0 : right - left + 1; }
    int Height() const { return Empty() ? 0 : bottom - top + 1; }
};

// A pixel is ink when it is darker than mid-grey (antialiased glyph edges count by half).
inline bool IsDark(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
}

// The box around every pixel in [x0, x1) x [y0, y1) for which pred holds.
template <class Pred>
InkBox FindInk(const CImageSurface& s, Pred pred, int x0 = 0, int y0 = 0, int x1 = -1,
               int y1 = -1) {
    if (x1 < 0)
        x1 = s.Width();
    if (y1 < 0)
        y1 = s.Height();
    InkBox box;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pred(s.Pixel(x, y))) {
                ++box.count;
                box.left = x < box.left ? x : box.left;
                box.right = x > box.right ? x : box.right;
                box.top = y < box.top ? y : box.top;
                box.bottom = y > box.bottom ? y : box.bottom;
            }
    return box;
}

inline InkBox DarkInk(const CImageSurface& s) {
    return FindInk(s, IsDark);
}
