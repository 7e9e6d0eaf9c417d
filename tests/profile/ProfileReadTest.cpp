// Reads: what the old platform's reader gave for each form of line, from the parsed image.
#include "ProfileTestSupport.h"

#include "platform/profile/ProfileStore.h"
#include "platform/text/CodePage.h"

#include <string>

using namespace std::string_literals;

namespace {

// One row of the format table: the bytes of a profile, the lookup made in it, and the bytes that
// lookup must give. The names are raw bytes too, so a row can hold a double-byte name such as 83
// 5D directly.
struct ReadCase {
    const char* what;
    // A std::string and not a char pointer, because the row for a value cut at NUL has a zero byte
    // inside the image; its literal needs the s suffix to keep the bytes after it.
    std::string file;
    const char* section;
    const char* key;
    // May be null, which must read as an empty string when the key is missing.
    const char* def;
    std::string expected;
};

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

// Each row gets its own scratch directory and store, so no row sees another's file.
TEST_P(ProfileRead, GivesWhatTheOldReaderGave) {
    const ReadCase& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    WriteBytes(path, c.file);
    CProfileStore store(path);
    // Compares bytes, so trail bytes and decoded control characters count exactly. The suite has
    // no name generator and its tests are only numbered, so c.what is what identifies a failed
    // row.
    EXPECT_EQ(store.GetString(c.section, c.key, c.def).bytes(), c.expected) << c.what;
}

// The defaults differ from the expected value wherever a fallback could hide a wrong read. Byte 83
// leads a double-byte character, so the 5D after it does not close the header, and 43 does not
// match 63 as C would match c. A leading FF byte marks a name or value as escaped: a%0D%0Ab then
// reads as a, CR, LF, b, while %41%42 without the mark stays as it is. Those literals are split
// after \xFF because the a that follows would otherwise be taken as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Format, ProfileRead,
    ::testing::Values(
        ReadCase{"plain value", "[Option]\r\nCurTitle=Work\r\n", "Option", "CurTitle", "Default",
                 "Work"},
        ReadCase{"empty value is a value", "[T]\r\nColumn=\r\n", "T", "Column", "2", ""},
        ReadCase{"missing key gives default", "[T]\r\nLine=3\r\n", "T", "Column", "2", "2"},
        ReadCase{"missing section gives default", "[T]\r\nColumn=5\r\n", "U", "Column", "2", "2"},
        ReadCase{"null default is empty", "[T]\r\n", "T", "Column", nullptr, ""},
        ReadCase{"section case folded", "[Default]\r\nColumn=4\r\n", "DEFAULT", "Column", "2", "4"},
        ReadCase{"key case folded", "[Default]\r\ncolumn=4\r\n", "Default", "COLUMN", "2", "4"},
        ReadCase{"blanks around names and value", " \t[ Default \t] \r\n \tColumn \t= \t4 x \t\r\n",
                 "Default", "Column", "2", "4 x"},
        ReadCase{"text after the header's ] ignored", "[Default] ; note\r\nColumn=4\r\n", "Default",
                 "Column", "", "4"},
        ReadCase{"double quotes taken off", "[S]\r\nK=\"  a b  \"\r\n", "S", "K", "", "  a b  "},
        ReadCase{"single quotes taken off", "[S]\r\nK='x'\r\n", "S", "K", "", "x"},
        ReadCase{"only one outer pair", "[S]\r\nK=\"\"x\"\"\r\n", "S", "K", "", "\"x\""},
        ReadCase{"quotes that do not match stay", "[S]\r\nK=\"x'\r\n", "S", "K", "", "\"x'"},
        ReadCase{"a lone quote stays", "[S]\r\nK=\"\r\n", "S", "K", "", "\""},
        ReadCase{"value keeps = and ;", "[S]\r\nK=a=b;c\r\n", "S", "K", "", "a=b;c"},
        ReadCase{"commented key is no key", "[S]\r\n;K=1\r\n", "S", "K", "d", "d"},
        ReadCase{"commented header is no header", "[S]\r\nK=1\r\n;[T]\r\nK=2\r\n", "S", "K", "",
                 "1"},
        ReadCase{"first duplicate key", "[S]\r\nK=1\r\nk=2\r\n", "S", "K", "", "1"},
        ReadCase{"first duplicate section", "[S]\r\nA=1\r\n[s]\r\nA=2\r\nB=3\r\n", "S", "A", "",
                 "1"},
        ReadCase{"keys of a repeated section are not seen", "[S]\r\nA=1\r\n[s]\r\nB=3\r\n", "S",
                 "B", "d", "d"},
        ReadCase{"key belongs to its own section only", "[S]\r\nA=1\r\n[T]\r\n", "T", "A", "d",
                 "d"},
        ReadCase{"key before any section is no key", "A=1\r\n[S]\r\n", "S", "A", "d", "d"},
        ReadCase{"broken header ends the section", "[S]\r\n[T\r\nA=1\r\n", "S", "A", "d", "d"},
        ReadCase{"empty section name", "[]\r\nA=1\r\n", "", "A", "", "1"},
        ReadCase{"LF line ends", "[S]\nA=1\nB=2\n", "S", "B", "", "2"},
        ReadCase{"lone CR line ends", "[S]\rA=1\rB=2\r", "S", "B", "", "2"},
        ReadCase{"no final line break", "[S]\r\nA=1", "S", "A", "", "1"},
        ReadCase{"value ends at NUL", "[S]\r\nA=ab\0cd\r\n"s, "S", "A", "", "ab"},
        ReadCase{"trail byte 0x5D is not the header's end", "[\x83\x5D]\r\nA=1\r\n", "\x83\x5D",
                 "A", "", "1"},
        ReadCase{"trail bytes are not case folded", "[\x83\x43]\r\nA=1\r\n", "\x83\x63", "A", "d",
                 "d"},
        ReadCase{"look-alike of the escape is plain text", "[S]\r\nA=%41%42\r\n", "S", "A", "",
                 "%41%42"},
        ReadCase{"escaped value",
                 "[S]\r\nA=\xFF"
                 "a%0D%0Ab\r\n",
                 "S", "A", "", "a\r\nb"},
        ReadCase{"escaped section name",
                 "[\xFF"
                 "a%5Db]\r\nA=1\r\n",
                 "a]b", "A", "", "1"},
        ReadCase{"escaped key",
                 "[S]\r\n\xFF"
                 "a%3Db=1\r\n",
                 "S", "a=b", "", "1"}));

