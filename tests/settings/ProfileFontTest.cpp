/*
 * Checks how a font record, a string of fourteen numbers and a separate face name, moves between
 * the profile and a LOGFONT with its colour. The loading tests start from Sentinel, so a field
 * that the read leaves alone keeps a recognisable value, and Of gathers the numeric fields into
 * one Fields to compare and print; the face is compared separately. Saving is checked by the
 * stored text and by loading it back. ParseValue is also run against the host's sscanf on random
 * strings.
 */
#include "settings/ProfileFont.h"
#include "settings/KeySchema.h"
#include "settings/ProfileFixture.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>

namespace {
// A LOGFONT whose every field differs from the defaults, to see which fields a read changes.
LOGFONT Sentinel() {
    LOGFONT lf{};
    lf.lfHeight = 111;
    lf.lfWidth = 112;
    lf.lfEscapement = 113;
    lf.lfOrientation = 114;
    lf.lfWeight = 115;
    lf.lfItalic = 116;
    lf.lfUnderline = 117;
    lf.lfStrikeOut = 118;
    lf.lfCharSet = 119;
    lf.lfOutPrecision = 120;
    lf.lfClipPrecision = 121;
    lf.lfQuality = 122;
    lf.lfPitchAndFamily = 123;
    std::strcpy(lf.lfFaceName, "Sentinel");
    return lf;
}
constexpr COLORREF kSentinelColor = 0x00ABCDEF;

// The byte fields of LOGFONT are widened to int, so that they print as numbers and not as
// characters.
struct Fields {
    int height, width, escapement, orientation, weight;
    int italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitch;
    COLORREF color;
};
Fields Of(const LOGFONT& lf, COLORREF color) {
    return {lf.lfHeight,         lf.lfWidth,
            lf.lfEscapement,     lf.lfOrientation,
            lf.lfWeight,         lf.lfItalic,
            lf.lfUnderline,      lf.lfStrikeOut,
            lf.lfCharSet,        lf.lfOutPrecision,
            lf.lfClipPrecision,  lf.lfQuality,
            lf.lfPitchAndFamily, color};
}
bool operator==(const Fields& a, const Fields& b) {
    // memcmp needs a struct without padding, which members of equal width give. A narrower member
    // could add padding bytes with unspecified contents, and equal fields might then compare as
    // different.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
std::ostream& operator<<(std::ostream& os, const Fields& f) {
    return os << f.height << ' ' << f.width << ' ' << f.escapement << ' ' << f.orientation << ' '
              << f.weight << ' ' << f.italic << ' ' << f.underline << ' ' << f.strikeOut << ' '
              << f.charSet << ' ' << f.outPrecision << ' ' << f.clipPrecision << ' ' << f.quality
              << ' ' << f.pitch << " colour " << f.color;
}
const Fields kDefaults = {-13, 0, 0, 0, 400, 0, 0, 0, 128, 1, 2, 1, 1, 0};
} // namespace

using ProfileFontTest = ProfileFixture;

TEST_F(ProfileFontTest, AMissingRecordReadsTheDefaultFont) {
    LOGFONT lf = Sentinel();
    COLORREF color = kSentinelColor;
    // A missing record is no failure: Load returns true and replaces the sentinel values.
    EXPECT_TRUE(CProfileFont().Load("Default", ItemName(kItemTitle1), lf, color));
    EXPECT_EQ(Of(lf, color), kDefaults);
    EXPECT_STREQ(lf.lfFaceName, "FixedSys");
}

TEST_F(ProfileFontTest, AnEmptyValueFailsAndChangesNothing) {
    const CString item = ItemName(kItemCompany1);
    Write("Default", ItemKey(item, kSuffixFont), "");
    // With a face stored as well, the test shows that Courier does not reach lf when the number
    // string is empty.
    Write("Default", ItemKey(item, kSuffixFontFace), "Courier");
    LOGFONT lf = Sentinel();
    COLORREF color = kSentinelColor;
    EXPECT_FALSE(CProfileFont().Load("Default", item, lf, color));
    EXPECT_EQ(lf, Sentinel());
    EXPECT_EQ(color, kSentinelColor);
}

TEST_F(ProfileFontTest, ValueStringsSetTheFieldsWhoseNumbersArePresent) {
    const Fields sentinel = Of(Sentinel(), kSentinelColor);
    struct Case {
        const char* value;
        Fields expected;
    };
    // Numbers are taken from the left until one cannot be read: "garbage" yields none, and "12abc
    // 5" only the 12, since scanning stops at the a. Both still load successfully, unlike an empty
    // value. In the wrapping row 70000 - 65536 = 4464, 300 - 256 = 44, and 65791 keeps its low
    // byte, 255.
    const Case cases[] = {
        {"-13 0 0 0 400 0 0 0 128 1 2 1 1 0 0 0", kDefaults},
        {"-13 0 0 0 400 0 0 0 128 1 2 1 1 0", kDefaults}, // sixteen numbers read as fourteen
        {"-20 5 900 900 700 1 1 1 0 3 2 2 49 16711680",
         {-20, 5, 900, 900, 700, 1, 1, 1, 0, 3, 2, 2, 49, 16711680}},
        // Short strings: only the fields with numbers change, bytes and colour included.
        {"-20", {-20, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, kSentinelColor}},
        {"-20 0 0 0 700 1",
         {-20, 0, 0, 0, 700, 1, 117, 118, 119, 120, 121, 122, 123, kSentinelColor}},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, kSentinelColor}},
        {"garbage", sentinel},
        {"12abc 5",
         {12, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, kSentinelColor}},
        // Numbers wrap at their widths: 16 bits, the low byte of 16 bits, 32 bits.
        {"70000 -32768 32768 -70000 99999999999 300 -1 256 65535 65791 0 0 0 4294967295",
         {4464, -32768, -32768, -4464, -6145 /* 99999999999 mod 2^32, low 16 bits */, 44, 255, 0,
          255, 255, 0, 0, 0, 0xFFFFFFFF}},
        {"0 0 0 0 0 0 0 0 0 0 0 0 0 -1", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFFFF}},
        // The C library's scanning: any blanks, signs, no blank needed before a sign.
        {"\t-1\t+2  3-4 5 6 7 8 9 10 11 12 13 14",
         {-1, 2, 3, -4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    int row = 0;
    for (const Case& c : cases) {
        const CString item = ItemName(kItemOther1);
        // Each row overwrites the same key. The face key is never written here, so the face is the
        // default one even where the numbers leave their fields alone.
        Write("Default", ItemKey(item, kSuffixFont), c.value);
        LOGFONT lf = Sentinel();
        COLORREF color = kSentinelColor;
        EXPECT_TRUE(CProfileFont().Load("Default", item, lf, color)) << c.value;
        EXPECT_EQ(Of(lf, color), c.expected) << "row " << row << ": " << c.value;
        EXPECT_STREQ(lf.lfFaceName, "FixedSys") << c.value;
        ++row;
    }
}

TEST_F(ProfileFontTest, LongFaceNamesAreCutOnACharacterBoundary) {
    struct Case {
        std::string face;
        int expectedBytes;
    };
    // The field holds 32 bytes, one of them for the closing zero. Sixteen double-byte characters
    // need 32, and a cut at 31 would keep half of the last one, so 15 characters or 30 bytes
    // remain. With a single-byte a in front, 1 + 15 * 2 = 31 fits exactly.
    const Case cases[] = {
        {std::string(40, 'a'), 31},
        {Sjis("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰ").bytes(), 30}, // 16 double-byte characters
        {"a" + Sjis("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰ").bytes(), 31},
        {Sjis("ＭＳ 明朝").bytes(), 9},
    };
    for (const Case& c : cases) {
        const CString item = ItemName(kItemTitle2);
        // No number string is stored, so Load combines the default numbers with the stored face:
        // each key falls back on its own.
        Write("Default", ItemKey(item, kSuffixFontFace), c.face.c_str());
        LOGFONT lf = Sentinel();
        COLORREF color = kSentinelColor;
        ASSERT_TRUE(CProfileFont().Load("Default", item, lf, color));
        EXPECT_EQ(std::strlen(lf.lfFaceName), static_cast<std::size_t>(c.expectedBytes)) << c.face;
        EXPECT_EQ(std::string(lf.lfFaceName),
                  c.face.substr(0, static_cast<std::size_t>(c.expectedBytes)));
        EXPECT_EQ(lf.lfFaceName[LF_FACESIZE - 1], '\0');
    }
}

TEST_F(ProfileFontTest, SaveWritesTheValueStringAndTheFaceAndReadsBack) {
    const CString item = ItemName(kItemSerial);
    LOGFONT lf{};
    lf.lfHeight = -32768;
    lf.lfWidth = 7;
    lf.lfWeight = 700;
    lf.lfItalic = 255;
    lf.lfCharSet = 128;
    lf.lfPitchAndFamily = 49;
    const CString face = Sjis("ＭＳ ゴシック");
    // The copy leaves out the closing zero, which the zeroed lf already supplies.
    std::memcpy(lf.lfFaceName, face.c_str(), static_cast<std::size_t>(face.GetLength()));
    EXPECT_TRUE(CProfileFont().Save("Default", item, lf, RGB(0, 0, 255)));
    // Byte fields are written unsigned, as the 255 for italic shows. The colour comes last as a
    // signed 32-bit number: RGB(0, 0, 255) is 255 * 65536 = 16711680, while 0xFFFFFFFF further
    // down becomes -1.
    EXPECT_EQ(Read("Default", ItemKey(item, kSuffixFont)),
              CString("-32768 7 0 0 700 255 0 0 128 0 0 0 49 16711680"));
    EXPECT_EQ(Read("Default", ItemKey(item, kSuffixFontFace)), face);

    LOGFONT back = Sentinel();
    COLORREF color = 0;
    ASSERT_TRUE(CProfileFont().Load("Default", item, back, color));
    EXPECT_EQ(back, lf);
    EXPECT_EQ(color, RGB(0, 0, 255));

    CProfileFont().Save("Default", item, lf, 0xFFFFFFFF);
    EXPECT_EQ(Read("Default", ItemKey(item, kSuffixFont)),
              CString("-32768 7 0 0 700 255 0 0 128 0 0 0 49 -1"));
}

TEST_F(ProfileFontTest, SaveNeverReadsPastAFaceFieldWithoutItsZero) {
    LOGFONT lf{};
    // With no zero in the field, Save has to stop at LF_FACESIZE. It stores the whole field, one
    // byte more than Load keeps.
    std::memset(lf.lfFaceName, 'z', sizeof lf.lfFaceName);
    CProfileFont().Save("Default", ItemName(kItemTitle1), lf, 0);
    EXPECT_EQ(Read("Default", ItemKey(ItemName(kItemTitle1), kSuffixFontFace)).GetLength(),
              LF_FACESIZE);
}

// The value string is read with the C library's %d rules at 16 bits (and %ld at 32 bits for the
// colour). The host's sscanf with %hd and a 32-bit %d gives the same for numbers it can hold, so
// random strings of numbers, signs, blanks and stray characters are compared against it.
TEST(ProfileFontValue, ReadsLikeTheCLibrarysScanning) {
    // The fixed seed gives the same strings on each run, so a failing round can be repeated.
    std::mt19937 random(20261220);
    const char* blanks[] = {" ", "  ", "\t", "\n"};
    const char* strays[] = {"-", "+", "x", "0x", ".", ","};
    for (int round = 0; round < 3000; ++round) {
        std::string value;
        const int parts = static_cast<int>(random() % 18);
        for (int i = 0; i < parts; ++i) {
            if (random() % 8 != 0) {
                // Index 13 is the colour's place if the parts before it all hold numbers, so it
                // gets the 32-bit range. Elsewhere about one part in three does, which makes the
                // 16-bit fields wrap.
                const long long limit = (i == 13 || random() % 3 == 0) ? 2147483647LL : 99999LL;
                long long n =
                    static_cast<long long>(random() % static_cast<unsigned long long>(limit + 1));
                if (random() % 2)
                    n = -n;
                value += std::to_string(n);
            }
            // About one separator in eight is a stray, which can end the scan early or, like a
            // minus, attach to the number after it.
            value += random() % 8 != 0 ? blanks[random() % std::size(blanks)]
                                       : strays[random() % std::size(strays)];
        }
        // Zeroed like lf and ours, so fields that the scan never reaches compare equal.
        short w[5] = {};
        short b[8] = {};
        int color = 0;
        const int scanned = std::sscanf(
            value.c_str(), "%hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %d", &w[0], &w[1],
            &w[2], &w[3], &w[4], &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7], &color);
        LOGFONT lf{};
        COLORREF ours = 0;
        const int taken = CProfileFont::ParseValue(value.c_str(), lf, ours);
        // sscanf returns EOF, a negative number, when the string ends before the first number;
        // ParseValue returns 0 there.
        ASSERT_EQ(taken, scanned < 0 ? 0 : scanned) << '"' << value << '"';
        const Fields got = Of(lf, ours);
        // sscanf fills 16-bit shorts for the byte fields too; the casts keep their low byte, which
        // is what ParseValue has to store.
        const Fields expected = {w[0],
                                 w[1],
                                 w[2],
                                 w[3],
                                 w[4],
                                 static_cast<BYTE>(b[0]),
                                 static_cast<BYTE>(b[1]),
                                 static_cast<BYTE>(b[2]),
                                 static_cast<BYTE>(b[3]),
                                 static_cast<BYTE>(b[4]),
                                 static_cast<BYTE>(b[5]),
                                 static_cast<BYTE>(b[6]),
                                 static_cast<BYTE>(b[7]),
                                 static_cast<COLORREF>(color)};
        ASSERT_EQ(got, expected) << '"' << value << '"';
    }
}
