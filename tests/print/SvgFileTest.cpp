// SVG pages: each glyph's outline is written once per file and placed wherever it recurs, the
// texts stay findable, and the page looks as the PNG page of the same run does at 300 dpi.

#include "tests/print/PrintFixture.h"
#include "tests/print/ToolRun.h"

#include <QImage>
#include <QSet>
#include <QString>

#include <regex>

using namespace printtest;

namespace {

const char* const kItems[] = {"タイトル1", "タイトル2", "サブタイトル1", "サブタイトル2", "社名1",
                              "社名2",     "シリアル",  "その他1",       "その他2"};

// The batch benchmark's design: 2 x 3 labels, all nine items with text, three decoration lines,
// serial numbers; the titles in a Mincho face; here also one item bold and one italic.
TitleKeys BenchDesign() {
    TitleKeys keys{{"Column", "2"},  {"Line", "3"},    {"MaxPage", "1"},  {"Initial", "1"},
                   {"Max", "32000"}, {"Width", "300"}, {"Height", "250"}, {"Gap", "10"},
                   {"Top", "10"},    {"Left", "10"}};
    int i = 0;
    for (const char* item : kItems) {
        const std::string name = item;
        keys[name] = name == "シリアル" ? "No.%i" : name + " フロッピー ラベル";
        keys[name + "xpos"] = "10";
        keys[name + "ypos"] = std::to_string(15 + i++ * 24);
        if (name.rfind("タイトル", 0) == 0)
            keys[name + "FontFace"] = "ＭＳ 明朝";
    }
    keys["社名1Font"] = "-21 0 0 0 700 0 0 0 128 0 0 0 0 0";   // bold
    keys["社名2Font"] = "-21 0 0 0 400 1 0 0 128 0 0 0 0 255"; // italic, red
    for (int n = 1; n <= 3; ++n) {
        const std::string l = "Line" + std::to_string(n);
        keys[l + "sx"] = "5";
        keys[l + "sy"] = std::to_string(60 * n);
        keys[l + "ex"] = "285";
        keys[l + "ey"] = std::to_string(60 * n);
        keys[l + "Width"] = std::to_string(n);
        keys[l + "Col"] = "255";
    }
    return keys;
}

QImage Gray(const std::string& path) {
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_Grayscale8);
}

class SvgFile : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        WriteProfile(m_profile, BenchDesign());
        for (const char* format : {"svg", "png"}) {
            const ToolResult r = RunTool(
                {"--profile", m_profile, "--output", m_dir + "/page." + format}, m_dir + "/err");
            ASSERT_EQ(r.status, 0) << r.err;
        }
        m_svg = ReadFile(m_dir + "/page.svg");
    }
    std::string m_svg;
};

TEST_F(SvgFile, EachGlyphOutlineIsWrittenOnceAndTheTextsStayFindable) {
    EXPECT_LT(m_svg.size(), 200u * 1024) << "a page of the benchmark's design";
    const std::regex def("<path id=\"(g[0-9]+)\" d=\"([^\"]*)\"");
    QSet<QString> ids, outlines;
    int defs = 0;
    for (auto it = std::sregex_iterator(m_svg.begin(), m_svg.end(), def);
         it != std::sregex_iterator(); ++it) {
        ++defs;
        ids.insert(QString::fromStdString((*it)[1]));
        outlines.insert(QString::fromStdString((*it)[2]));
    }
    EXPECT_GT(defs, 20);
    EXPECT_EQ(ids.size(), defs);
    EXPECT_EQ(outlines.size(), defs) << "no outline is written twice";
    int uses = 0;
    for (std::size_t at = m_svg.find("<use "); at != std::string::npos;
         at = m_svg.find("<use ", at + 1))
        ++uses;
    EXPECT_GT(uses, 5 * defs) << "six labels place the same glyphs";
    for (const char* item : kItems) {
        const std::string text =
            std::string(item) == "シリアル" ? "No.6" : std::string(item) + " フロッピー ラベル";
        EXPECT_NE(m_svg.find(">" + text + "</text>"), std::string::npos) << text;
    }
}

// Drawn at 300 dpi, the SVG page has the PNG page's ink where the PNG page has it: the two differ
// only in the smoothing of edges.
TEST_F(SvgFile, LooksAsThePngPageAt300Dpi) {
    const ToolResult r =
        RunCommand("rsvg-convert -d 300 -p 300 -b white -o " + Quote(m_dir + "/svg.png") + " " +
                       Quote(m_dir + "/page.svg"),
                   m_dir + "/rsvg.err");
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage svg = Gray(m_dir + "/svg.png");
    const QImage png = Gray(m_dir + "/page.png");
    // The renderer rounds the paper's size in inches up to whole pixels.
    ASSERT_NEAR(svg.width(), png.width(), 1);
    ASSERT_NEAR(svg.height(), png.height(), 1);
    double inkSvg = 0, inkPng = 0;
    long long inkPixels = 0, farApart = 0;
    for (int y = 0; y < std::min(png.height(), svg.height()); ++y)
        for (int x = 0; x < std::min(png.width(), svg.width()); ++x) {
            const int a = svg.constScanLine(y)[x], b = png.constScanLine(y)[x];
            inkSvg += 255 - a;
            inkPng += 255 - b;
            inkPixels += b < 128;
            farApart += std::abs(a - b) > 160;
        }
    ASSERT_GT(inkPixels, 10000);
    EXPECT_NEAR(inkSvg / inkPng, 1.0, 0.05);
    std::printf("ink svg/png %.4f, far apart %lld of %lld ink pixels\n", inkSvg / inkPng, farApart,
                inkPixels);
    EXPECT_LT(static_cast<double>(farApart) / inkPixels, 0.03) << farApart << " of " << inkPixels;
}

} // namespace
