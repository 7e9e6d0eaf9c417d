/*
 * Checks the text form of a colour in the profile: CProfileColor accepts C-style number text when
 * loading and writes a signed decimal when saving, and the last test sends colours through both.
 */
#include "settings/ProfileColor.h"
#include "settings/ProfileFixture.h"

using ProfileColorTest = ProfileFixture;

TEST_F(ProfileColorTest, LoadsWithStrtoulInBaseZero) {
    struct Case {
        const char* stored; // nullptr: key missing
        COLORREF expected;
    };
    // A leading 0 means octal, so 010 is 8. 99999999999 has to stop at the largest 32-bit value;
    // wrapping would give 1215752191.
    const Case cases[] = {
        {nullptr, RGB(255, 0, 0)},
        {"255", RGB(255, 0, 0)},
        {"0xFF", RGB(255, 0, 0)},
        {"0XFF00", RGB(0, 255, 0)},
        {"010", 8},
        {"16711680", RGB(0, 0, 255)},
        {"none", 0},
        {"", 0},
        {"-1", 0xFFFFFFFF},
        {"  42junk", 42},
        {"99999999999", 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        if (c.stored)
            Write("Option", "Hojosen", c.stored);
        // No row expects this start value, so a colour left untouched is noticed.
        COLORREF color = 12345;
        EXPECT_TRUE(CProfileColor().Load("Option", "Hojosen", color, 255, 0, 0));
        EXPECT_EQ(color, c.expected) << (c.stored ? c.stored : "(missing)");
    }
}

TEST_F(ProfileColorTest, TheDefaultIsBuiltFromTheCallersComponents) {
    COLORREF color = 0;
    CProfileColor().Load("Option", "Other", color, 1, 2, 3);
    EXPECT_EQ(color, RGB(1, 2, 3));
}

TEST_F(ProfileColorTest, SavesASigned32BitDecimal) {
    struct Case {
        COLORREF color;
        const char* stored;
    };
    // 0xFFFFFFFF is written as -1 and must load back as the same 32 bits.
    const Case cases[] = {
        {RGB(255, 0, 0), "255"}, {RGB(0, 0, 255), "16711680"}, {0xFFFFFFFF, "-1"}, {0, "0"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(CProfileColor().Save("Option", "Hojosen", c.color));
        EXPECT_EQ(Read("Option", "Hojosen"), CString(c.stored));
        COLORREF back = 1;
        CProfileColor().Load("Option", "Hojosen", back, 255, 0, 0);
        EXPECT_EQ(back, c.color);
    }
}
