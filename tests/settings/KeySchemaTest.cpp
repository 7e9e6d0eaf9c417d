/*
 * Fixes the bytes of the profile's item and key names and the rules for reading numbers from it.
 * The first tests work on names alone. Those on KeySchemaProfile write through the fixture's
 * application and read with free functions that are handed no application, so they depend on the
 * fixture's object being alive. Keys written in a test stay in its profile, so the order of writes
 * and reads counts.
 */
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"
#include "settings/ProfileFixture.h"

#include <string>

namespace {
std::string Hex(const CString& s) {
    std::string out;
    char buf[4];
    for (char c : s.bytes()) {
        // Without the cast a byte such as 0x83 could be sign-extended to FFFFFF83, which the
        // four-byte buffer would cut short.
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(c));
        out += buf;
    }
    return out;
}
} // namespace

TEST(KeySchema, ItemNamesAreCodePage932WithAsciiDigits) {
    struct Case {
        int index;
        const char* hex;
    };
    const Case cases[] = {
        {kItemTitle1, "835E83438367838B31"},            // タイトル1
        {kItemSubtitle2, "83548375835E83438367838B32"}, // サブタイトル2
        {kItemCompany1, "8ED096BC31"},                  // 社名1
        {kItemSerial, "8356838A8341838B"},              // シリアル
        {kItemOther2, "82BB82CC91BC32"},                // その他2
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(ItemName(c.index)), c.hex) << c.index;
    EXPECT_EQ(SerialItemName(), ItemName(kItemSerial));
    // The indices just outside the range, -1 and kItemCount, give an empty name.
    EXPECT_TRUE(ItemName(-1).IsEmpty());
    EXPECT_TRUE(ItemName(kItemCount).IsEmpty());
}

TEST(KeySchema, DrawingOrderPutsTheSerialFirstAndDrawsEveryItemOnce) {
    EXPECT_EQ(kItemDrawingOrder[0], kItemSerial);
    // A repeated index would count 2 and a left-out one 0, so a count of 1 throughout means the
    // order is a permutation.
    int seen[kItemCount] = {};
    for (int index : kItemDrawingOrder)
        ++seen[index];
    for (int count : seen)
        EXPECT_EQ(count, 1);
    EXPECT_EQ(kItemDrawingOrder[1], kItemTitle1);
    EXPECT_EQ(kItemDrawingOrder[8], kItemOther2);
}

TEST(KeySchema, KeysAreBuiltByPlainConcatenation) {
    EXPECT_EQ(Hex(ItemKey(ItemName(kItemTitle1), kSuffixXPos)), "835E83438367838B31"
                                                                "78706F73");
    EXPECT_EQ(ItemKey(ItemName(kItemSerial), kSuffixFontFace), Sjis("シリアルFontFace"));
    EXPECT_EQ(LineKey(2, kSuffixLineEy), CString("Line2ey"));
    EXPECT_EQ(LineKey(CString("3"), kSuffixLineCol), CString("Line3Col"));
    EXPECT_EQ(LineKey(1, kSuffixLineWidth), CString("Line1Width"));
}

using KeySchemaProfile = ProfileFixture;

TEST_F(KeySchemaProfile, TheCurrentTitleDefaultsToDefaultAndIsMatchedWithoutCase) {
    EXPECT_EQ(ReadCurrentTitle(), CString("Default"));
    Write("DEFAULT", kKeyColumn, "5");
    EXPECT_EQ(ReadDecimal(ReadCurrentTitle(), kKeyColumn, kDefaultColumn), 5);
    Write(kSectionOption, kKeyCurTitle, "default");
    EXPECT_EQ(ReadDecimal(ReadCurrentTitle(), kKeyColumn, kDefaultColumn), 5);
}

TEST_F(KeySchemaProfile, DecimalAndIntegerValuesReadAs16BitSignedNumbers) {
    struct Case {
        const char* stored; // nullptr: key missing
        std::int16_t decimal;
    };
    // The missing key has to come first, because later rows leave theirs in the profile. It gives
    // the default 2, while a key that is present without a leading number gives 0. Larger numbers
    // keep their low 16 bits as a signed value: 70000 - 65536 = 4464.
    const Case cases[] = {
        {nullptr, 2}, {"", 0},          {"abc", 0},        {"007", 7},      {"12abc", 12},
        {" -3", -3},  {"32767", 32767}, {"32768", -32768}, {"70000", 4464}, {"+4", 4},
    };
    for (const Case& c : cases) {
        if (c.stored)
            Write("Default", kKeyColumn, c.stored);
        EXPECT_EQ(ReadDecimal("Default", kKeyColumn, kDefaultColumn), c.decimal)
            << (c.stored ? c.stored : "(missing)");
    }
    WriteInt("Default", kKeyUnitMode, 1);
    EXPECT_EQ(ReadInteger("Default", kKeyUnitMode, 0), 1);
    WriteInt("Default", "Line1Col", -256);
    // GetProfileInt returns the unsigned 65536 - 256 = 65280; ReadInteger takes the same 16 bits
    // as signed.
    EXPECT_EQ(m_app->GetProfileInt("Default", "Line1Col", 0), 65280u);
    EXPECT_EQ(ReadInteger("Default", "Line1Col", 0), -256);
    EXPECT_EQ(ReadInteger("Default", "Missing", kDefaultNoCutLine), 0);
}

TEST_F(KeySchemaProfile, LongValuesAreReadAsTheirFirst259Bytes) {
    const std::string longText(300, 'x');
    Write("Default", ItemName(kItemTitle1), longText.c_str());
    EXPECT_EQ(Read("Default", ItemName(kItemTitle1)).GetLength(), 259);
}
