// Stored forms: every section name, key and value reads back exactly as written, and writing one
// never makes the file hold a section or key that nobody wrote.
#include "ProfileTestSupport.h"

#include "platform/profile/ProfileFormat.h"
#include "platform/profile/ProfileImage.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/CodePage.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using profile::ProfileImage;

// Only LF bytes count: "\r\n" is one line, a lone "\r" is none, and a last line without a break is
// left out. "[S]\r\nK=v\r\n" gives 2.
int LineCount(const std::string& bytes) {
    return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// Writes text in the given place of an empty file and checks it reads back, in a file of exactly
// one header and one key line.
void ExpectRoundTrip(const std::string& text) {
    // PrintToString quotes the text and escapes control bytes, so a failing text made of blanks or
    // breaks can still be told apart in the log.
    SCOPED_TRACE(::testing::PrintToString(text));
    {
        ProfileImage empty;
        // WithValue gives the bytes of a whole file, and a second image is built from them, so the
        // lookups below test the parser on the written form and not only the writer.
        ProfileImage written(empty.WithValue(text, "K", "v"));
        // A failed ASSERT leaves this helper only, not the test that called it. It also guards the
        // dereference on the next line.
        ASSERT_NE(written.Find(text, "K"), nullptr) << written.Bytes();
        EXPECT_EQ(*written.Find(text, "K"), "v");
        // One header and one key line make 2. A line feed from the text that reached the file
        // unescaped would make 3.
        EXPECT_EQ(LineCount(written.Bytes()), 2) << written.Bytes();
    }
    {
        ProfileImage empty;
        ProfileImage written(empty.WithValue("S", text, "v"));
        ASSERT_NE(written.Find("S", text), nullptr) << written.Bytes();
        EXPECT_EQ(LineCount(written.Bytes()), 2) << written.Bytes();
    }
    {
        ProfileImage empty;
        ProfileImage written(empty.WithValue("S", "K", text));
        ASSERT_NE(written.Find("S", "K"), nullptr) << written.Bytes();
        // The whole view is compared, length included, so a lost outer blank, as in "trail ", or a
        // stripped pair of quotes, as in "\"q\"", fails here.
        EXPECT_EQ(*written.Find("S", "K"), text) << written.Bytes();
        EXPECT_EQ(LineCount(written.Bytes()), 2) << written.Bytes();
    }
}

TEST(ProfileEscape, OddTextsReadBackExactly) {
    // Besides the empty text, the groups are brackets, line breaks, outer blanks, percent signs
    // that look like escapes, quotes, and bytes of two-byte characters. In Shift-JIS ゾ is 83 5D,
    // and 5D is also "]", so a byte-wise search for the bracket can hit the middle of a character.
    const std::vector<std::string> texts = {"",
                                            "a]b",
                                            "]",
                                            "[]",
                                            "a\nb",
                                            "a\rb",
                                            "\r\n",
                                            "\n",
                                            " lead",
                                            "trail ",
                                            "\t",
                                            " ",
                                            "  ",
                                            "%",
                                            "%%",
                                            "%25",
                                            "%%25",
                                            "%50%5D",
                                            "%%5D",
                                            "%a%0Ab",
                                            "%%a%0Ab",
                                            "%%2550%255D",
                                            "[x",
                                            ";x",
                                            "=",
                                            "a=b",
                                            "=b",
                                            "\"q\"",
                                            "'q'",
                                            " \"q\" ",
                                            "\"",
                                            "'",
                                            "\"'",
                                            "\x83",
                                            "abc\x83",
                                            "\x83]",
                                            "]\x83",
                                            "\xFF\xFE\x80",
                                            "%20",
                                            "%%20x%20",
                                            Sjis("ゾ").bytes(),
                                            Sjis("表示]").bytes(),
                                            Sjis("タイトル1xpos").bytes(),
                                            std::string(300, ']'),
                                            std::string(1000, '%') + "\n"};
    for (const std::string& text : texts)
        ExpectRoundTrip(text);
}

// Random texts over the bytes that matter to the format (seeded, so a failure repeats).
TEST(ProfileEscape, RandomTextsReadBackExactly) {
    // "%" with 0, 5, A, a and D can form look-alikes such as "%5D" or "%0A". \x5D is "]" again, so
    // that byte is drawn twice as often as the others.
    const std::string alphabet = "%]=[;\"' \t\r\nAa0D5F\x83\x5D\x81\xFC";
    std::mt19937 random(20261220);
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        // Lengths run from 0 to 7, so the empty text comes up as well. Plain % on mt19937 gives
        // the same texts with every standard library, which a distribution object would not
        // promise.
        const int length = static_cast<int>(random() % 8);
        for (int i = 0; i < length; ++i) {
            text += alphabet[random() % alphabet.size()];
        }
        ExpectRoundTrip(text);
        // This sees failures recorded inside the helper, which cannot end this test by itself, and
        // stops at the first bad text instead of logging thousands.
        if (HasFailure())
            return;
    }
}

