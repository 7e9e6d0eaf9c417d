// Writes: the exact bytes the file holds afterwards. A changed value keeps its line, a new key
// goes after the last key line of its section, a new section at the end; nothing else moves.
#include "ProfileTestSupport.h"

#include "platform/profile/ProfileStore.h"
#include "platform/text/CodePage.h"

#include <string>

#include <sys/stat.h>

using namespace std::string_literals;

namespace {

// One write and the exact file around it. The two file images are std::string because one case
// holds a NUL byte, which would end a C string early.
struct WriteCase {
    const char* what;
    std::string before; // nullptr-like: "" and missing file are both tested via `exists`
    // False means the file is never created and `before` is ignored; true with an empty `before`
    // gives a file of zero bytes.
    bool exists;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

// Checks each write in three places: the bytes on disk, the image of the store that wrote, and a
// second store that has to parse the file. The last one proves that quotes and escapes added for
// the file are taken off again when reading.
TEST_P(ProfileWrite, ChangesOnlyWhatItMust) {
    const WriteCase& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    if (c.exists)
        WriteBytes(path, c.before);
    CProfileStore store(path);
    ASSERT_TRUE(store.WriteString(c.section, c.key, c.value)) << c.what;
    EXPECT_EQ(ReadBytes(path), c.after) << c.what;
    // The image and a fresh reader both see the value written.
    EXPECT_EQ(store.GetStringUncut(c.section, c.key, "<none>").bytes(), c.value) << c.what;
    CProfileStore fresh(path);
    EXPECT_EQ(fresh.GetStringUncut(c.section, c.key, "<none>").bytes(), c.value) << c.what;
}

// Some cases hang on a detail. A key found only in a repeated section is still written to the
// first, where the read back finds it. Added lines end in CR LF even after a lone CR. Quotes are
// added when the value has blanks at its ends or a matching outer pair, so 'a' gets a pair but a
// single quote does not. An escaped name or value starts with the byte FF and has the offending
// byte as % and two hex digits: a line feed, 0x0A, becomes %0A. Literals are split after \xFF
// where the next letter would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Edits, ProfileWrite,
    ::testing::Values(
        WriteCase{"creates the file", "", false, "Option", "CurTitle", "Work",
                  "[Option]\r\nCurTitle=Work\r\n"},
        WriteCase{"empty file", "", true, "S", "K", "", "[S]\r\nK=\r\n"},
        WriteCase{"changed value keeps line, spelling and blanks",
                  "[s]\r\n  cURtitle = old  \r\nX=1\r\n", true, "S", "CurTitle", "new",
                  "[s]\r\n  cURtitle = new  \r\nX=1\r\n"},
        WriteCase{"changed value of an LF file keeps LF", "[S]\nK=1\nL=2\n", true, "S", "K", "22",
                  "[S]\nK=22\nL=2\n"},
        WriteCase{"quoted value replaced whole", "[S]\r\nK=\"a\"\r\n", true, "S", "K", "b",
                  "[S]\r\nK=b\r\n"},
        WriteCase{"empty value gets one", "[S]\r\nK=\r\n", true, "S", "K", "v", "[S]\r\nK=v\r\n"},
        WriteCase{"first of duplicate keys", "[S]\r\nK=1\r\nK=2\r\n", true, "S", "K", "3",
                  "[S]\r\nK=3\r\nK=2\r\n"},
        WriteCase{"first of duplicate sections", "[S]\r\nA=1\r\n[T]\r\n[S]\r\nB=1\r\n", true, "S",
                  "B", "2", "[S]\r\nA=1\r\nB=2\r\n[T]\r\n[S]\r\nB=1\r\n"},
        WriteCase{"new key after the last key, before trailing blank and comment lines",
                  "[S]\r\nA=1\r\nnoise\r\nB=2\r\n\r\n; about T\r\n[T]\r\nC=3\r\n", true, "S", "N",
                  "v", "[S]\r\nA=1\r\nnoise\r\nB=2\r\nN=v\r\n\r\n; about T\r\n[T]\r\nC=3\r\n"},
        WriteCase{"new key in a section without keys", "[S]\r\n; c\r\n[T]\r\n", true, "S", "K", "v",
                  "[S]\r\nK=v\r\n; c\r\n[T]\r\n"},
        WriteCase{"new key after a last line without break", "[S]\r\nA=1", true, "S", "B", "2",
                  "[S]\r\nA=1\r\nB=2\r\n"},
        WriteCase{"new section at the end", "; top\r\n[S]\r\nA=1\r\n\r\n", true, "T", "K", "v",
                  "; top\r\n[S]\r\nA=1\r\n\r\n[T]\r\nK=v\r\n"},
        WriteCase{"new section after a last line without break", "[S]\r\nA=1", true, "T", "K", "v",
                  "[S]\r\nA=1\r\n[T]\r\nK=v\r\n"},
        WriteCase{"new section after a lone CR", "[S]\rA=1\r", true, "T", "K", "v",
                  "[S]\rA=1\r[T]\r\nK=v\r\n"},
        WriteCase{"empty section name", "", false, "", "K", "v", "[]\r\nK=v\r\n"},
        WriteCase{"other bytes kept: NUL, invalid code page 932, junk lines",
                  "\xFF\xFE junk\r\n[S]\r\nA=\x81\0\x80\r\n???\r\n"s, true, "S", "B", "2",
                  "\xFF\xFE junk\r\n[S]\r\nA=\x81\0\x80\r\nB=2\r\n???\r\n"s},
        WriteCase{"key in a repeated section is written to the first", "[S]\r\n[S]\r\nK=1\r\n",
                  true, "S", "K", "2", "[S]\r\nK=2\r\n[S]\r\nK=1\r\n"},
        WriteCase{"mend: blanks at the ends", "", false, "S", "K", " a ", "[S]\r\nK=\" a \"\r\n"},
        WriteCase{"mend: outer quotes", "", false, "S", "K", "'a'", "[S]\r\nK=\"'a'\"\r\n"},
        WriteCase{"mend: a quoted value", "", false, "S", "K", "\"a\"", "[S]\r\nK=\"\"a\"\"\r\n"},
        WriteCase{"no mend for inner quotes", "", false, "S", "K", "a\"b'", "[S]\r\nK=a\"b'\r\n"},
        WriteCase{"no mend for one quote", "", false, "S", "K", "\"", "[S]\r\nK=\"\r\n"},
        WriteCase{"value with a line break is escaped", "", false, "S", "K", "a\nb",
                  "[S]\r\nK=\xFF"
                  "a%0Ab\r\n"},
        WriteCase{"section with ] is escaped", "", false, "a]b", "K", "v",
                  "[\xFF"
                  "a%5Db]\r\nK=v\r\n"},
        WriteCase{"key with = is escaped", "", false, "S", "a=b", "v",
                  "[S]\r\n\xFF"
                  "a%3Db=v\r\n"},
        WriteCase{"key starting with [ is escaped", "", false, "S", "[k", "v",
                  "[S]\r\n\xFF%5Bk=v\r\n"},
        WriteCase{"key starting with ; is escaped", "", false, "S", ";k", "v",
                  "[S]\r\n\xFF%3Bk=v\r\n"},
        WriteCase{"blanks at the ends of names are dropped", "", false, " T ", "\tK ", "v",
                  "[T]\r\nK=v\r\n"},
        WriteCase{"plain names with % stay plain", "", false, "100%", "%i", "%i",
                  "[100%]\r\n%i=%i\r\n"},
        WriteCase{"section with [ and = stays plain", "", false, "a[b=c", "K", "v",
                  "[a[b=c]\r\nK=v\r\n"}));

TEST(ProfileWriteInt, FormatsThe16BitValue) {
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    CProfileStore store(path);
    ASSERT_TRUE(store.WriteInt("Default", "UnitMode", 1));
    ASSERT_TRUE(store.WriteInt("Default", "Line1Col", -256));
    // 65535 + 3 is 65538, or 65536 + 2, so the low 16 bits kept are 2.
    ASSERT_TRUE(store.WriteInt("Default", "Wrapped", 65535 + 3));
    EXPECT_EQ(ReadBytes(path), "[Default]\r\nUnitMode=1\r\nLine1Col=-256\r\nWrapped=2\r\n");
    EXPECT_EQ(store.GetInt("Default", "UnitMode", 0), 1);
    // The file holds the signed text -256, but GetInt gives the same 16 bits unsigned: 65536 - 256
    // = 65280.
    EXPECT_EQ(store.GetInt("Default", "Line1Col", 0), 65280);
}

TEST(ProfileWriteCase, TitleNamesShareSectionsWithoutRegardToCase) {
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    CProfileStore store(path);
    ASSERT_TRUE(store.WriteString("Default", "Column", "4"));
    ASSERT_TRUE(store.WriteString("default", "Line", "5"));
    // Section and key both match without regard to case, so this changes the 4 to 6 in place and
    // the first spelling, Column, stays.
    ASSERT_TRUE(store.WriteString("DEFAULT", "column", "6"));
    EXPECT_EQ(ReadBytes(path), "[Default]\r\nColumn=6\r\nLine=5\r\n");
    // A title named like a fixed section shares it; their keys differ, so nothing is overwritten.
    ASSERT_TRUE(store.WriteString("Option", "CurTitle", "option"));
    ASSERT_TRUE(store.WriteString("option", "Column", "3"));
    EXPECT_EQ(ReadBytes(path),
              "[Default]\r\nColumn=6\r\nLine=5\r\n[Option]\r\nCurTitle=option\r\nColumn=3\r\n");
    // Japanese names: the trail byte of a double-byte character is never folded.
    const CString i = Sjis("イ"), small = "\x83\x63";
    // In code page 932 this section name is the bytes 83 43 and the other is 83 63. Alone, 43 and
    // 63 are the letters C and c, so folding byte by byte would make both names one section and
    // the second write would replace the 10. The Latin letters after the Japanese ones in the keys
    // are still folded, as the reads below show.
    ASSERT_TRUE(store.WriteString(i, Sjis("タイトル1xpos"), "10"));
    ASSERT_TRUE(store.WriteString(small, Sjis("タイトル1XPOS"), "20"));
    EXPECT_EQ(store.GetString(i, Sjis("タイトル1XPOS"), ""), "10");
    EXPECT_EQ(store.GetString(small, Sjis("タイトル1xpos"), ""), "20");
}

TEST(ProfileWriteUnchanged, SameValueLeavesTheFileAlone) {
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    // LF breaks and blanks around the equals sign make a file that would show it if the line were
    // written out afresh.
    WriteBytes(path, "[S]\nK = v\n");
    CProfileStore store(path);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    // Names in the other case still find the stored value, so this counts as unchanged and
    // succeeds without a write.
    ASSERT_TRUE(store.WriteString("s", "k", "v"));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // A new file renamed over the old one would have another inode number, even with the same
    // bytes in it.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadBytes(path), "[S]\nK = v\n");
}

} // namespace
