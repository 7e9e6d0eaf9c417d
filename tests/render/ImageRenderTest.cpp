// The sheet drawn on a real picture at 100 dpi, where one pixel is one logical unit: the lines
// and the text land on the pixels the coordinates name.
#include "ViewFixture.h"

#include "platform/gdi/ImageSurface.h"

namespace {
constexpr int kDpi = 100;
bool IsDark(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
}

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};
Box DarkBox(const CImageSurface& img, int x0, int y0, int x1, int y1) {
    Box b;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (IsDark(img.Pixel(x, y))) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}
} // namespace

class ImageRender : public ViewFixture {
protected:
    void Paint(CImageSurface& img) { View().PaintOn(img.DC()); }
};

// The empty profile's sheet: the first label's cut edges at x = 10 and y = -5 are pixel column 10
// and pixel row 5; every cut line is one dark pixel wide along its whole length.
TEST_F(ImageRender, TheEmptyProfilesCutLinesLieOnTheirPixels) {
    CImageSurface img(620, 900, kDpi);
    Paint(img);
    struct Line {
        int x1, y1, x2, y2; // pixels, inclusive
    };
    const Line rows[] = {{10, 5, 590, 5},     {10, 280, 590, 280}, {10, 290, 590, 290},
                         {10, 565, 590, 565}, {10, 575, 590, 575}, {10, 850, 590, 850}};
    const Line columns[] = {
        {10, 5, 10, 865}, {285, 5, 285, 865}, {295, 5, 295, 865}, {570, 5, 570, 865}};
    for (const Line& l : rows) {
        for (int x = l.x1; x <= l.x2; ++x)
            ASSERT_TRUE(IsDark(img.Pixel(x, l.y1))) << x << "," << l.y1;
        EXPECT_FALSE(IsDark(img.Pixel(l.x1 - 1, l.y1)));
        EXPECT_FALSE(IsDark(img.Pixel(l.x2 + 1, l.y1)));
        EXPECT_FALSE(IsDark(img.Pixel(150, l.y1 - 1)));
        EXPECT_FALSE(IsDark(img.Pixel(150, l.y1 + 1)));
    }
    for (const Line& l : columns) {
        for (int y = l.y1; y <= l.y2; ++y)
            ASSERT_TRUE(IsDark(img.Pixel(l.x1, y))) << l.x1 << "," << y;
        EXPECT_FALSE(IsDark(img.Pixel(l.x1, l.y1 - 1)));
        EXPECT_FALSE(IsDark(img.Pixel(l.x1, l.y2 + 1)));
        EXPECT_FALSE(IsDark(img.Pixel(l.x1 - 1, 150)));
        EXPECT_FALSE(IsDark(img.Pixel(l.x1 + 1, 150)));
    }
    // Nothing else: the inside of a label and the page outside the sheet stay white.
    EXPECT_TRUE(DarkBox(img, 11, 6, 285, 280).Empty());
    EXPECT_TRUE(DarkBox(img, 0, 0, 620, 5).Empty());
    EXPECT_TRUE(DarkBox(img, 0, 866, 620, 900).Empty());
    EXPECT_TRUE(DarkBox(img, 591, 0, 620, 900).Empty());
}

namespace {
bool IsRed(COLORREF c) {
    return c == RGB(255, 0, 0);
}
// On and off runs of red down one pixel column, starting with the first red pixel.
std::vector<int> RedRuns(const CImageSurface& img, int x, int y0, int y1) {
    std::vector<int> runs;
    bool on = true;
    int y = y0;
    while (y <= y1 && !IsRed(img.Pixel(x, y)))
        ++y;
    for (int run = 0; y <= y1; ++y) {
        if (IsRed(img.Pixel(x, y)) == on) {
            ++run;
        } else {
            runs.push_back(run);
            on = !on;
            run = 1;
        }
        if (y == y1)
            runs.push_back(run);
    }
    return runs;
}
} // namespace

TEST_F(ImageRender, TheSingleLabelShows27VerticalGuidesInRed) {
    WriteTitle("NoCutLine", "1");
    View().m_bItemDlgOpen = TRUE;
    CImageSurface img(400, 400, kDpi);
    Paint(img);
    // Between the last horizontal guide (row 275) and the end of the verticals (row 290).
    std::vector<int> redColumns;
    for (int x = 0; x < 400; ++x)
        for (int y = 276; y <= 290; ++y)
            if (IsRed(img.Pixel(x, y))) {
                redColumns.push_back(x);
                break;
            }
    std::vector<int> expected;
    for (int k = 1; k <= 27; ++k)
        expected.push_back(15 + 10 * k);
    EXPECT_EQ(redColumns, expected);
    EXPECT_TRUE(DarkBox(img, 0, 292, 400, 400).Empty());
}

