#pragma once
// A picture in memory that the program's drawing can paint on, for tests, benchmarks and
// screenshots: white at first, drawn through DC() exactly as the window and the printer are.
// Needs the application object of the toolkit (the fonts come from it).

#include "platform/WinTypes.h"
#include "platform/gdi/DC.h"

#include <memory>
#include <string>

class CImageSurface {
public:
    // width and height in device pixels; dpi is the resolution MM_LOENGLISH maps with; printing
    // is what the surface's IsPrinting answers.
    CImageSurface(int width, int height, int dpi, bool printing = false);
    ~CImageSurface();
    CImageSurface(const CImageSurface&) = delete;
    CImageSurface& operator=(const CImageSurface&) = delete;

    CDC* DC();
    int Width() const;
    int Height() const;
    // The colour of a device pixel; CLR_INVALID outside the picture.
    COLORREF Pixel(int x, int y) const;
    // Everything drawn so far, as a PNG file; false when it cannot be written.
    bool SavePng(const std::string& path) const;

    static constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
