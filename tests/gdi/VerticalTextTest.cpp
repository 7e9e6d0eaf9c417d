// Text in a vertical face ("@" and a face name) on the painter surface: where the column lies,
// which characters stand and which lie, the vertical forms, and digits standing side by side.
#include "GdiTestSupport.h"

#include "platform/gdi/QtFont.h"
#include "platform/gdi/VerticalShaper.h"
#include "platform/text/CodePage.h"
#include "platform/text/QtText.h"

#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kEm = 40; // device pixels at 100 dpi: lfHeight -40 in MM_LOENGLISH
constexpr int kOrigin = 200;

LOGFONT Font(const char* utf8Face, int escapement) {
    LOGFONT lf{};
    lf.lfHeight = -kEm;
    lf.lfEscapement = static_cast<std::int16_t>(escapement);
    lf.lfOrientation = static_cast<std::int16_t>(escapement);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    const CString face = Sjis(utf8Face);
    std::memcpy(lf.lfFaceName, face.c_str(), std::min<std::size_t>(face.bytes().size(), 31));
    return lf;
}

// One text drawn transparently at logical (0, 0), device pixel (kOrigin, kOrigin), at 100 dpi.
struct Drawn {
    CImageSurface surface{400, 400, 100};
    CFont font;
    Drawn(const char* utf8Face, int escapement, const char* utf8Text, bool uprightDigits = false) {
        CDC* dc = surface.DC();
        dc->SetMapMode(MM_LOENGLISH);
        dc->SetViewportOrg(kOrigin, kOrigin);
        dc->SetBkMode(TRANSPARENT);
        const LOGFONT lf = Font(utf8Face, escapement);
        font.CreateFontIndirect(&lf);
        font.SetUprightDigits(uprightDigits);
        dc->SelectObject(&font);
        dc->TextOut(0, 0, Sjis(utf8Text));
    }
    InkBox Ink(int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const {
        return FindInk(surface, IsDark, x0, y0, x1, y1);
    }
    const QtFontEntry& Entry() { return QtFontForDC(*surface.DC()); }
};

constexpr const char* kMinchoV = "@ＭＳ 明朝";
constexpr const char* kMincho = "ＭＳ 明朝";

// Pixels that differ between a part of one picture and a part of another of the same size.
int Differing(const CImageSurface& a, int ax, int ay, const CImageSurface& b, int bx, int by, int w,
              int h) {
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (IsDark(a.Pixel(ax + x, ay + y)) != IsDark(b.Pixel(bx + x, by + y)))
                ++differing;
    return differing;
}

// Where a full-width em square of a column at the point starts: the column's middle is half the
// cell, rounded to a pixel, left of the point.
int ColumnEmLeft(const QtFontEntry& entry) {
    return static_cast<int>(kOrigin - std::round(entry.cellHeight / 2) - kEm / 2);
}

struct StanceCase {
    const char* face;
    int escapement;
    const char* text;
    bool tallerThanWide;
};

TEST(VerticalText, UprightInAVerticalFaceLyingOtherwise) {
    const std::vector<StanceCase> cases{
        {kMinchoV, 2700, "日", true}, // upright in its column
        {kMincho, 2700, "日", false}, // the same text without "@" lies on its side
        {kMinchoV, 0, "日", false},   // a vertical face along a level line: turned, as before
        {kMincho, 0, "日", true},     // plain horizontal text
        {"@ＭＳ ゴシック", 2700, "日", true},
        {kMinchoV, 2700, "ABCDEFG", true}, // a Latin run lies along the column
        {kMincho, 0, "ABCDEFG", false},
    };
    for (const StanceCase& c : cases) {
        Drawn d(c.face, c.escapement, c.text);
        const InkBox ink = d.Ink();
        ASSERT_FALSE(ink.Empty()) << c.face << ' ' << c.escapement << ' ' << c.text;
        EXPECT_EQ(ink.Height() > ink.Width(), c.tallerThanWide)
            << c.face << ' ' << c.escapement << ' ' << c.text << ": " << ink.Width() << 'x'
            << ink.Height();
    }
}

TEST(VerticalText, TheFaceIsTheOneWithoutTheAtSign) {
    Drawn vertical(kMinchoV, 2700, "日");
    Drawn horizontal(kMincho, 0, "日");
    EXPECT_EQ(vertical.Entry().raw.familyName(), horizontal.Entry().raw.familyName());
    EXPECT_EQ(vertical.Entry().raw.familyName(), QStringLiteral("IPAMincho"));
    EXPECT_TRUE(vertical.Entry().vertical);
    EXPECT_FALSE(horizontal.Entry().vertical);
}

// At 2700 the point is the column's top-right corner: the column runs down from it and its cell
// lies to the left, as the old platform placed a vertical face.
TEST(VerticalText, ColumnRunsDownFromThePointWithTheCellToItsLeft) {
    Drawn d(kMinchoV, 2700, "日本語");
    const InkBox ink = d.Ink();
    const double cell = d.Entry().cellHeight;
    EXPECT_LE(ink.right, kOrigin);
    EXPECT_GE(ink.left, kOrigin - cell - 1);
    EXPECT_GE(ink.top, kOrigin);
    EXPECT_LE(ink.bottom, kOrigin + 3 * kEm);
    EXPECT_GT(ink.Height(), 2 * kEm + kEm / 2); // three ems less the first's and last's margins
    EXPECT_LT(ink.Width(), kEm + 2);
    // The extent along the column is three full-width advances.
    EXPECT_NEAR(d.Entry().Shape(Sjis("日本語")).advance, 3 * kEm, 0.5);
}

// Each ideograph in the column is the same picture as in a horizontal line, and they follow in
// reading order from the top.
TEST(VerticalText, IdeographsStackTopToBottomInReadingOrderEachUpright) {
    Drawn column(kMinchoV, 2700, "日本語");
    const int columnLeft = ColumnEmLeft(column.Entry());
    const char* const glyphs[] = {"日", "本", "語"};
    for (int i = 0; i < 3; ++i) {
        Drawn level(kMincho, 0, glyphs[i]);
        const InkBox alone = level.Ink();
        // The horizontal glyph's em square starts at the point; the column's i-th em square
        // starts i ems down the column, centred in the cell.
        const int dx = alone.left - kOrigin;
        const int dy = alone.top - kOrigin;
        const InkBox inColumn = column.Ink(0, kOrigin + i * kEm, 400, kOrigin + (i + 1) * kEm);
        EXPECT_NEAR(inColumn.Width(), alone.Width(), 1) << glyphs[i];
        EXPECT_NEAR(inColumn.Height(), alone.Height(), 1) << glyphs[i];
        EXPECT_NEAR(inColumn.left, columnLeft + dx, 1) << glyphs[i];
        EXPECT_NEAR(inColumn.top, kOrigin + i * kEm + dy, 1) << glyphs[i];
        const int differing = Differing(column.surface, inColumn.left, inColumn.top, level.surface,
                                        alone.left, alone.top, alone.Width(), alone.Height());
        EXPECT_LT(differing, alone.count / 10) << glyphs[i] << " is the upright glyph";
    }
}

// The long-vowel mark, brackets and small kana have forms of their own in a column: the mark
// turns to a vertical bar, the bracket opens downwards, a small kana moves to the em's upper
// right.
struct FormCase {
    const char* text;
    bool (*holds)(const InkBox& column, const InkBox& level);
    const char* what;
};

TEST(VerticalText, LongVowelBracketsAndSmallKanaTakeVerticalForms) {
    const std::vector<FormCase> cases{
        {"ー",
         [](const InkBox& c, const InkBox& l) {
             return l.Width() > l.Height() && c.Height() > c.Width();
         },
         "a vertical bar"},
        {"（",
         [](const InkBox& c, const InkBox& l) {
             return l.Height() > l.Width() && c.Width() > c.Height();
         },
         "opens downwards"},
        {"）",
         [](const InkBox& c, const InkBox& l) {
             return l.Height() > l.Width() && c.Width() > c.Height();
         },
         "closes upwards"},
        {"「",
         [](const InkBox& c, const InkBox& l) {
             return l.Height() > l.Width() && c.Width() > c.Height();
         },
         "a corner bracket turned"},
        // A small kana sits low and left of the em in a line, high and right in a column.
        {"ぁ",
         [](const InkBox& c, const InkBox& l) { return c.left - l.left > 2 && l.top - c.top > 2; },
         "moves up and right"},
        {"ャ",
         [](const InkBox& c, const InkBox& l) { return c.left - l.left > 2 && l.top - c.top > 2; },
         "moves up and right"},
        {"っ",
         [](const InkBox& c, const InkBox& l) { return c.left - l.left > 2 && l.top - c.top > 2; },
         "moves up and right"},
        // The ideographic full stop moves to the em's upper right.
        {"。",
         [](const InkBox& c, const InkBox& l) {
             return c.left - l.left > kEm / 3 && l.top - c.top > kEm / 3;
         },
         "moves to the upper right"},
    };
    for (const auto& [vertical, horizontal] :
         {std::pair{kMinchoV, kMincho}, std::pair{"@ＭＳ ゴシック", "ＭＳ ゴシック"},
          std::pair{"@ＭＳ Ｐ明朝", "ＭＳ Ｐ明朝"}})
        for (const FormCase& f : cases) {
            SCOPED_TRACE(vertical);
            Drawn column(vertical, 2700, f.text);
            Drawn level(horizontal, 0, f.text);
            InkBox c = column.Ink();
            InkBox l = level.Ink();
            ASSERT_FALSE(c.Empty()) << f.text;
            // Both relative to their em squares' top-left corners.
            const int columnEmLeft = ColumnEmLeft(column.Entry());
            const auto shift = [](InkBox& box, int dx, int dy) {
                box.left -= dx;
                box.right -= dx;
                box.top -= dy;
                box.bottom -= dy;
            };
            shift(c, columnEmLeft, kOrigin);
            shift(l, kOrigin, kOrigin);
            EXPECT_TRUE(f.holds(c, l))
                << f.text << ' ' << f.what << ": column " << c.left << ',' << c.top << ' '
                << c.Width() << 'x' << c.Height() << ", line " << l.left << ',' << l.top << ' '
                << l.Width() << 'x' << l.Height();
        }
}

// A Latin run lies turned clockwise: the top of its letters faces the right of the column.
TEST(VerticalText, LatinLiesTurnedClockwise) {
    Drawn column(kMinchoV, 2700, "L");
    Drawn level(kMincho, 0, "L");
    const InkBox c = column.Ink();
    const InkBox l = level.Ink();
    EXPECT_NEAR(c.Width(), l.Height(), 1);
    EXPECT_NEAR(c.Height(), l.Width(), 1);
    // An L's stem (its left) comes to the top, its foot (its bottom) to the left.
    const InkBox topRow = column.Ink(c.left, c.top, c.right + 1, c.top + 3);
    const InkBox bottomRow = column.Ink(c.left, c.bottom - 2, c.right + 1, c.bottom + 1);
    const InkBox leftEdge = column.Ink(c.left, c.top, c.left + 3, c.bottom + 1);
    EXPECT_GT(topRow.Width(), c.Width() * 3 / 4);
    EXPECT_LT(bottomRow.Width(), c.Width() / 2);
    EXPECT_GT(leftEdge.Height(), c.Height() * 3 / 4);
    // Mixed: the letters follow the ideographs down the same column, lying.
    Drawn mixed(kMinchoV, 2700, "日本ABC");
    const InkBox latin = mixed.Ink(0, kOrigin + 2 * kEm, 400, 400);
    Drawn abc(kMincho, 0, "ABC");
    EXPECT_NEAR(latin.Height(), abc.Ink().Width(), 1);
    EXPECT_NEAR(latin.Width(), abc.Ink().Height(), 1);
}

// Digits stand side by side in one em when the font asks for it: up to two of them; a longer
// number lies as Latin does.
struct DigitCase {
    const char* text;
    bool upright;
    bool asked;
    bool standSideBySide;
};

TEST(VerticalText, UpToTwoDigitsStandSideBySideWhenAsked) {
    const std::vector<DigitCase> cases{
        {"第12回", true, true, true},
        {"第7回", true, true, true},
        {"第12回", false, false, false},
        {"第123回", true, true, false},
    };
    for (const DigitCase& c : cases) {
        Drawn d(kMinchoV, 2700, c.text, c.asked);
        const int digitsStart = kOrigin + kEm; // after 第
        const QString text = ToQString(Sjis(c.text));
        const int digits = static_cast<int>(text.size()) - 2;
        const double length = d.Entry().Shape(Sjis(c.text)).advance;
        const InkBox figures =
            d.Ink(0, digitsStart + 1, 400, static_cast<int>(kOrigin + length - kEm) - 1);
        ASSERT_FALSE(figures.Empty()) << c.text;
        if (c.standSideBySide) {
            EXPECT_NEAR(length, 3 * kEm, 0.5) << c.text << ": one em for the figures";
            // Upright figures are taller than a lying figure is wide.
            EXPECT_GT(figures.Height(), kEm / 2) << c.text;
            if (digits == 2) {
                EXPECT_GT(figures.Width(), figures.Height() * 3 / 4) << c.text;
            }
            EXPECT_NEAR((figures.left + figures.right) / 2.0, kOrigin - d.Entry().cellHeight / 2, 2)
                << c.text << " centred in the column";
        } else {
            // Lying figures: as many half-ems down the column as there are digits.
            EXPECT_GT(length, 2 * kEm + digits * kEm / 2.0 - 1) << c.text;
            EXPECT_LT(figures.Width(), kEm * 7 / 8) << c.text;
            EXPECT_GT(figures.Height(), figures.Width()) << c.text;
        }
    }
}

TEST(VerticalText, UprightTableFollowsVerticalOrientation) {
    for (char32_t upright : {U'日', U'あ', U'ア', U'ー', U'（', U'。', U'、', U'Ａ', U'１', U'ｱ',
                             U'※', U'〒', U'①', U'\u2026', U'\U00020B9F', U'가'})
        EXPECT_TRUE(VerticalShaper::StandsUpright(upright)) << static_cast<unsigned>(upright);
    for (char32_t lying :
         {U'A', U'z', U'0', U'9', U'-', U'(', U' ', U'\u2015', U'\u2014', U'é', U'α', U'Д'})
        EXPECT_FALSE(VerticalShaper::StandsUpright(lying)) << static_cast<unsigned>(lying);
}

// Damaged or odd texts in a column: nothing is lost and the drawing finishes.
TEST(VerticalText, OddTextsFinish) {
    const std::vector<CString> texts{CString(""),
                                     CString(" "),
                                     CString("\x81"),
                                     CString("\xFF\xFE\x80"),
                                     CString("\x82\xA0\x82"),
                                     Sjis("日\n本"),
                                     CString(std::string(200, '9')),
                                     Sjis("ABC日本語DEF123ー（）"),
                                     CString(std::string(1000, '\x88') + "\x9f")};
    for (const CString& text : texts) {
        Drawn d(kMinchoV, 2700, "", true);
        d.surface.DC()->TextOut(0, 0, text);
        const ShapedText& shaped = d.Entry().Shape(text);
        EXPECT_EQ(shaped.runs.size(), shaped.placements.size()) << text.bytes();
        EXPECT_GE(shaped.advance, 0) << text.bytes();
    }
}

} // namespace
