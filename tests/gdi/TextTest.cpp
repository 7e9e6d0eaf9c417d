// Text on the painter surface: where the cell lies, how large the characters are, the font's
// attributes, the opaque background, and inputs from damaged files.
#include "GdiTestSupport.h"

#include "platform/gdi/MeasureSurface.h"
#include "platform/gdi/QtFont.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

LOGFONT Font(int height, const char* face = "FixedSys") {
    LOGFONT lf{};
    lf.lfHeight = static_cast<std::int16_t>(height);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// A surface in MM_LOENGLISH whose logical origin is at device pixel (origin, origin).
struct TextFixture {
    CImageSurface surface;
    CFont font;
    int origin;
    TextFixture(int width, int height, int dpi, int originPixels = 50)
        : surface(width, height, dpi), origin(originPixels) {
        surface.DC()->SetMapMode(MM_LOENGLISH);
        surface.DC()->SetViewportOrg(origin, origin);
    }
    void Select(const LOGFONT& lf) {
        font.CreateFontIndirect(&lf);
        ASSERT_NE(surface.DC()->SelectObject(&font), nullptr);
    }
    void Draw(const char* utf8, int x = 0, int y = 0) { surface.DC()->TextOut(x, y, Sjis(utf8)); }
    CSize Measure(const char* utf8) {
        RECT r{};
        const CString text = Sjis(utf8);
        surface.DC()->DrawText(text, -1, &r, DT_CALCRECT | DT_NOPREFIX);
        return CSize(r.right - r.left, r.top - r.bottom); // y grows upwards in MM_LOENGLISH
    }
    InkBox Ink() const { return DarkInk(surface); }
};

// U+2502 (box drawings light vertical) fills the em square from top to bottom in Japanese fonts:
// its ink is the character height that a negative lfHeight asks for, and its top is the top of
// the em, which in the IPA fonts is the top of the cell (their internal leading lies below).
constexpr const char* kEmBar = "│";

TEST(TextPlacement, CellTopLeftIsAtThePoint) {
    TextFixture t(300, 200, 100);
    t.Select(Font(-40));
    t.Draw(kEmBar);
    const InkBox bar = t.Ink();
    EXPECT_NEAR(bar.top, t.origin, 1) << "the em's top is the cell's top";

    TextFixture e(300, 200, 100);
    e.Select(Font(-40));
    e.Draw("E");
    const InkBox ink = e.Ink();
    // A capital starts below the cell top by the ascent less the cap height; its left edge is
    // the point plus the glyph's small side bearing.
    const QtFontEntry& qf = QtFontForDC(*e.surface.DC());
    const double capTop = e.origin + qf.ascent - qf.metrics.capHeight();
    EXPECT_NEAR(ink.top, capTop, 1.5);
    EXPECT_GE(ink.left, e.origin);
    EXPECT_LE(ink.left, e.origin + 5); // 40 px em: IPAGothic's "E" bearing is about 3 px
    EXPECT_GT(ink.top, e.origin);
}

TEST(TextPlacement, PositionFollowsLogicalCoordinates) {
    TextFixture t(400, 300, 100, 0);
    t.Select(Font(-20));
    t.Draw(kEmBar, 150, -120);
    const InkBox bar = t.Ink();
    EXPECT_NEAR(bar.top, 120, 1);
    EXPECT_GE(bar.left, 150);
    EXPECT_LE(bar.right, 150 + 20); // within its full-width cell
}

struct SizeCase {
    const char* glyph;
    double emFractionLow; // ink height / em
    double emFractionHigh;
};

TEST(TextSize, NegativeHeightIsTheCharacterHeight) {
    // 0.13 inch at 600 dpi is 78 pixels.
    const std::vector<SizeCase> cases{
        {kEmBar, 0.95, 1.05}, // the em itself, within 5 %
        {"漢", 0.85, 1.0},    // kanji fill most of the em
        {"E", 0.65, 0.8},     // capitals stand at the cap height
    };
    for (const SizeCase& c : cases) {
        TextFixture t(300, 300, 600);
        t.Select(Font(-13));
        t.Draw(c.glyph);
        const InkBox ink = t.Ink();
        EXPECT_GE(ink.Height(), 78 * c.emFractionLow) << c.glyph;
        EXPECT_LE(ink.Height(), 78 * c.emFractionHigh) << c.glyph;
    }
}

struct CellCase {
    int lfHeight;
    int dpi;
    int mapMode;
    double cellLow, cellHigh; // measured cell height, logical units
};

TEST(TextSize, MeasuredCellFollowsTheSignOfTheHeight) {
    const std::vector<CellCase> cases{
        {30, 100, MM_LOENGLISH, 30, 30}, // positive: the cell height itself
        {30, 600, MM_LOENGLISH, 30, 30},
        {-30, 100, MM_LOENGLISH, 31, 34}, // negative: the em plus the internal leading
        {0, 100, MM_LOENGLISH, 16.6, 19}, // zero: 12 points, 16.7 units of em
        {0, 200, MM_TEXT, 33, 38},        // 12 points at 200 dpi in pixels: 33 px of em
        {-13, 300, MM_TEXT, 13, 15},      // MM_TEXT units are device pixels
        {16, 96, MM_TEXT, 16, 16},        // the stock font's cell
    };
    for (const CellCase& c : cases) {
        TextFixture t(100, 100, c.dpi);
        t.surface.DC()->SetMapMode(c.mapMode);
        t.Select(Font(c.lfHeight));
        CSize extent = t.Measure("漢字");
        if (c.mapMode == MM_TEXT)
            extent.cy = -extent.cy; // y grows downwards there
        EXPECT_GE(extent.cy, c.cellLow) << "lfHeight " << c.lfHeight << " at " << c.dpi;
        EXPECT_LE(extent.cy, c.cellHigh) << "lfHeight " << c.lfHeight << " at " << c.dpi;
    }
    // Full-width characters of the fixed-pitch face advance one em each.
    TextFixture t(100, 100, 600);
    t.Select(Font(-13));
    EXPECT_EQ(t.Measure("漢字").cx, 26);
    EXPECT_EQ(t.Measure("ABCD").cx, 26);
}

TEST(TextSize, WidthStretchesToTheAverageCharacterWidth) {
    for (int width : {10, 20, 5}) {
        TextFixture t(900, 200, 100, 10);
        LOGFONT lf = Font(-20); // the face's own average width is 10 (half the em)
        lf.lfWidth = static_cast<std::int16_t>(width);
        t.Select(lf);
        EXPECT_NEAR(t.Measure("ABCDEFGH").cx, 8 * width, 1) << "lfWidth " << width;
        t.Draw("HHHHHHHH");
        // Narrow stems come out light grey: any touched pixel counts.
        const InkBox ink = FindInk(t.surface, [](COLORREF c) { return c != RGB(255, 255, 255); });
        EXPECT_NEAR(ink.Width(), 8 * width, width) << "lfWidth " << width;
        EXPECT_NEAR(ink.Height(), 14, 2) << "height untouched, lfWidth " << width;
    }
}

TEST(TextFont, JapaneseFacesHaveRealGlyphs) {
    TextFixture t(100, 100, 100);
    t.Select(Font(-20));
    const QtFontEntry& qf = QtFontForDC(*t.surface.DC());
    EXPECT_EQ(QFontInfo(qf.font).family(), QStringLiteral("IPAGothic"));
    for (char32_t ch : {U'漢', U'字', U'あ', U'ア', U'ー'})
        EXPECT_TRUE(QFontMetrics(qf.font).inFontUcs4(ch)) << static_cast<unsigned>(ch);

    // Two different kanji must differ on the picture: a missing-glyph box would be the same.
    TextFixture a(100, 100, 100, 10), b(100, 100, 100, 10);
    a.Select(Font(-40));
    b.Select(Font(-40));
    a.Draw("漢");
    b.Draw("字");
    int differing = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            differing += IsDark(a.surface.Pixel(x, y)) != IsDark(b.surface.Pixel(x, y));
    EXPECT_GT(a.Ink().count, 100);
    EXPECT_GT(differing, 100);
}

// Paints a black block behind where the text goes.
void BlackBlock(CDC* dc, int left, int top, int right, int bottom) {
    CPen black(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&black);
    for (int y = top; y >= bottom; --y) {
        dc->MoveTo(left, y);
        dc->LineTo(right, y);
    }
    dc->SelectObject(old);
}

TEST(TextBackground, OpaqueFillsTheCellAndTransparentDoesNot) {
    const auto isWhite = [](COLORREF c) { return c == RGB(255, 255, 255); };
    for (int mode : {OPAQUE, TRANSPARENT}) {
        TextFixture t(300, 200, 100, 20);
        CDC* dc = t.surface.DC();
        BlackBlock(dc, -10, 10, 200, -100);
        t.Select(Font(-30));
        dc->SetBkMode(mode);
        dc->SetTextColor(RGB(255, 0, 0));
        t.Draw("AB漢");
        const CSize cell = t.Measure("AB漢");
        const InkBox white = FindInk(t.surface, isWhite, 11, 11, 219, 119); // inside the block
        if (mode == OPAQUE) {
            // The cell is the measured extent: 2 half-width + 1 full-width character, cell high.
            EXPECT_EQ(cell.cx, 60);
            EXPECT_NEAR(white.left, 20, 1);
            EXPECT_NEAR(white.top, 20, 1);
            EXPECT_NEAR(white.Width(), cell.cx, 1);
            EXPECT_NEAR(white.Height(), cell.cy, 1);
            EXPECT_GT(white.count, cell.cx * cell.cy / 2);
        } else {
            EXPECT_EQ(white.count, 0);
        }
        const InkBox red = FindInk(t.surface, [](COLORREF c) { return c == RGB(255, 0, 0); });
        EXPECT_GT(red.count, 50) << "the text colour applies";
    }
}

TEST(TextBackground, OpaqueUsesTheBackgroundColour) {
    TextFixture t(200, 100, 100, 10);
    t.Select(Font(-20));
    t.surface.DC()->SetBkColor(RGB(0, 0, 255));
    t.Draw("A");
    const InkBox blue = FindInk(t.surface, [](COLORREF c) { return c == RGB(0, 0, 255); });
    EXPECT_NEAR(blue.left, 10, 1);
    EXPECT_NEAR(blue.Width(), 10, 1);
}

TEST(TextEscapement, OpaqueCellTurnsWithTheText) {
    TextFixture t(300, 400, 100, 0);
    BlackBlock(t.surface.DC(), 0, 0, 299, -399);
    LOGFONT lf = Font(-20);
    lf.lfEscapement = 900;
    t.Select(lf);
    t.Draw("EEEE", 100, -300);
    const InkBox white = FindInk(t.surface, [](COLORREF c) { return c == RGB(255, 255, 255); });
    const CSize cell = t.Measure("EEEE");
    EXPECT_NEAR(white.Height(), cell.cx, 1);
    EXPECT_NEAR(white.Width(), cell.cy, 1);
    EXPECT_NEAR(white.left, 100, 1);
    EXPECT_NEAR(white.bottom, 299, 1);
}

TEST(TextEscapement, NineHundredDrawsUpwards) {
    TextFixture t(300, 400, 100, 0);
    LOGFONT lf = Font(-20);
    lf.lfEscapement = 900;
    t.Select(lf);
    t.surface.DC()->SetBkMode(TRANSPARENT);
    t.Draw("EEEEEEEE", 100, -300);
    const InkBox ink = t.Ink();
    // Turned counter-clockwise around the cell's top-left: the text runs up from y 300, and the
    // cell's height lies to the right of x 100.
    EXPECT_GT(ink.Height(), 70);
    EXPECT_LT(ink.Width(), 25);
    EXPECT_GE(ink.left, 100);
    EXPECT_LE(ink.right, 100 + 22);
    EXPECT_LE(ink.bottom, 300);
    EXPECT_GE(ink.top, 300 - 82);
}

struct AttributeCase {
    const char* name;
    void (*apply)(LOGFONT&);
};

TEST(TextAttributes, WeightItalicUnderlineStrikeOutChangeTheInk) {
    TextFixture plain(300, 100, 100, 10);
    plain.Select(Font(-30));
    plain.Draw("HEH");
    const InkBox base = plain.Ink();

    const std::vector<AttributeCase> more{
        {"bold", [](LOGFONT& lf) { lf.lfWeight = FW_BOLD; }},
        {"underline", [](LOGFONT& lf) { lf.lfUnderline = 1; }},
        {"strike-out", [](LOGFONT& lf) { lf.lfStrikeOut = 1; }},
    };
    for (const AttributeCase& c : more) {
        TextFixture t(300, 100, 100, 10);
        LOGFONT lf = Font(-30);
        c.apply(lf);
        t.Select(lf);
        t.Draw("HEH");
        EXPECT_GT(t.Ink().count, base.count + 20) << c.name;
        if (std::string(c.name) == "underline") {
            EXPECT_GT(t.Ink().bottom, base.bottom) << "underline lies below the letters";
        }
        if (std::string(c.name) == "strike-out") {
            EXPECT_EQ(t.Ink().bottom, base.bottom) << "strike-out stays within the letters";
        }
    }

    TextFixture italic(300, 100, 100, 10);
    LOGFONT lf = Font(-30);
    lf.lfItalic = 1;
    italic.Select(lf);
    italic.Draw("HEH");
    // Slanted: the top row's ink begins further right than the upright letters' top row.
    const InkBox top =
        FindInk(italic.surface, IsDark, 0, italic.Ink().top, 300, italic.Ink().top + 1);
    const InkBox baseTop = FindInk(plain.surface, IsDark, 0, base.top, 300, base.top + 1);
    EXPECT_GT(top.left, baseTop.left + 2);
}

struct DamagedCase {
    const char* name;
    LOGFONT font;
    std::string text; // code page 932 bytes
    int surfacePixels = 200;
};

LOGFONT With(LOGFONT lf, void (*change)(LOGFONT&)) {
    change(lf);
    return lf;
}

TEST(TextDamagedInput, DrawsSomethingAndStaysWithinLimits) {
    const std::vector<DamagedCase> cases{
        {"height 0", Font(0), "\x8A\xBF"},
        {"height -32768", Font(-32768), "\x8A\xBF", 2400},
        {"height 32767", Font(32767), "\x8A\xBF", 2400},
        {"width 32767", With(Font(-20), [](LOGFONT& lf) { lf.lfWidth = 32767; }), "\x8A\xBF"},
        {"width -32768", With(Font(-20), [](LOGFONT& lf) { lf.lfWidth = -32768; }), "\x8A\xBF"},
        {"escapement garbage", With(Font(-20), [](LOGFONT& lf) { lf.lfEscapement = -31234; }),
         "AB"},
        {"weight garbage", With(Font(-20), [](LOGFONT& lf) { lf.lfWeight = -500; }), "AB"},
        {"weight huge", With(Font(-20), [](LOGFONT& lf) { lf.lfWeight = 32767; }), "AB"},
        {"flags garbage", With(Font(-20), [](LOGFONT& lf) { lf.lfItalic = lf.lfUnderline = 255; }),
         "AB"},
        {"face garbage", Font(-20, "\xFF\xFE\x81\x20\xA0zz"), "\x8A\xBF"},
        {"face unknown", Font(-20, "No Such Face At All"), "\x8A\xBF"},
        {"lone lead byte", Font(-20), "A\x81"},
        {"invalid bytes", Font(-20), "\xFF\xFD"},
    };
    for (const DamagedCase& c : cases) {
        TextFixture t(c.surfacePixels, c.surfacePixels, 100);
        t.Select(c.font);
        t.surface.DC()->TextOut(0, 0, CString(c.text));
        EXPECT_GT(t.Ink().count, 0) << c.name;
        RECT r{};
        t.surface.DC()->DrawText(c.text.c_str(), -1, &r, DT_CALCRECT);
        EXPECT_GT(r.right, 0) << c.name;
        // Clamped whatever the file says: the em and the average width stay within
        // kMaxFontPixels (at 100 dpi one unit is one pixel), so a byte is at most two of them.
        const int bytes = static_cast<int>(c.text.size());
        EXPECT_LE(r.right - r.left, 2 * kMaxFontPixels * bytes) << c.name;
        EXPECT_LE(r.top - r.bottom, 1.5 * kMaxFontPixels) << c.name;
    }
}

TEST(TextMeasure, MeasureSurfaceAgreesWithTheDrawingSurface) {
    std::vector<LOGFONT> fonts{Font(-13), Font(-13, "MS PMincho"), Font(24, "System"),
                               With(Font(-16), [](LOGFONT& lf) { lf.lfWidth = 11; })};
    const std::vector<const char*> texts{"ABC 123", "株式会社ザダヴィヴィ", "iiiWWW"};
    for (int dpi : {96, 120}) {
        for (const LOGFONT& lf : fonts) {
            TextFixture drawn(10, 10, dpi);
            drawn.Select(lf);
            std::unique_ptr<CDC> measure = CreateMeasureDC(dpi);
            CFont font;
            font.CreateFontIndirect(&lf);
            measure->SelectObject(&font);
            measure->SetMapMode(MM_LOENGLISH);
            for (const char* text : texts) {
                RECT r{};
                const CString bytes = Sjis(text);
                measure->DrawText(bytes, -1, &r, DT_CALCRECT | DT_NOPREFIX);
                const CSize onImage = drawn.Measure(text);
                EXPECT_EQ(r.right - r.left, onImage.cx)
                    << text << " " << lf.lfFaceName << " " << dpi;
                EXPECT_EQ(r.top - r.bottom, onImage.cy)
                    << text << " " << lf.lfFaceName << " " << dpi;
                EXPECT_GT(onImage.cx, 0);
            }
        }
    }
}

// A text the font does not wholly cover (here U+FFFD, a control character) is drawn by the
// toolkit the first time and from its kept layout later; a covered text is placed directly. The
// picture and the measure must not depend on which.
TEST(TextMeasure, RepeatedDrawsAreIdentical) {
    const std::vector<std::string> texts{Sjis("ABC 漢字テキスト").bytes(), "A\xFF\xFD B", "x\x81",
                                         "A\tB\x01C"};
    for (const std::string& text : texts) {
        TextFixture t(400, 60, 100, 0);
        LOGFONT lf = Font(-20);
        lf.lfUnderline = 1;
        t.Select(lf);
        std::vector<CSize> extents;
        for (int copy = 0; copy < 3; ++copy) {
            // Drawn before it is measured: the first copy is the text's very first use.
            t.surface.DC()->TextOut(copy * 130, -10, CString(text));
            RECT r{};
            t.surface.DC()->DrawText(text.c_str(), -1, &r, DT_CALCRECT | DT_NOPREFIX);
            extents.push_back(CSize(r.right, r.bottom));
        }
        EXPECT_EQ(extents[0], extents[1]) << text;
        EXPECT_EQ(extents[0], extents[2]) << text;
        int differing = 0, ink = 0;
        for (int copy = 1; copy < 3; ++copy)
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 130; ++x) {
                    ink += IsDark(t.surface.Pixel(x, y));
                    differing += t.surface.Pixel(x, y) != t.surface.Pixel(copy * 130 + x, y);
                }
        EXPECT_GT(ink, 50) << text;
        EXPECT_EQ(differing, 0) << text;
    }
}

} // namespace
