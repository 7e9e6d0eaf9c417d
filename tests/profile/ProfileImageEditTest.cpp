// A changed value applied to the parsed image in place (ReplaceValue) gives exactly the image that
// parsing the changed file gives: the same bytes, the same value for every name, and the same
// place for a key added afterwards, whether or not a section's keys were indexed before the edit.
#include "platform/profile/ProfileImage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using profile::ProfileImage;

struct Name {
    std::string section, key;
};

struct EditCase {
    const char* name;
    std::string bytes;
    std::vector<Name> names; // every section/key pair the file holds (and a few it does not)
};

// Odd names, made the way the store makes them.
std::string OddNames() {
    ProfileImage image;
    image.Assign("[Plain]\r\nA=1\r\n");
    image.Assign(image.WithValue("S]x", "K=y", "line\nbreak"));
    image.Assign(image.WithValue("S]x", "Z", "\"quoted\""));
    image.Assign(image.WithValue("Plain", "B", "after"));
    return image.Bytes();
}

const std::vector<EditCase>& Cases() {
    static const std::vector<EditCase> cases = {
        {"TwoSections",
         "[S]\r\nA=1\r\nB=two\r\n\r\n; note\r\n[T]\r\nA=x\r\n",
         {{"S", "A"}, {"S", "B"}, {"T", "A"}, {"t", "a"}, {"S", "none"}}},
        {"QuotedAndSpacedValues",
         "[S]\r\nA=\"q\"\r\nB= spaced \r\nC=\r\n",
         {{"S", "A"}, {"S", "B"}, {"S", "C"}}},
        {"LastLineWithoutBreak", "[S]\r\nA=1\r\n[T]\r\nB=2", {{"S", "A"}, {"T", "B"}}},
        {"RepeatedSectionAndLfLines",
         "[S]\nA=1\n[S]\nA=2\nB=3\n[U]\nC=4\n",
         {{"S", "A"}, {"S", "B"}, {"U", "C"}}},
        {"BrokenHeaderEndsASection",
         "[S]\r\nA=1\r\n[broken\r\nB=2\r\n[T]\r\nC=3\r\n[S]\r\nD=4\r\n",
         {{"S", "A"}, {"S", "B"}, {"T", "C"}, {"S", "D"}}},
        {"EscapedNames",
         OddNames(),
         {{"Plain", "A"}, {"Plain", "B"}, {"S]x", "K=y"}, {"S]x", "Z"}}},
    };
    return cases;
}

const char* const kValues[] = {"",           "x",    "a much longer value than before",
                               "\"quoted\"", "a\nb", "\x83\x7C\x83\x58\x83\x5E\x81\x5B",
                               " spaced "};

TEST(ProfileImageEdit, ReplaceValueIsTheSameAsParsingTheChangedFile) {
    for (const EditCase& c : Cases()) {
        for (const Name& edited : c.names) {
            // Keys are indexed per section when first looked up: sections looked up before the
            // edit and sections looked up only after it must both be right.
            for (const bool readAllFirst : {false, true})
                for (const char* value : kValues) {
                    SCOPED_TRACE(std::string(c.name) + ": " + edited.section + "/" + edited.key +
                                 " = \"" + value + "\"" + (readAllFirst ? ", all read first" : ""));
                    ProfileImage inPlace(c.bytes);
                    if (readAllFirst)
                        for (const Name& n : c.names)
                            (void)inPlace.Find(n.section, n.key);
                    const bool existed = inPlace.Find(edited.section, edited.key) != nullptr;
                    const std::string expectedBytes =
                        inPlace.WithValue(edited.section, edited.key, value);
                    ASSERT_EQ(inPlace.ReplaceValue(edited.section, edited.key, value), existed);
                    if (!existed) {
                        EXPECT_EQ(inPlace.Bytes(), c.bytes) << "a missing key changes nothing";
                        continue;
                    }
                    const ProfileImage parsed(expectedBytes);
                    EXPECT_EQ(inPlace.Bytes(), parsed.Bytes());
                    for (const Name& n : c.names) {
                        const std::string_view* a = inPlace.Find(n.section, n.key);
                        const std::string_view* b = parsed.Find(n.section, n.key);
                        ASSERT_EQ(a != nullptr, b != nullptr) << n.section << "/" << n.key;
                        if (a) {
                            EXPECT_EQ(*a, *b) << n.section << "/" << n.key;
                        }
                        EXPECT_EQ(inPlace.Holds(n.section, n.key, value),
                                  parsed.Holds(n.section, n.key, value));
                    }
                    EXPECT_TRUE(inPlace.Holds(edited.section, edited.key, value));
                    // Keys and sections added afterwards go where they go in the parsed file.
                    for (const Name& n : c.names)
                        EXPECT_EQ(inPlace.WithValue(n.section, "New", "v"),
                                  parsed.WithValue(n.section, "New", "v"));
                    EXPECT_EQ(inPlace.WithValue("Fresh", "K", "v"),
                              parsed.WithValue("Fresh", "K", "v"));
                }
        }
    }
}

// Many edits in a row, each checked against a parse of the file it made.
TEST(ProfileImageEdit, ManyEditsInARowStayTheSameAsParsing) {
    ProfileImage image(Cases()[0].bytes);
    for (int i = 0; i < 200; ++i) {
        const std::string value(static_cast<std::size_t>((i * 7) % 23),
                                static_cast<char>('a' + i % 26));
        const Name& n = Cases()[0].names[static_cast<std::size_t>(i % 3)];
        ASSERT_TRUE(image.ReplaceValue(n.section, n.key, value));
        const ProfileImage parsed(image.Bytes());
        for (int j = 0; j < 3; ++j) {
            const Name& m = Cases()[0].names[static_cast<std::size_t>(j)];
            ASSERT_NE(image.Find(m.section, m.key), nullptr);
            ASSERT_EQ(*image.Find(m.section, m.key), *parsed.Find(m.section, m.key)) << i;
        }
    }
}

} // namespace
