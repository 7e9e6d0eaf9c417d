// Bold and italic look the same on every route: the ink of a bold text, against the same text in
// regular weight, is as much heavier on a PDF page (rendered at 300 dpi) and on PNG pages at 100,
// 300 and 600 dpi as on the screen surface, in fonts without a bold face of their own; the PDF's
// text stays text. An italic text leans as far on each route.

#include "platform/gdi/ImageSurface.h"
#include "platform/gdi/PageOutput.h"
#include "platform/text/CodePage.h"
#include "tests/print/ToolRun.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

using namespace printtest;

namespace {

constexpr const char* kText = "太字のラベル ABC 123";

LOGFONT Font(const char* faceUtf8, bool bold, bool italic = false) {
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
void DrawText(CDC* dc, const LOGFONT& lf) {
    dc->SetMapMode(MM_LOENGLISH);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc->SelectObject(&font);
    dc->TextOut(20, -20, Sjis(kText));
    dc->SelectObject(old);
}

// Ink of a picture: the sum of every pixel's darkness, 0 for white paper.
double Ink(const QImage& picture) {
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
double Lean(const QImage& picture) {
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

using Route = std::function<QImage(const LOGFONT&, const std::string& dir)>;

QImage OnScreen(const LOGFONT& lf, const std::string&) {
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

// A page through an output, the part of it where the text lies.
QImage ThroughOutput(CPageOutput& output, const LOGFONT& lf) {
    EXPECT_TRUE(output.BeginJob("bold")) << output.LastError();
    CDC* dc = output.BeginPage(1, true);
    EXPECT_NE(dc, nullptr) << output.LastError();
    if (dc == nullptr)
        return {};
    DrawText(dc, lf);
    EXPECT_TRUE(output.EndPage()) << output.LastError();
    EXPECT_TRUE(output.EndJob()) << output.LastError();
    return {};
}

// The part of a page where the text lies (a 600 dpi page is larger than the image reader takes
// by default).
QImage TextArea(const std::string& path, int dpi) {
    QImageReader::setAllocationLimit(0);
    QImageReader reader(QString::fromStdString(path));
    reader.setClipRect(QRect(0, 0, 6 * dpi, dpi * 8 / 10));
    const QImage area = reader.read();
    EXPECT_FALSE(area.isNull()) << path << ": " << reader.errorString().toStdString();
    return area;
}

Route AsPng(int dpi) {
    return [dpi](const LOGFONT& lf, const std::string& dir) {
        const std::string path = dir + "/page.png";
        auto output = MakePngOutput(path, kPaperA4, dpi, 1);
        ThroughOutput(*output, lf);
        return TextArea(path, dpi);
    };
}

QImage AsPdf(const LOGFONT& lf, const std::string& dir) {
    const std::string path = dir + "/page.pdf";
    auto output = MakePdfOutput(path, kPaperA4);
    ThroughOutput(*output, lf);
    const ToolResult r =
        RunCommand("pdftoppm -r 300 -png -singlefile " + Quote(path) + " " + Quote(dir + "/pdf"),
                   dir + "/ppm.err");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string text = RunCommand("pdftotext " + Quote(path) + " -", dir + "/txt.err").out;
    EXPECT_NE(text.find("太字のラベル ABC 123"), std::string::npos) << "the PDF's text: " << text;
    return TextArea(dir + "/pdf.png", 300);
}

struct RouteCase {
    const char* name;
    Route route;
};

struct FaceCase {
    const char* face;
};

class BoldOnEveryRoute : public ::testing::TestWithParam<std::tuple<RouteCase, const char*>> {};

TEST_P(BoldOnEveryRoute, InkRatioIsTheScreens) {
    const auto& [route, face] = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string d = dir.path().toStdString();
    const double screen = Ink(OnScreen(Font(face, true), d)) / Ink(OnScreen(Font(face, false), d));
    const double regular = Ink(route.route(Font(face, false), d));
    ASSERT_GT(regular, 0);
    const double here = Ink(route.route(Font(face, true), d)) / regular;
    EXPECT_GT(screen, 1.3) << "bold shows on the screen";
    EXPECT_NEAR(here / screen, 1.0, 0.10)
        << route.name << ": bold/regular " << here << ", screen " << screen;
    std::printf("%s %s: bold/regular %.3f, screen %.3f\n", route.name, face, here, screen);
}

TEST_P(BoldOnEveryRoute, ItalicLeansAsOnTheScreen) {
    const auto& [route, face] = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string d = dir.path().toStdString();
    const double screen =
        Lean(OnScreen(Font(face, false, true), d)) - Lean(OnScreen(Font(face, false), d));
    const double here =
        Lean(route.route(Font(face, false, true), d)) - Lean(route.route(Font(face, false), d));
    EXPECT_GT(screen, 0.1) << "italic leans on the screen";
    // The slant is the same on every surface; at 100 dpi the rasteriser's hinting of thin
    // strokes moves the halves' centres by up to a pixel, which the tolerance allows.
    EXPECT_NEAR(here, screen, 0.08) << route.name;
    std::printf("%s %s: lean %.3f, screen %.3f\n", route.name, face, here, screen);
}

INSTANTIATE_TEST_SUITE_P(Routes, BoldOnEveryRoute,
                         ::testing::Combine(::testing::Values(RouteCase{"Pdf300", AsPdf},
                                                              RouteCase{"Png100", AsPng(100)},
                                                              RouteCase{"Png300", AsPng(300)},
                                                              RouteCase{"Png600", AsPng(600)}),
                                            ::testing::Values("IPAゴシック", "ＭＳ 明朝")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (info.index % 2 == 0 ? "Gothic" : "Mincho");
                         });

} // namespace
