// Old files read as the old platform's reader read them: a value is the text after "=" however
// much it looks like a stored form of ours, names are found as they stand, and the names and
// defaults that callers pass are trimmed as the old reader trimmed them.
#include "ProfileTestSupport.h"

#include "platform/profile/ProfileFormat.h"
#include "platform/profile/ProfileImage.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/CodePage.h"

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Checks how old profile files are read and edited, and that texts resembling the escape survive a
// round trip. The two tables drive a store on a scratch file: one compares what a lookup returns,
// the other compares the file's exact bytes after a write and then reads the value back through a
// new store. The escape test works on parsed images alone, without a file. The last test follows
// one section through reads, writes and a read override while its name is passed with different
// blanks. In the tables, names reach the store untrimmed, so the trimming under test is the
// store's own.
struct OldRead {
    const char* what;
    std::string file;
    std::string section;
    std::string key;
    const char* def;
    std::string expected;
};

class ProfileOldFileRead : public ::testing::TestWithParam<OldRead> {};

TEST_P(ProfileOldFileRead, ReadsAsTheOldReaderRead) {
    const OldRead& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    WriteBytes(path, c.file);
    CProfileStore store(path);
    // Both reads must agree, because the expected texts are far shorter than the 259 bytes at
    // which GetString cuts.
    EXPECT_EQ(store.GetString(c.section.c_str(), c.key.c_str(), c.def).bytes(), c.expected)
        << c.what;
    EXPECT_EQ(store.GetStringUncut(c.section.c_str(), c.key.c_str(), c.def).bytes(), c.expected)
        << c.what;
}

// Held as bytes, so that the file's text and the name looked up are the same sequence.
const std::string kSerial = Sjis("シリアル").bytes();

// Percent codes count as an escape only behind a leading 0xFF byte: [%50%5D] is found under that
// very spelling and not as "P]", though 0x50 is 'P' and 0x5D is ']'. Even behind the mark, %zz is
// no hex code, so that text stays whole. Names passed in lose blanks and tabs at both ends. A
// default loses its trailing spaces but keeps leading ones, and a quoted stored value keeps both.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileOldFileRead,
    ::testing::Values(
        OldRead{"serial mark then %20", "[T]\r\n" + kSerial + "=%i%20\r\n", "T", kSerial, "",
                "%i%20"},
        OldRead{"escape shape with brackets", "[T]\r\nk=%5B1%5D\r\n", "T", "k", "", "%5B1%5D"},
        OldRead{"double percent", "[T]\r\nk=%%20\r\n", "T", "k", "", "%%20"},
        OldRead{"escape of a line break", "[T]\r\nk=%a%0D%0Ab\r\n", "T", "k", "", "%a%0D%0Ab"},
        OldRead{"percent look-alike in quotes", "[T]\r\nk=\"%%20\"\r\n", "T", "k", "", "%%20"},
        OldRead{"section in escape shape", "[%50%5D]\r\nk=1\r\n", "%50%5D", "k", "", "1"},
        OldRead{"section in escape shape is not the escaped name", "[%50%5D]\r\nk=1\r\n", "P]", "k",
                "d", "d"},
        OldRead{"key in escape shape", "[T]\r\n%a%3Db=1\r\n", "T", "%a%3Db", "", "1"},
        OldRead{"key in escape shape is not the escaped name", "[T]\r\n%a%3Db=1\r\n", "T", "a=b",
                "d", "d"},
        OldRead{"section asked for with blanks", "[Foo]\r\nk=1\r\n", " Foo", "k", "", "1"},
        OldRead{"section asked for with tab and blanks", "[Foo]\r\nk=1\r\n", "\tFoo  ", "k", "",
                "1"},
        OldRead{"key asked for with blanks", "[T]\r\n1=one\r\n", "T", "1   ", "", "one"},
        OldRead{"key asked for with leading blanks", "[T]\r\n1=one\r\n", "T", "  1", "", "one"},
        OldRead{"blank-only section is the empty name", "[]\r\nk=e\r\n", "  ", "k", "", "e"},
        OldRead{"default loses trailing spaces", "[T]\r\n", "T", "k", "abc   ", "abc"},
        OldRead{"default keeps leading spaces", "[T]\r\n", "T", "k", "  abc", "  abc"},
        OldRead{"default of spaces only", "", "T", "k", "   ", ""},
        OldRead{"a stored value keeps what the default loses", "[T]\r\nk=\"a  \"\r\n", "T", "k",
                "d  ", "a  "},
        OldRead{"a 0xFF text that is not our escape reads as it stands", "[T]\r\nk=\xFF%zz\r\n",
                "T", "k", "", "\xFF%zz"}));

// Writes into an old file: names that callers pass with blanks meet the file's own names, and
// texts in the escape's old shape are stored as they stand.
struct OldWrite {
    const char* what;
    std::string file;
    std::string section;
    std::string key;
    std::string value;
    // The whole file after the write, so a change to any other byte fails the test too.
    std::string expected;
};

class ProfileOldFileWrite : public ::testing::TestWithParam<OldWrite> {};

