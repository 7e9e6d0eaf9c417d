#include "platform/text/String.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

TEST(CString, CountsBytesAndFindsLikeTheOldString) {
    const CString s = Sjis("シリアル%i番");
    EXPECT_EQ(s.GetLength(), 4 * 2 + 2 + 2);
    EXPECT_EQ(s.Find("%i"), 8);
    EXPECT_EQ(s.Left(8), Sjis("シリアル"));
    EXPECT_EQ(s.Mid(8, 2), CString("%i"));
    EXPECT_EQ(CString("abc").Find('z'), -1);
    EXPECT_EQ(CString("Default").CompareNoCase("DEFAULT"), 0);
    EXPECT_NE(CString("Default").Compare("DEFAULT"), 0);
    EXPECT_EQ(FormatString("%d", -256), CString("-256"));
}

TEST(CString, CompareNoCaseFoldsAsciiLettersOnly) {
    // ア is 0x83 0x41 and ヂ is 0x83 0x61: their trail bytes are 'A' and 'a'.
    EXPECT_NE(Sjis("ア").CompareNoCase(Sjis("ヂ")), 0);
    EXPECT_EQ(Sjis("タイトルA").CompareNoCase(Sjis("タイトルa")), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
}

TEST(CodePage932, UsesTheWindowsFormForWaveDashAndBackslash) {
    // U+FF5E (fullwidth tilde) is what code page 932 maps 0x8160 to; Shift_JIS would give U+301C.
    const CString wave = Sjis("～");
    ASSERT_EQ(wave.GetLength(), 2);
    EXPECT_EQ(static_cast<unsigned char>(wave[0]), 0x81);
    EXPECT_EQ(static_cast<unsigned char>(wave[1]), 0x60);
    EXPECT_EQ(Cp932ToUtf8(CString("\\")), "\\");
    EXPECT_EQ(Cp932ToUtf8(Sjis("ﾌｫﾝﾄ")), "ﾌｫﾝﾄ");
}

TEST(CodePage932, RefusesCharactersItCannotHold) {
    EXPECT_FALSE(Utf8ToCp932("emoji \xF0\x9F\x98\x80").has_value());
    EXPECT_FALSE(Utf8ToCp932("\xE4\xBF\xB1").has_value()); // U+4FF1, not in JIS X 0208
    EXPECT_TRUE(Utf8ToCp932("タイトル1").has_value());
}

TEST(CodePage932, InvalidBytesBecomeReplacementCharacters) {
    const std::string utf8 = Cp932ToUtf8(CString("\x81", 1));
    EXPECT_NE(utf8.find("\xEF\xBF\xBD"), std::string::npos);
}

TEST(CodePage932, CutsOnCharacterBoundaries) {
    const CString s = Sjis("ＡＢＣ"); // three double-byte characters
    EXPECT_EQ(CutOnCharBoundary(s, 5).GetLength(), 4);
    EXPECT_EQ(CutOnCharBoundary(s, 6).GetLength(), 6);
    EXPECT_EQ(CutOnCharBoundary(CString("abc"), 2), CString("ab"));
}
