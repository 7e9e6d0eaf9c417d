#pragma once
// The bold and italic checks' drawing and measures: a text drawn as the sheet draws it, the ink
// of a picture (the sum of its pixels' darkness) and how far its ink leans.

#include "platform/gdi/ImageSurface.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <string>

namespace inktest {

constexpr const char* kText = "太字のラベル ABC 123";

inline LOGFONT Font(const char* faceUtf8, bool bold, bool italic = false) {
    LOGFONT lf{};
    lf.lfHeight = -24; // 0.24 in
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    const CString face = Sjis(faceUtf8);
    std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return lf;
}

// Draws the text as the sheet does: MM_LOENGLISH, the cell's top-left at (20, -20), opaque.
inline void DrawText(CDC* dc, const LOGFONT& lf) {
    dc->SetMapMode(MM_LOENGLISH);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc->SelectObject(&font);
    dc->TextOut(20, -20, Sjis(kText));
    dc->SelectObject(old);
}

// Ink of a picture: the sum of every pixel's darkness, 0 for white paper.
inline double Ink(const QImage& picture) {
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            sum += 255 - row[x];
    }
    return sum;
}

// The ink's mean horizontal shift between its top and bottom halves, per pixel of height: how far
// the text leans.
inline double Lean(const QImage& picture) {
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    int top = gray.height(), bottom = -1;
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x)
            if (gray.constScanLine(y)[x] < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (bottom < top)
        return 0;
    const int middle = (top + bottom) / 2;
    auto meanX = [&](int from, int to) {
        double sx = 0, s = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < gray.width(); ++x) {
                const double d = 255 - gray.constScanLine(y)[x];
                sx += d * x;
                s += d;
            }
        return s > 0 ? sx / s : 0;
    };
    return (meanX(top, middle) - meanX(middle, bottom + 1)) / ((bottom - top + 1) / 2.0);
}

inline QImage OnScreen(const LOGFONT& lf) {
    CImageSurface surface(600, 80, 100);
    DrawText(surface.DC(), lf);
    QImage picture(surface.Width(), surface.Height(), QImage::Format_RGB32);
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            const COLORREF c = surface.Pixel(x, y);
            picture.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    return picture;
}

// The part of a page where the text lies (a 600 dpi page is larger than the image reader takes
// by default).
inline QImage TextArea(const std::string& path, int dpi) {
    QImageReader::setAllocationLimit(0);
    QImageReader reader(QString::fromStdString(path));
    reader.setClipRect(QRect(0, 0, 6 * dpi, dpi * 8 / 10));
    const QImage area = reader.read();
    EXPECT_FALSE(area.isNull()) << path << ": " << reader.errorString().toStdString();
    return area;
}

} // namespace inktest