// "50]" must be escaped; "%50%5D" is plain text, as an old file holds it. The two stay distinct
// sections, keys and values.
TEST(ProfileEscape, LookAlikeOfTheEscapeStaysItself) {
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    CProfileStore store(path);
    ASSERT_TRUE(store.WriteString("50]", "K", "bracket"));
    ASSERT_TRUE(store.WriteString("%50%5D", "K", "look-alike"));
    ASSERT_TRUE(store.WriteString("S", "50]", "%50%5D"));
    ASSERT_TRUE(store.WriteString("S", "%50%5D", "50]"));
    ASSERT_TRUE(store.WriteString("S", "50%5D", "plain"));
    // The section "50]" is stored as byte FF followed by "50%5D", while "%50%5D" stands as it is,
    // without that byte. As keys and values both go in unescaped, since "]" ends only a header.
    // The literal is split after \xFF because a hex escape would otherwise swallow the digits
    // "50".
    EXPECT_EQ(ReadBytes(path), "[\xFF"
                               "50%5D]\r\nK=bracket\r\n"
                               "[%50%5D]\r\nK=look-alike\r\n"
                               "[S]\r\n50]=%50%5D\r\n%50%5D=50]\r\n50%5D=plain\r\n");
    // A second store on the same path, so the answers do not rest on what the first object holds
    // in memory.
    CProfileStore fresh(path);
    EXPECT_EQ(fresh.GetString("50]", "K", ""), "bracket");
    EXPECT_EQ(fresh.GetString("%50%5D", "K", ""), "look-alike");
    EXPECT_EQ(fresh.GetString("S", "50]", ""), "%50%5D");
    EXPECT_EQ(fresh.GetString("S", "%50%5D", ""), "50]");
    EXPECT_EQ(fresh.GetString("S", "50%5D", ""), "plain");
}

// A name with "]" or "=" never leaves a section or key of a shorter name behind.
TEST(ProfileEscape, WritingAnOddNameAddsNoOtherName) {
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    CProfileStore store(path);
    // Put in raw, these three texts would make five lines: [Work], [Option], CurTitle=x,
    // CurTitle=v and CurTitle=Evil. The line count of 2 at the end rules that out.
    ASSERT_TRUE(
        store.WriteString("Work]\r\n[Option", "CurTitle=x\r\nCurTitle", "v\r\nCurTitle=Evil"));
    CProfileStore fresh(path);
    EXPECT_FALSE(fresh.HasKey("Work", "CurTitle"));
    EXPECT_FALSE(fresh.HasKey("Option", "CurTitle"));
    EXPECT_FALSE(fresh.HasKey("Work]", "CurTitle"));
    EXPECT_EQ(fresh.GetString("Work]\r\n[Option", "CurTitle=x\r\nCurTitle", ""),
              "v\r\nCurTitle=Evil");
    EXPECT_EQ(LineCount(ReadBytes(path)), 2);
}

} // namespace

namespace {

// Random small files over the bytes that matter: a write reads back, and every other name
// reads as it did before, whatever the file held.
TEST(ProfileEscape, RandomFilesChangeOnlyTheKeyWritten) {
    // The "0" has a literal of its own because \x5D0 would be read as one escape. The letters A, S
    // and K let some random files hold the names looked up below.
    const std::string alphabet = "[]=; \t\r\n\"'%AaSK\x83\x5D"
                                 "0";
    // "S" and "s" differ only in case and so name the same section; "a]" cannot stand raw in a
    // header.
    const std::vector<std::string> sections = {"S", "s", "A", "", "a]"};
    const std::vector<std::string> keys = {"K", "k", "A", "", "=", "[K"};
    std::mt19937 random(7);
    for (int n = 0; n < 3000; ++n) {
        std::string file;
        const int length = static_cast<int>(random() % 48);
        for (int i = 0; i < length; ++i)
            file += alphabet[random() % alphabet.size()];
        std::string value;
        for (int i = static_cast<int>(random() % 5); i > 0; --i)
            value += alphabet[random() % alphabet.size()];
        const std::string& section = sections[random() % sections.size()];
        const std::string& key = keys[random() % keys.size()];
        SCOPED_TRACE(::testing::PrintToString(file) + " <- [" + section + "] " + key + "=" +
                     ::testing::PrintToString(value));

        // The old image is kept beside the new one: its lookups below supply the values that must
        // not have changed.
        ProfileImage before(file);
        ProfileImage after(before.WithValue(section, key, value));
        ASSERT_NE(after.Find(section, key), nullptr);
        EXPECT_EQ(*after.Find(section, key), value);
        for (const std::string& s : sections)
            for (const std::string& k : keys) {
                // Case variants of the written name are left out, as they change with it. Writing
                // s/k skips four of the 30 pairs (S/K, S/k, s/K, s/k); writing ""/"=" skips one.
                if (profile::EqualNoCase(s, section) && profile::EqualNoCase(k, key))
                    continue;
                const std::string_view* was = before.Find(s, k);
                const std::string_view* is = after.Find(s, k);
                // Presence must match in both directions: a name that vanished fails just like one
                // that appeared. After this, a non-null was means is can be dereferenced too.
                ASSERT_EQ(was == nullptr, is == nullptr) << "[" << s << "] " << k;
                if (was) {
                    EXPECT_EQ(*was, *is) << "[" << s << "] " << k;
                }
            }
        // At most a header, a key line and the break that the last line lacked.
        EXPECT_LE(LineCount(after.Bytes()), LineCount(file) + 3);
        // EXPECT failures do not end the test, so the loop stops here with the trace of a single
        // file.
        if (HasFailure())
            return;
    }
}

} // namespace