// A label 0.09 inch high has no horizontal guide, so each vertical guide shows its own pattern
// from its top: dotted 3 on 3 off, dash-dot 9 6 3 6, dash-dot-dot 9 3 3 3 3 3 (device pixels).
TEST_F(ImageRender, HalfInchAndInchGuidesHaveTheirOwnPatterns) {
    WriteTitle("NoCutLine", "1");
    WriteTitle("Width", "275");
    WriteTitle("Height", "9");
    View().m_bItemDlgOpen = TRUE;
    CImageSurface img(400, 100, kDpi);
    Paint(img);
    // Each vertical runs from row 5 down to row 5 + 9 + 10 = 24: 20 pixels.
    const std::vector<int> dotted = {3, 3, 3, 3, 3, 3, 2};
    const std::vector<int> dashDot = {9, 6, 3, 2};
    const std::vector<int> dashDotDot = {9, 3, 3, 3, 2};
    for (int k = 1; k <= 27; ++k) {
        const int x = 15 + 10 * k;
        const std::vector<int>& pattern = k % 10 == 0 ? dashDot : k % 5 == 0 ? dashDotDot : dotted;
        EXPECT_EQ(RedRuns(img, x, 5, 24), pattern) << "guide " << k;
        EXPECT_TRUE(IsRed(img.Pixel(x, 5))) << "guide " << k << " starts on the sheet's top edge";
    }
}

// "┼" fills its cell from the top to the left edge, so its dark pixels begin at the cell's corner.
TEST_F(ImageRender, TextStartsAtTheLabelOrigin) {
    WriteTitle("NoCutLine", "1");
    WriteTitle("Column", "1");
    WriteTitle("Line", "1");
    WriteItemText(kItemTitle1, Sjis("┼"));
    struct Case {
        const char* xpos;
        const char* ypos;
        const char* font;
        int x, y; // pixels
    };
    const Case cases[] = {
        {"0", "0", "-13 0 0 0 400 0 0 0 128 1 2 1 1 0", 15, 5},
        {"0", "0", "-50 0 0 0 400 0 0 0 128 1 2 1 1 0", 15, 5},
        {"20", "50", "-30 0 0 0 700 0 0 0 128 1 2 1 1 0", 35, 55},
    };
    for (const Case& c : cases) {
        WriteItem(kItemTitle1, "xpos", c.xpos);
        WriteItem(kItemTitle1, "ypos", c.ypos);
        WriteItem(kItemTitle1, "Font", c.font);
        CImageSurface img(300, 300, kDpi);
        Paint(img);
        const Box b = DarkBox(img, 0, 0, 300, 300);
        ASSERT_FALSE(b.Empty()) << c.font;
        EXPECT_NEAR(b.left, c.x, 1) << c.font;
        EXPECT_NEAR(b.top, c.y, 1) << c.font;
    }
}

TEST_F(ImageRender, DecorationLinesAreDrawnInTheirColour) {
    WriteTitle("NoCutLine", "1");
    WriteTitle("Column", "1");
    WriteTitle("Line", "1");
    WriteTitle("Line1ex", "100");
    WriteInt("Default", "Line1Col", 255);
    WriteTitle("Line2sy", "50");
    WriteTitle("Line2ey", "50");
    WriteTitle("Line2ex", "100");
    WriteInt("Default", "Line2Col", -256);
    CImageSurface img(300, 300, kDpi);
    Paint(img);
    for (int x = 15; x <= 115; ++x) {
        ASSERT_EQ(img.Pixel(x, 5), RGB(255, 0, 0)) << x;
        ASSERT_EQ(img.Pixel(x, 55), RGB(0, 255, 0)) << x;
    }
    EXPECT_EQ(img.Pixel(15, 6), RGB(255, 255, 255));
}

// Values from a damaged file still give a picture, and the drawing comes back.
TEST_F(ImageRender, BadFontsAndTextsDrawWithoutHarm) {
    WriteTitle("Column", "1");
    WriteTitle("Line", "1");
    const char* fonts[] = {"0",
                           "-32768",
                           "32767 32767 0 0 32767 255 255 255 255 255 255 255 255",
                           "-13 -32768",
                           "-13 0 1800",
                           "garbage",
                           "99999999999999999999"};
    const char* texts[] = {"\x81", "\xFD\xFE\xFF A", "\x81\x20\xA0\x80", "ok"};
    for (const char* font : fonts) {
        WriteItem(kItemTitle1, "Font", font);
        for (const char* text : texts) {
            WriteItemText(kItemTitle1, text);
            CImageSurface img(320, 320, kDpi);
            Paint(img);
            // The cut lines are there whatever the text did.
            EXPECT_TRUE(IsDark(img.Pixel(150, 5))) << font;
            EXPECT_TRUE(IsDark(img.Pixel(10, 150))) << font;
        }
    }
}