// GetString stops at 259 bytes and GetStringUncut gives the whole value, both from the same stored
// line.
TEST(ProfileReadLimits, CutsAt259BytesButNotInsideACharacter) {
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    const std::string ascii(300, 'x');
    // 258 ASCII bytes, then a double-byte character across the 259th and 260th byte.
    const std::string split = std::string(258, 'y') + Sjis("あ").bytes() + "z";
    WriteBytes(path, "[S]\r\nA=" + ascii + "\r\nB=" + split + "\r\n");
    CProfileStore store(path);
    EXPECT_EQ(store.GetString("S", "A", "").bytes(), ascii.substr(0, 259));
    EXPECT_EQ(store.GetStringUncut("S", "A", "").bytes(), ascii);
    // The value is 258 + 2 + 1 = 261 bytes. A plain cut at 259 would leave half of the double-byte
    // character, so the result stops one byte earlier.
    EXPECT_EQ(store.GetString("S", "B", "").bytes(), std::string(258, 'y'));
    EXPECT_EQ(store.GetStringUncut("S", "B", "").bytes(), split);
}

// The folder "none" is not made either, so the path lacks both file and directory; reads still
// fall back to the caller's defaults.
TEST(ProfileReadLimits, MissingFileGivesDefaults) {
    ScratchDir dir;
    CProfileStore store(dir.File("none/P.INI"));
    EXPECT_EQ(store.GetString("Option", "CurTitle", "Default"), "Default");
    EXPECT_EQ(store.GetInt("Default", "UnitMode", 1), 1);
    EXPECT_FALSE(store.HasKey("Option", "CurTitle"));
}

struct IntCase {
    const char* stored; // nullptr: no key
    int def;
    // Unsigned 16 bits, so negative numbers wrap: -256 is expected as 65536 - 256 = 65280, and a
    // default of -1 as 65535.
    std::uint16_t expected;
};

class ProfileReadInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(ProfileReadInt, Reads16Bits) {
    const IntCase& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    // A null stored leaves the key out and the default applies; an empty one writes "K=", a key
    // that is present and reads as 0, not as the default 5.
    WriteBytes(path, c.stored ? "[S]\r\nK=" + std::string(c.stored) + "\r\n" : "[S]\r\n");
    CProfileStore store(path);
    EXPECT_EQ(store.GetInt("S", "K", c.def), c.expected) << (c.stored ? c.stored : "(missing)");
}

// Digits count up to the first other character, so 0012abc gives 12 and abc gives 0. Outer quotes
// come off first, but a blank inside them stays and stops the number before its first digit. The
// result keeps the low 16 bits: 65537 gives 1, and 99999999999 leaves 1215752191 modulo 2^32, then
// 59391.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileReadInt,
    ::testing::Values(IntCase{nullptr, 1, 1}, IntCase{nullptr, -1, 65535}, IntCase{"1", 7, 1},
                      IntCase{"-256", 0, 65280}, IntCase{"0012abc", 0, 12}, IntCase{"abc", 5, 0},
                      IntCase{"", 5, 0}, IntCase{"65537", 0, 1}, IntCase{"-32768", 0, 32768},
                      IntCase{"\"42\"", 0, 42},
                      // The old integer read: a minus sign and digits, nothing else.
                      IntCase{"+1", 5, 0}, IntCase{"\" 7\"", 5, 0}, IntCase{"-", 5, 0},
                      IntCase{"--1", 5, 0}, IntCase{"-0", 5, 0},
                      IntCase{"99999999999", 0,
                              static_cast<std::uint16_t>(99999999999ull % 4294967296ull)}));

} // namespace
