// Bold and italic look the same on every route: the ink of a bold text, against the same text in
// regular weight, is as much heavier on a PDF page (rendered at 300 dpi) and on PNG pages at 100,
// 300 and 600 dpi as on the screen surface, in fonts without a bold face of their own; the PDF's
// text stays text. An italic text leans as far on each route.

#include "platform/gdi/PageOutput.h"
#include "tests/print/InkSupport.h"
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
using namespace inktest;

namespace {

using Route = std::function<QImage(const LOGFONT&, const std::string& dir)>;

// A page through an output, the part of it where the text lies.
QImage ThroughOutput(CPageOutput& output, const LOGFONT& lf) {
    const Status begun = output.BeginJob("bold");
    EXPECT_TRUE(begun) << begun.Text();
    const Result<CDC*> dc = output.BeginPage(1, true);
    EXPECT_TRUE(dc) << dc.GetStatus().Text();
    if (!dc)
        return {};
    DrawText(dc.Value(), lf);
    const Status pageEnded = output.EndPage();
    EXPECT_TRUE(pageEnded) << pageEnded.Text();
    const Status jobEnded = output.EndJob();
    EXPECT_TRUE(jobEnded) << jobEnded.Text();
    return {};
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
    const double screen = Ink(OnScreen(Font(face, true))) / Ink(OnScreen(Font(face, false)));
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
        Lean(OnScreen(Font(face, false, true))) - Lean(OnScreen(Font(face, false)));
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
