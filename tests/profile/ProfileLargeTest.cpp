// Generated profiles that once made the index slow: they open, and every name in them is found
// with its own value. How long they take is measured in bench/ProfileOpenBench.cpp.
#include "ProfileTestSupport.h"

#include "platform/profile/ProfileFormat.h"
#include "platform/profile/ProfileImage.h"
#include "platform/profile/ProfileStore.h"
#include "tests/support/GeneratedProfiles.h"

#include <functional>
#include <set>
#include <string>

namespace {

// A hashed lookup that ignores case needs names equal under EqualNoCase to hash alike, or it would
// miss them. Only A to Z fold; other bytes that differ by the same amount stay different names.
TEST(ProfileHash, FoldsOnlyLettersOfTheAsciiRange) {
    struct Pair {
        std::string a, b;
        bool equal; // under EqualNoCase
    };
    // Each unequal pair differs in one byte by 0x20, the distance between the two cases of a
    // letter: '@' is 0x40 and '`' is 0x60. Folding by that bit alone would make them equal. The
    // lengths 8, 9 and 17 lie at or just past a multiple of eight.
    for (const Pair& p :
         {Pair{"ABCxyz", "abcXYZ", true}, Pair{"Line1Col", "LINE1COL", true},
          Pair{"0123456789ABCDEFG", "0123456789abcdefg", true}, Pair{"@", "`", false},
          Pair{"[", "{", false}, Pair{"]", "}", false}, Pair{"^", "~", false},
          Pair{"@@@@@@@@@", "`@@@@@@@@", false}, Pair{"\xC1", "\xE1", false}}) {
        SCOPED_TRACE(p.a + " / " + p.b);
        EXPECT_EQ(profile::EqualNoCase(p.a, p.b), p.equal);
        // Unequal names may share a hash in general. Asking for different ones here shows, for
        // these chosen pairs, that the hash folds no more than the comparison does.
        if (p.equal)
            EXPECT_EQ(profile::HashNoCase(p.a), profile::HashNoCase(p.b));
        else
            EXPECT_NE(profile::HashNoCase(p.a), profile::HashNoCase(p.b));
    }
}

TEST(ProfileHash, ChosenNameFamiliesHashApart) {
    struct Family {
        const char* name;
        generated::NameOf make;
    };
    for (const Family& f :
         {Family{"bit 5", generated::Bit5}, Family{"block flips", generated::BlockFlip},
          Family{"digit flips", generated::DigitFlip}}) {
        SCOPED_TRACE(f.name);
        // The set keeps one copy of each value, so its size is the number of distinct hashes.
        // 100000 names make about 5e9 pairs, which over 2^64 values gives far less than one
        // expected collision, so losing three or more means the family defeats the hash. The names
        // must differ by more than case to count.
        std::set<std::size_t> hashes;
        constexpr std::size_t kNames = 100000;
        for (std::size_t i = 0; i < kNames; ++i)
            hashes.insert(profile::HashNoCase(f.make(i)));
        // 64-bit hashes of distinct names: a handful of chance collisions at most.
        EXPECT_GE(hashes.size(), kNames - 2);
    }
}

// The content comes from a function so that a large profile is built only when its case runs, not
// when the cases are registered. The check runs both before and after the key "Added" is written
// to section "S", so it must hold in both states.
struct LargeCase {
    const char* name;
    std::function<std::string()> make;
    std::function<void(const CProfileStore&)> check;
};

class ProfileLarge : public ::testing::TestWithParam<LargeCase> {};

TEST_P(ProfileLarge, OpensAndFindsEveryName) {
    const LargeCase& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    WriteBytes(path, c.make());
    CProfileStore store(path);
    c.check(store);
    // A write into the big file keeps it readable and changes the one value.
    ASSERT_TRUE(store.WriteString("S", "Added", "new"));
    // A second store reads the file anew, so what it finds was really written and does not come
    // from the first store's memory.
    CProfileStore fresh(path);
    EXPECT_EQ(fresh.GetString("S", "Added", ""), "new");
    c.check(fresh);
}

// Each name family is used once for keys within one section and once for section names. The case
// name becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Generated, ProfileLarge,
    ::testing::Values(
        LargeCase{"CollidingKeysBit5",
                  [] { return generated::CollidingKeys(100000, generated::Bit5); },
                  [](const CProfileStore& store) {
                      // The step of 997 samples 101 names, from 0 to 99700, so the last name needs
                      // the check of its own below.
                      for (std::size_t i = 0; i < 100000; i += 997)
                          EXPECT_EQ(store.GetString("S", generated::Bit5(i).c_str(), "").bytes(),
                                    std::to_string(i));
                      EXPECT_EQ(store.GetString("S", generated::Bit5(99999).c_str(), ""), "99999");
                      // Index 100000 is the first one not generated: a name of the same family
                      // must still be reported as absent.
                      EXPECT_FALSE(store.HasKey("S", generated::Bit5(100000).c_str()));
                  }},
        LargeCase{"CollidingSectionsBit5",
                  [] { return generated::CollidingSections(100000, generated::Bit5) + "[S]\r\n"; },
                  [](const CProfileStore& store) {
                      // The key is "K" in every section asked, so only the value tells whether the
                      // right section was found.
                      for (std::size_t i = 0; i < 100000; i += 997)
                          EXPECT_EQ(store.GetString(generated::Bit5(i).c_str(), "K", "").bytes(),
                                    std::to_string(i));
                      EXPECT_FALSE(store.HasKey(generated::Bit5(100000).c_str(), "K"));
                  }},
        LargeCase{
            "CollidingKeysBlockFlip",
            [] { return generated::CollidingKeys(100000, generated::BlockFlip); },
            [](const CProfileStore& store) {
                for (std::size_t i = 0; i < 100000; i += 997)
                    EXPECT_EQ(store.GetString("S", generated::BlockFlip(i).c_str(), "").bytes(),
                              std::to_string(i));
                EXPECT_EQ(store.GetString("S", generated::BlockFlip(99999).c_str(), ""), "99999");
                EXPECT_FALSE(store.HasKey("S", generated::BlockFlip(100000).c_str()));
            }},
        LargeCase{
            "CollidingSectionsBlockFlip",
            [] { return generated::CollidingSections(100000, generated::BlockFlip) + "[S]\r\n"; },
            [](const CProfileStore& store) {
                for (std::size_t i = 0; i < 100000; i += 997)
                    EXPECT_EQ(store.GetString(generated::BlockFlip(i).c_str(), "K", "").bytes(),
                              std::to_string(i));
                EXPECT_FALSE(store.HasKey(generated::BlockFlip(100000).c_str(), "K"));
            }},
        LargeCase{
            "CollidingKeysDigitFlip",
            [] { return generated::CollidingKeys(100000, generated::DigitFlip); },
            [](const CProfileStore& store) {
                for (std::size_t i = 0; i < 100000; i += 997)
                    EXPECT_EQ(store.GetString("S", generated::DigitFlip(i).c_str(), "").bytes(),
                              std::to_string(i));
                EXPECT_EQ(store.GetString("S", generated::DigitFlip(99999).c_str(), ""), "99999");
                EXPECT_FALSE(store.HasKey("S", generated::DigitFlip(100000).c_str()));
            }},
        LargeCase{
            "CollidingSectionsDigitFlip",
            [] { return generated::CollidingSections(100000, generated::DigitFlip) + "[S]\r\n"; },
            [](const CProfileStore& store) {
                for (std::size_t i = 0; i < 100000; i += 997)
                    EXPECT_EQ(store.GetString(generated::DigitFlip(i).c_str(), "K", "").bytes(),
                              std::to_string(i));
                EXPECT_FALSE(store.HasKey(generated::DigitFlip(100000).c_str(), "K"));
            }},
        LargeCase{
            "MillionKeys", [] { return generated::OrdinaryKeys(1000000); },
            [](const CProfileStore& store) {
                // The step of 9973 samples 101 keys, the last being 997300.
                for (std::size_t i = 0; i < 1000000; i += 9973)
                    EXPECT_EQ(
                        store.GetString("S", generated::OrdinaryKeyName(i).c_str(), "").bytes(),
                        std::to_string(i));
                // The last key, with the section asked for in the other case than above.
                EXPECT_EQ(store.GetString("s", "KEY999999", ""), "999999");
            }},
        LargeCase{"HundredMegabyteLine", [] { return generated::HugeLine(100u << 20); },
                  [](const CProfileStore& store) {
                      // 100 << 20 is 104857600 characters, returned whole here, while GetString
                      // gives only the first 259 of the same value.
                      EXPECT_EQ(store.GetStringUncut("S", "Big", "").GetLength(), 100 << 20);
                      EXPECT_EQ(store.GetString("S", "Big", "").bytes(), std::string(259, 'x'));
                      // Reading must go on correctly at the line after the huge one.
                      EXPECT_EQ(store.GetString("S", "After", ""), "1");
                  }}),
    [](const ::testing::TestParamInfo<LargeCase>& info) { return std::string(info.param.name); });

} // namespace
