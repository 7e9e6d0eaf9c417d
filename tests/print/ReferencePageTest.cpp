// A sheet of bold labels (made-up bold in both families, bold italic, underlined, turned, on a
// coloured background, beside regular text and decoration lines) prints as it did when the PDF
// file's bold glyphs were stroked outlines and every bold text was stroked on pixels: the PDF
// page rendered at 150 dpi and the 150-dpi PNG page are compared with the pages that drawing
// made (reference/). The PDF's text stays text, in embedded fonts.

#include "tests/print/ToolRun.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace printtest;

namespace {

const std::string kReference = std::string(ZADAVIVI_SOURCE_DIR) + "/tests/print/reference/";

struct Comparison {
    double inkRatio = 0; // the page's ink against the reference's
    int inked = 0;       // the reference's pixels darker than mid-grey
    int apart = 0;       // pixels whose colour moved by more than `threshold`
};

double Darkness(QRgb c) {
    return 255.0 * 3 - qRed(c) - qGreen(c) - qBlue(c);
}

Comparison Compare(const QImage& page, const QImage& reference, int threshold) {
    Comparison result;
    double ink = 0, referenceInk = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb a = page.pixel(x, y), b = reference.pixel(x, y);
            ink += Darkness(a);
            referenceInk += Darkness(b);
            result.inked += Darkness(b) > 255.0 * 3 / 2;
            const int moved =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))});
            result.apart += moved > threshold;
        }
    result.inkRatio = referenceInk > 0 ? ink / referenceInk : 0;
    return result;
}

struct RouteCase {
    const char* name;
    const char* reference;
    std::vector<std::string> arguments; // after --output FILE
    const char* outputName;
    bool pdf;
    // Moved pixels allowed, in thousandths of the reference's inked pixels: the PDF's glyphs
    // are now stroked by the viewer from the font's own outlines, whose edges fall up to half a
    // pixel from the hinted outlines stroked before; the PNG's come from the same stroke.
    int threshold;
    double apartPerMille;
    double inkTolerance;
};

class ReferencePage : public ::testing::TestWithParam<RouteCase> {};

TEST_P(ReferencePage, BoldSheetIsTheReferenceDrawing) {
    const RouteCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string d = dir.path().toStdString();
    const std::string out = d + "/" + c.outputName;
    std::vector<std::string> args = {"--profile", kReference + "bold-sheet.ini", "--output", out};
    args.insert(args.end(), c.arguments.begin(), c.arguments.end());
    const ToolResult run = RunTool(args, d + "/tool.err");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string picture = out;
    if (c.pdf) {
        const ToolResult ppm =
            RunCommand("pdftoppm -r 150 -png -singlefile " + Quote(out) + " " + Quote(d + "/page"),
                       d + "/ppm.err");
        ASSERT_EQ(ppm.status, 0) << ppm.err;
        picture = d + "/page.png";
        const std::string text = RunCommand("pdftotext " + Quote(out) + " -", d + "/txt.err").out;
        for (const char* expected :
             {"タイトル1 フロッピー ラベル", "サブタイトル2 フロッピー ラベル", "No.1", "No.6",
              "その他2 フロッピー ラベル"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
        const std::string fonts = RunCommand("pdffonts " + Quote(out), d + "/fonts.err").out;
        EXPECT_NE(fonts.find("IPAGothic"), std::string::npos) << fonts;
        EXPECT_NE(fonts.find("IPAMincho"), std::string::npos) << fonts;
        EXPECT_EQ(fonts.find(" no "), std::string::npos) << "every font embedded: " << fonts;
    }
    const QImage page =
        QImage(QString::fromStdString(picture)).convertToFormat(QImage::Format_RGB32);
    const QImage reference = QImage(QString::fromStdString(kReference + c.reference))
                                 .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reference.isNull());
    ASSERT_EQ(page.size(), reference.size());
    const Comparison seen = Compare(page, reference, c.threshold);
    ASSERT_GT(seen.inked, 50000) << "the reference holds a sheet of labels";
    EXPECT_NEAR(seen.inkRatio, 1.0, c.inkTolerance) << c.name;
    EXPECT_LE(seen.apart, seen.inked * c.apartPerMille / 1000.0)
        << c.name << ": " << seen.apart << " pixels moved, of " << seen.inked << " inked";
}

INSTANTIATE_TEST_SUITE_P(
    Routes, ReferencePage,
    ::testing::Values(
        RouteCase{"Pdf", "bold-sheet-pdf150.png", {}, "sheet.pdf", true, 128, 10, 0.02},
        RouteCase{
            "Png", "bold-sheet-png150.png", {"--dpi", "150"}, "sheet.png", false, 64, 0.1, 0.002}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