TEST_P(ProfileOldFileWrite, MeetsTheOldNamesAndStoresPlainText) {
    const OldWrite& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    // An empty text means that no file is made at all, and the write has to create it along with
    // the section header.
    if (!c.file.empty())
        WriteBytes(path, c.file);
    CProfileStore store(path);
    ASSERT_TRUE(store.WriteString(c.section.c_str(), c.key.c_str(), c.value.c_str())) << c.what;
    EXPECT_EQ(ReadBytes(path), c.expected) << c.what;
    CProfileStore fresh(path);
    // The names go in as the caller gave them, blanks included, so the lookup has to trim them
    // just as the write did.
    EXPECT_EQ(fresh.GetString(c.section.c_str(), c.key.c_str(), "").bytes(), c.value) << c.what;
}

// When a name is met, its line is edited where it stands and the file's spelling is kept: " Foo"
// changes the key under [Foo] and adds no second section. New names are stored trimmed, so "
// New\t" becomes [New]. The value that begins with 0xFF is stored in quotes, which keeps the mark
// from being the first byte after "=".
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileOldFileWrite,
    ::testing::Values(OldWrite{"section with a leading blank", "[Foo]\r\nk=1\r\n", " Foo", "k", "2",
                               "[Foo]\r\nk=2\r\n"},
                      OldWrite{"key with trailing blanks", "[T]\r\n1=a\r\n", "T", "1   ", "b",
                               "[T]\r\n1=b\r\n"},
                      OldWrite{"new section and key without their blanks", "[T]\r\n", " New\t",
                               " K ", "v", "[T]\r\n[New]\r\nK=v\r\n"},
                      OldWrite{"serial text in escape shape", "", "T", kSerial, "%i%20",
                               "[T]\r\n" + kSerial + "=%i%20\r\n"},
                      OldWrite{"value %5B1%5D", "", "T", "k", "%5B1%5D", "[T]\r\nk=%5B1%5D\r\n"},
                      OldWrite{"value %%20", "", "T", "k", "%%20", "[T]\r\nk=%%20\r\n"},
                      OldWrite{"section %50%5D", "", "%50%5D", "k", "v", "[%50%5D]\r\nk=v\r\n"},
                      OldWrite{"old section %50%5D is met", "[%50%5D]\r\nk=1\r\n", "%50%5D", "k",
                               "2", "[%50%5D]\r\nk=2\r\n"},
                      OldWrite{"a text starting with 0xFF is escaped", "", "T", "k",
                               "\xFF"
                               "a",
                               "[T]\r\nk=\"\xFF"
                               "a\"\r\n"}));

// Texts that start with the escape's mark, or look like an escape after it, read back exactly.
TEST(ProfileOldFileEscape, MarkedTextsReadBackExactly) {
    // Some literals are split after \xFF because a hex escape takes in every hex digit that
    // follows; "\xFFa" would be read as one oversized code rather than a byte and a letter.
    for (const std::string& text : {"\xFF"s, "\xFF\xFF"s,
                                    "\xFF"
                                    "a"s,
                                    "\xFF%41"s,
                                    "\xFF"
                                    "a\nb"s,
                                    "a\xFF\nb"s, " \xFF "s, "\"\xFF\""s}) {
        SCOPED_TRACE(::testing::PrintToString(text));
        // The same text is tried as section, key and value in turn, each time starting from the
        // empty image, so a failure points to one role.
        profile::ProfileImage empty;
        profile::ProfileImage asSection(empty.WithValue(text, "K", "v"));
        ASSERT_NE(asSection.Find(text, "K"), nullptr) << asSection.Bytes();
        profile::ProfileImage asKey(empty.WithValue("S", text, "v"));
        ASSERT_NE(asKey.Find("S", text), nullptr) << asKey.Bytes();
        profile::ProfileImage asValue(empty.WithValue("S", "K", text));
        // Find gives a null pointer for a missing key, so this has to stop the test before the
        // result is dereferenced.
        ASSERT_NE(asValue.Find("S", "K"), nullptr);
        EXPECT_EQ(*asValue.Find("S", "K"), text) << asValue.Bytes();
    }
}

// A title named " Foo" in the title list is the design [Foo], and writing it keeps one section.
TEST(ProfileOldFileNames, BlankedTitleKeepsOneSection) {
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    WriteBytes(path, "[Foo]\r\nColumn=4\r\n");
    CProfileStore store(path);
    EXPECT_EQ(store.GetString(" Foo", "Column", "2"), "4");
    // The section exists but the key does not, so the line is added at the end of [Foo]; a name
    // compared with its blank would start a second section instead.
    ASSERT_TRUE(store.WriteString(" Foo", "Line", "5"));
    // Here the blank trails instead of leading, and the existing line changes in place: Column=6
    // stays ahead of Line=5.
    ASSERT_TRUE(store.WriteString("Foo ", "Column", "6"));
    EXPECT_EQ(ReadBytes(path), "[Foo]\r\nColumn=6\r\nLine=5\r\n");
    // The override is set under names with blanks and read under plain ones, so both must come
    // down to the same key. It wins over the 6 stored in the file.
    store.SetReadOverride(" Foo", "Column ", "9");
    EXPECT_EQ(store.GetString("Foo", "Column", ""), "9");
}

} // namespace
