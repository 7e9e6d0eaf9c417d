// What a surface says can be seen (its clip box in logical units) and what a text can touch
// there (its text box): the sheet leaves out what lies outside the one, judged by the other.
#include "platform/gdi/ImageSurface.h"
#include "platform/gdi/MeasureSurface.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/text/CodePage.h"
#include "tests/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct ClipCase {
    const char* name;
    int width, height, dpi;
    int mapMode;
    int originX, originY; // viewport origin, device pixels
    CRect expected;
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class PictureClipBox : public ::testing::TestWithParam<ClipCase> {};

TEST_P(PictureClipBox, IsThePictureInLogicalUnitsRoundedOutwards) {
    const ClipCase& c = GetParam();
    CImageSurface image(c.width, c.height, c.dpi);
    CDC* dc = image.DC();
    dc->SetMapMode(c.mapMode);
    dc->SetViewportOrg(c.originX, c.originY);
    CRect box;
    EXPECT_EQ(dc->GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, c.expected) << box.left << " " << box.top << " " << box.right << " "
                               << box.bottom;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureClipBox,
    ::testing::Values(
        ClipCase{"LetterAt100Dpi", 850, 1100, 100, MM_LOENGLISH, 0, 0, {0, 0, 850, -1100}},
        ClipCase{"Scrolled", 850, 1100, 100, MM_LOENGLISH, -100, -50, {100, -50, 950, -1150}},
        ClipCase{"ScreenAt96Dpi", 1000, 750, 96, MM_LOENGLISH, 0, 0, {0, 0, 1042, -782}},
        ClipCase{"PixelUnits", 640, 480, 96, MM_TEXT, 10, 20, {-10, -20, 630, 460}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipBox, RecordingHasNoBoundsUnlessGivenOneAndTheMeasureSurfaceShowsNothing) {
    CRecordingDC recording(false, 100);
    recording.SetMapMode(MM_LOENGLISH);
    CRect box;
    EXPECT_EQ(recording.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(-CDC::kUnboundedClip, CDC::kUnboundedClip, CDC::kUnboundedClip,
                         -CDC::kUnboundedClip));
    recording.SetDeviceClip(CRect(0, 0, 200, 100));
    recording.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 200, -100));

    const auto measure = CreateMeasureDC(96);
    EXPECT_EQ(measure->GetClipBox(&box), NULLREGION);
    EXPECT_EQ(box, CRect());
}

struct TextCase {
    const char* name;
    int escapement; // tenths of a degree
    int width;      // lfWidth: 0 keeps the font's own
    bool italic, underline, bold;
    const char* face;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class TextBox : public ::testing::TestWithParam<TextCase> {};

// Every pixel a text puts on the picture lies inside its text box, turned, stretched, slanted
// and underlined as it may be; and the box is no more than the text's reach.
TEST_P(TextBox, HoldsEveryPixelTheTextDraws) {
    const TextCase& c = GetParam();
    CImageSurface image(3000, 1400, 100);
    CDC* dc = image.DC();
    dc->SetMapMode(MM_LOENGLISH);
    LOGFONT lf{};
    lf.lfHeight = -40;
    lf.lfWidth = static_cast<std::int16_t>(c.width);
    lf.lfEscapement = static_cast<std::int16_t>(c.escapement);
    lf.lfWeight = c.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = c.italic ? 1 : 0;
    lf.lfUnderline = c.underline ? 1 : 0;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    const CString face = Sjis(c.face);
    std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CFont* old = dc->SelectObject(&font);
    const CString text = Sjis("見本 Wy_|gj() 12345");
    const CRect box = dc->GetTextBox(1500, -700, text);
    dc->TextOut(1500, -700, text);
    dc->SelectObject(old);

    // At 100 dpi one logical unit is one pixel: x as it is, y negated.
    const InkBox ink = FindInk(image, [](COLORREF p) { return p != RGB(255, 255, 255); });
    ASSERT_FALSE(ink.Empty());
    ASSERT_TRUE(ink.left > 0 && ink.top > 0 && ink.right < 2999 && ink.bottom < 1399)
        << "the text fits";
    EXPECT_GE(ink.left, box.left);
    EXPECT_LE(ink.right, box.right);
    EXPECT_GE(ink.top, -box.top);
    EXPECT_LE(ink.bottom, -box.bottom);
    // Not the whole picture: the box follows the text with a margin of about its height (a
    // stretched font stretches the margin along its baseline too).
    const int margin = ink.Width() / 4 + ink.Height() + 20;
    EXPECT_LT(box.right - box.left, ink.Width() + margin);
    EXPECT_LT(box.top - box.bottom, ink.Height() + margin);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, TextBox,
    ::testing::Values(TextCase{"Upright", 0, 0, false, false, false, "ＭＳ ゴシック"},
                      TextCase{"QuarterTurn", 900, 0, false, false, false, "ＭＳ 明朝"},
                      TextCase{"HalfTurn", 1800, 0, false, true, false, "ＭＳ ゴシック"},
                      TextCase{"ThreeQuarterTurn", 2700, 0, true, false, true, "ＭＳ 明朝"},
                      TextCase{"Slanted45Degrees", 450, 0, true, true, true, "ＭＳ ゴシック"},
                      TextCase{"StretchedWide", 0, 60, false, false, false, "ＭＳ ゴシック"},
                      TextCase{"SqueezedAndTurned", 3300, 5, true, false, true, "FixedSys"},
                      TextCase{"ItalicBoldSystemFace", 0, 0, true, true, true, "System"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
