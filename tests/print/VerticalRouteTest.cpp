// Vertical text on every route: a label with a column in a vertical face ("@ＭＳ 明朝" at 2700),
// the same text in the face without "@", and a column with Latin letters and upright paired
// digits, drawn by the batch printer to PNG, PDF and SVG, by the print preview and by the main
// window's drawing (both on the screen's kind of surface), all at 100 dpi. The columns stand,
// lie and agree alike on each.

#include "platform/gdi/ImageSurface.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/PrintSeam.h"
#include "render/VylcardView.h"
#include "tests/print/PrintFixture.h"
#include "tests/print/ToolRun.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

using namespace printtest;

namespace {

constexpr int kEm = 40; // lfHeight -40 hundredths of an inch: 40 pixels at 100 dpi

TitleKeys VerticalDesign() {
    const std::string font = "-40 0 2700 2700 400 0 0 0 128 0 0 0 0 0";
    return {{"Column", "1"},
            {"Line", "1"},
            {"MaxPage", "1"},
            {"Width", "300"},
            {"Height", "400"},
            {"Initial", "1"},
            {"Max", "1"},
            {"タイトル1", "日本語ー（ぁ）"},
            {"タイトル1xpos", "100"},
            {"タイトル1ypos", "20"},
            {"タイトル1Font", font},
            {"タイトル1FontFace", "@ＭＳ 明朝"},
            {"タイトル2", "日本語ー（ぁ）"},
            {"タイトル2xpos", "190"},
            {"タイトル2ypos", "20"},
            {"タイトル2Font", font},
            {"タイトル2FontFace", "ＭＳ 明朝"},
            {"サブタイトル1", "第12回 ABC"},
            {"サブタイトル1xpos", "280"},
            {"サブタイトル1ypos", "20"},
            {"サブタイトル1Font", font},
            {"サブタイトル1FontFace", "@ＭＳ 明朝"},
            {"サブタイトル1TateChuYoko", "1"}};
}

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1; // inclusive
    bool Empty() const { return right < left; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

bool Dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// The ink of [x0, x1) x [y0, y1).
Box InkIn(const QImage& image, int x0, int y0, int x1, int y1) {
    Box box;
    for (int y = std::max(0, y0); y < std::min(image.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x)
            if (Dark(image, x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// The picture without the label's cut lines: dark runs longer than any glyph's stroke.
QImage WithoutCutLines(const QImage& image) {
    constexpr int kLongRun = 100;
    QImage out = image.copy();
    const auto whiten = [&](bool alongRows) {
        const int lines = alongRows ? image.height() : image.width();
        const int length = alongRows ? image.width() : image.height();
        for (int l = 0; l < lines; ++l) {
            int run = 0;
            for (int i = 0; i <= length; ++i) {
                const bool dark = i < length && (alongRows ? Dark(image, i, l) : Dark(image, l, i));
                if (dark) {
                    ++run;
                    continue;
                }
                if (run >= kLongRun)
                    for (int j = i - run; j < i; ++j)
                        out.setPixel(alongRows ? j : l, alongRows ? l : j, qRgb(255, 255, 255));
                run = 0;
            }
        }
    };
    whiten(true);
    whiten(false);
    return out;
}

// The characters of a column, top to bottom: its ink split where blank rows lie between.
std::vector<Box> Characters(const QImage& image, const Box& column) {
    std::vector<Box> pieces;
    int start = -1;
    for (int y = column.top; y <= column.bottom + 1; ++y) {
        const bool ink =
            y <= column.bottom && !InkIn(image, column.left, y, column.right + 1, y + 1).Empty();
        if (ink && start < 0)
            start = y;
        if (!ink && start >= 0) {
            pieces.push_back(InkIn(image, column.left, start, column.right + 1, y));
            start = -1;
        }
    }
    return pieces;
}

// The design's columns: the groups of inked pixel columns, split by bands of blank ones.
std::vector<Box> Columns(const QImage& picture) {
    const QImage image = WithoutCutLines(picture);
    std::vector<Box> columns;
    int start = -1, blank = 0;
    for (int x = 0; x <= image.width(); ++x) {
        const bool ink = x < image.width() && !InkIn(image, x, 0, x + 1, image.height()).Empty();
        if (ink) {
            if (start < 0)
                start = x;
            blank = 0;
        } else if (start >= 0 && ++blank >= 12) {
            // Where cut lines meet, a smoothed corner leaves a speck: no column of text.
            const Box box = InkIn(image, start, 0, x, image.height());
            if (box.Width() >= kEm / 2 && box.Height() >= kEm)
                columns.push_back(box);
            start = -1;
        }
    }
    return columns;
}

QImage Picture(const std::string& path) {
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
}

class VerticalRoutes : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        UseProfile(VerticalDesign());
        for (const char* format : {"png", "pdf", "svg"}) {
            const ToolResult r = RunTool(
                {"--profile", m_profile, "--dpi", "100", "--output", m_dir + "/page." + format},
                m_dir + "/err");
            ASSERT_EQ(r.status, 0) << format << ": " << r.err;
        }
    }
    void TearDown() override {
        if (CPrintPreview* preview = CPrintPreview::Current())
            preview->Close();
        ResetPrintSeams();
        ProfileFixture::TearDown();
    }
    QImage PdfAt100() {
        const ToolResult r =
            RunCommand("pdftoppm -r 100 -png -singlefile " + Quote(m_dir + "/page.pdf") + " " +
                           Quote(m_dir + "/pdf"),
                       m_dir + "/ppm.err");
        EXPECT_EQ(r.status, 0) << r.err;
        return Picture(m_dir + "/pdf.png");
    }
    QImage SvgAt100() {
        const ToolResult r =
            RunCommand("rsvg-convert -d 100 -p 100 -b white -o " + Quote(m_dir + "/svg.png") + " " +
                           Quote(m_dir + "/page.svg"),
                       m_dir + "/rsvg.err");
        EXPECT_EQ(r.status, 0) << r.err;
        return Picture(m_dir + "/svg.png");
    }
    QImage PreviewAt100() {
        CVylcardView view;
        view.OnInitialUpdate();
        CPrintPreview* preview = CPrintPreview::Open(&view);
        EXPECT_NE(preview, nullptr);
        if (preview == nullptr)
            return {};
        CImageSurface surface(827, 1169, 100, true); // A4
        preview->DrawPage(surface.DC(), 1);
        EXPECT_TRUE(surface.SavePng(m_dir + "/preview.png"));
        preview->Close();
        return Picture(m_dir + "/preview.png");
    }
};

// The PNG page: the vertical column stands (each em of it taller than wide where an ideograph
// is), the same text without "@" lies, the Latin letters lie along the third column and the
// paired digits stand side by side in one em.
TEST_F(VerticalRoutes, ColumnsStandAndLieOnThePngPage) {
    const QImage png = WithoutCutLines(Picture(m_dir + "/page.png"));
    ASSERT_FALSE(png.isNull());
    const std::vector<Box> columns = Columns(png);
    ASSERT_EQ(columns.size(), 3u);
    const Box& upright = columns[0];
    const Box& lying = columns[1];
    const Box& mixed = columns[2];
    EXPECT_LE(upright.Width(), kEm + 1);
    EXPECT_GT(upright.Height(), 6 * kEm) << "seven characters down the column";
    // 日 stands in the column, taller than wide, and lies without "@"; 本 and 語 follow it.
    const std::vector<Box> up = Characters(png, upright);
    const std::vector<Box> down = Characters(png, lying);
    ASSERT_GE(up.size(), 7u);
    ASSERT_GE(down.size(), 3u);
    EXPECT_GT(up[0].Height(), up[0].Width() + kEm / 8) << "日 upright";
    EXPECT_GT(down[0].Width(), down[0].Height() + kEm / 8) << "日 lying";
    EXPECT_NEAR(up[0].top, upright.top, 0);
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_NEAR(up[i].top, up[0].top + static_cast<int>(i) * kEm, kEm / 4) << i;
    // Below them the long-vowel mark is a vertical bar, and then the bracket opens downwards.
    const auto bar = std::find_if(up.begin() + 3, up.end(),
                                  [](const Box& b) { return b.Height() > 3 * b.Width(); });
    ASSERT_NE(bar, up.end()) << "ー";
    EXPECT_NE(
        std::find_if(bar + 1, up.end(), [](const Box& b) { return b.Width() > 2 * b.Height(); }),
        up.end())
        << "（";
    // 第, then "12" side by side in one em, then 回, a space and ABC lying.
    const Box digits =
        InkIn(png, mixed.left, mixed.top + kEm + 4, mixed.right + 1, mixed.top + 2 * kEm - 2);
    EXPECT_GT(digits.Width(), digits.Height() * 3 / 4);
    const Box latin =
        InkIn(png, mixed.left, mixed.top + 3 * kEm + kEm / 4, mixed.right + 1, mixed.bottom + 1);
    EXPECT_GT(latin.Height(), latin.Width() * 3 / 2) << "ABC lies along the column";
}

// The same columns, within a pixel, on the PDF page, the SVG page and the preview.
TEST_F(VerticalRoutes, PdfSvgAndPreviewAgreeWithThePngWithinAPixel) {
    const std::vector<Box> png = Columns(Picture(m_dir + "/page.png"));
    ASSERT_EQ(png.size(), 3u);
    const std::vector<std::pair<const char*, QImage>> routes{
        {"pdf", PdfAt100()}, {"svg", SvgAt100()}, {"preview", PreviewAt100()}};
    for (const auto& [name, picture] : routes) {
        ASSERT_FALSE(picture.isNull()) << name;
        const std::vector<Box> other = Columns(picture);
        ASSERT_EQ(other.size(), png.size()) << name;
        for (std::size_t i = 0; i < png.size(); ++i) {
            EXPECT_NEAR(other[i].left, png[i].left, 1) << name << " column " << i;
            EXPECT_NEAR(other[i].right, png[i].right, 1) << name << " column " << i;
            EXPECT_NEAR(other[i].top, png[i].top, 1) << name << " column " << i;
            EXPECT_NEAR(other[i].bottom, png[i].bottom, 1) << name << " column " << i;
        }
    }
}

// The main window's drawing on the screen's kind of surface at 100 dpi shows the same columns,
// each the same size within a pixel and at the same place relative to the first (the window
// puts the sheet elsewhere than the page does).
TEST_F(VerticalRoutes, TheScreenShowsTheSameColumns) {
    const std::vector<Box> page = Columns(Picture(m_dir + "/page.png"));
    ASSERT_EQ(page.size(), 3u);
    CVylcardView view;
    view.OnInitialUpdate();
    CImageSurface screen(827, 1169, 100);
    view.PaintOn(screen.DC());
    ASSERT_TRUE(screen.SavePng(m_dir + "/screen.png"));
    const std::vector<Box> shown = Columns(Picture(m_dir + "/screen.png"));
    ASSERT_EQ(shown.size(), page.size());
    const int dx = shown[0].left - page[0].left, dy = shown[0].top - page[0].top;
    for (std::size_t i = 0; i < page.size(); ++i) {
        EXPECT_NEAR(shown[i].Width(), page[i].Width(), 1) << "column " << i;
        EXPECT_NEAR(shown[i].Height(), page[i].Height(), 1) << "column " << i;
        EXPECT_NEAR(shown[i].left - dx, page[i].left, 1) << "column " << i;
        EXPECT_NEAR(shown[i].top - dy, page[i].top, 1) << "column " << i;
    }
}

std::string WithoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\f')
            out += c;
    return out;
}

// The column's characters stay text in the PDF: a reader finds them in reading order.
TEST_F(VerticalRoutes, PdfTextOfTheColumnsIsFound) {
    TitleKeys keys = VerticalDesign();
    keys["タイトル2"] = ""; // only the columns in vertical faces
    UseProfile(keys);
    const ToolResult print =
        RunTool({"--profile", m_profile, "--output", m_dir + "/columns.pdf"}, m_dir + "/err");
    ASSERT_EQ(print.status, 0) << print.err;
    const ToolResult text =
        RunCommand("pdftotext " + Quote(m_dir + "/columns.pdf") + " -", m_dir + "/text.err");
    ASSERT_EQ(text.status, 0) << text.err;
    const std::string found = WithoutBlanks(text.out);
    for (const char* expected : {"日本語", "第12回", "ABC"})
        EXPECT_NE(found.find(expected), std::string::npos) << expected << " in " << text.out;
}

} // namespace

// The characters a column sets in their vertical forms (the long-vowel mark, brackets, small
// kana, the full stop and comma) are found in the PDF as the characters they came from, in
// reading order, with whatever stands around them: the forms have no entry of their own in the
// font's character map.
TEST_F(VerticalRoutes, PdfTextOfVerticalFormsIsFoundInReadingOrder) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"ー（ぁ）", "long-vowel mark, round brackets, small a"},
        {"「ャっ」。", "corner brackets, small ya and tsu, full stop"},
        {"ラーメン、「ぁ」。", "the forms between plain kana, comma"},
        {"日本ー（ABC）っ。", "forms on both sides of a lying Latin run"},
        {"第12回（ャ）ー", "forms after upright paired digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TitleKeys keys = VerticalDesign();
        keys["タイトル1"] = c.text;
        keys["タイトル2"] = "";
        keys["サブタイトル1"] = "";
        UseProfile(keys);
        const std::string pdf = m_dir + "/forms.pdf";
        const ToolResult print = RunTool({"--profile", m_profile, "--output", pdf}, m_dir + "/err");
        ASSERT_EQ(print.status, 0) << print.err;
        const ToolResult text = RunCommand("pdftotext " + Quote(pdf) + " -", m_dir + "/text.err");
        ASSERT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(WithoutBlanks(text.out), c.text) << text.out;
    }
}
