// A decoration line draws in the colour its keys hold: the whole colour that the line dialog
// writes beside the old key, while the two agree; else the old key: the old program's 16-bit
// form (red and green, no blue) in files it wrote or changed, or the whole colour that earlier
// versions of this program wrote into it.
#include "ViewFixture.h"

#include "settings/LineColor.h"

namespace {

struct StoredColor {
    const char* stored; // "Line2Col"; nullptr: no key
    COLORREF drawn;
    const char* whole = nullptr; // "Line2ColRGB"; nullptr: no key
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
        // Whole colours as earlier versions of the line dialog wrote them into the old key.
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
        // The integer read takes a minus sign and digits, nothing else.
        {" 255x", RGB(0, 0, 0)},
        {"+255", RGB(0, 0, 0)},
        {"255x", RGB(255, 0, 0)},
        {nullptr, RGB(0, 0, 0)},
        // Both keys, as the line dialog writes them now: the whole colour while it agrees.
        {"-256", RGB(0, 255, 0), "65280"},
        {"-256", RGB(0, 255, 255), "16776960"}, // cyan: blue beyond the old 16 bits
        {"0", RGB(0, 0, 255), "16711680"},
        {"13330", RGB(18, 52, 86), "5649426"},
        {nullptr, RGB(0, 0, 255), "16711680"}, // the old key's default 0 agrees with blue
        // The old program changed the line (its key no longer agrees): the old key wins.
        {"255", RGB(255, 0, 0), "16776960"},
        {"-1", RGB(255, 255, 0), "16711680"},
        {nullptr, RGB(0, 0, 0), "65280"},
        // A broken new key counts for nothing.
        {"-256", RGB(0, 255, 0), "+16776960"},
        {"-256", RGB(0, 255, 0), "16776960x"},
        {"-256", RGB(0, 255, 0), "99999999999"},
        {"-256", RGB(0, 255, 0), ""},
    };
    for (const StoredColor& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(no key)") + " / " +
                     (c.whole ? c.whole : "(no key)"));
        TearDown();
        SetUp();
        m_view.reset();
        WriteTitle("Column", "1");
        WriteTitle("Line", "1");
        WriteTitle("NoCutLine", "1");
        WriteTitle("Line2ex", "100");
        if (c.stored)
            WriteTitle("Line2Col", c.stored);
        if (c.whole)
            WriteTitle("Line2ColRGB", c.whole);
        EXPECT_EQ(CLineColor::FromStored(c.stored ? c.stored : "0", c.whole), c.drawn);
        CRecordingDC dc;
        Draw(dc);
        const auto lines = dc.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].penColor, c.drawn);
    }
}

// Every colour the colour dialog can give is stored so that it draws as chosen: the old key in
// exactly the old program's form (the colour's low 16 bits, signed, as its integer write gave
// them), the whole colour under the new key.
TEST_F(LineColorDraw, EveryStoredColourReadsBackAndKeepsTheOldForm) {
    for (COLORREF color = 0; color <= 0xFFFFFF; color += 0x030B17) {
        CLineColor::Save("Default", "Line1Col", color);
        ASSERT_EQ(CLineColor::Load("Default", "Line1Col"), color);
        const int old = static_cast<std::int16_t>(color & 0xFFFF);
        ASSERT_EQ(m_app->GetProfileString("Default", "Line1Col", "?"), FormatString("%d", old));
        ASSERT_EQ(m_app->GetProfileInt("Default", "Line1Col", 7), color & 0xFFFF);
        ASSERT_EQ(m_app->GetProfileString("Default", "Line1ColRGB", "?"),
                  FormatString("%lu", static_cast<unsigned long>(color)));
    }
}

} // namespace
