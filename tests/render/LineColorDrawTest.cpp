// A decoration line draws in the colour its key holds: the whole colour that the line dialog
// writes now, and the old program's 16-bit form (red and green, no blue) in files it wrote.
#include "ViewFixture.h"

#include "settings/LineColor.h"

namespace {

struct StoredColor {
    const char* stored; // nullptr: no key
    COLORREF drawn;
};

using LineColorDraw = ViewFixture;

TEST_F(LineColorDraw, OldSixteenBitFormsAndWholeColoursDrawAsStored) {
    const StoredColor cases[] = {
        // The old program's integer write of the colour's low 16 bits, signed.
        {"255", RGB(255, 0, 0)},
        {"-256", RGB(0, 255, 0)}, // green, not cyan: the old form has no blue
        {"-1", RGB(255, 255, 0)},
        {"-32768", RGB(0, 128, 0)},
        {"13330", RGB(18, 52, 0)},
        {"0", RGB(0, 0, 0)},
        // Whole colours as the line dialog writes them.
        {"65280", RGB(0, 255, 0)},
        {"16711680", RGB(0, 0, 255)},
        {"16776960", RGB(0, 255, 255)},
        {"16777215", RGB(255, 255, 255)},
        {"5649426", RGB(18, 52, 86)},
        {"32768", RGB(0, 128, 0)},
        // Beyond a colour or no number: read as the old integer read gave it, 16 bits.
        {"16777216", RGB(0, 0, 0)},
        {"99999999999", 0xE7FF},
        {"-65281", RGB(255, 0, 0)},
        {"abc", RGB(0, 0, 0)},
        {"", RGB(0, 0, 0)},
        {" 255x", RGB(255, 0, 0)},
        {nullptr, RGB(0, 0, 0)},
    };
    for (const StoredColor& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(no key)");
        TearDown();
        SetUp();
        m_view.reset();
        WriteTitle("Column", "1");
        WriteTitle("Line", "1");
        WriteTitle("NoCutLine", "1");
        WriteTitle("Line2ex", "100");
        if (c.stored)
            WriteTitle("Line2Col", c.stored);
        EXPECT_EQ(CLineColor::FromStored(c.stored ? c.stored : "0"), c.drawn);
        CRecordingDC dc;
        Draw(dc);
        const auto lines = dc.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].penColor, c.drawn);
    }
}

// Every colour the colour dialog can give is stored so that it draws as chosen, and the low 16
// bits of the stored number are what the old program stored for it.
TEST_F(LineColorDraw, EveryStoredColourReadsBackAndKeepsTheOldSixteenBits) {
    for (COLORREF color = 0; color <= 0xFFFFFF; color += 0x030B17) {
        const CString stored = CLineColor::ToStored(color);
        ASSERT_EQ(CLineColor::FromStored(stored), color) << stored.c_str();
        WriteTitle("Line1Col", stored);
        ASSERT_EQ(m_app->GetProfileInt("Default", "Line1Col", 7), color & 0xFFFF) << stored.c_str();
    }
}

} // namespace
