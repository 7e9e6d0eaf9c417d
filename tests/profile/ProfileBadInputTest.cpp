// Files nobody should have but some users will: the reader neither crashes nor hangs, reads what
// it can, and a later write changes only the line it must.
#include "ProfileTestSupport.h"

#include "platform/profile/ProfileStore.h"

#include <random>
#include <string>

using namespace std::string_literals;

namespace {

// Puts damaged profile text in front of the profile store and checks both directions: lookups by
// section and key, and writes back to disk. The parameterized test places each damaged prefix
// before one known section, reads from it, then changes one key and adds another through the same
// store. The remaining tests build a whole file themselves, or pass a directory, and only read.
struct BadFile {
    const char* what;
    std::string prefix; // written before a known good section
};

class ProfileBadInput : public ::testing::TestWithParam<BadFile> {};

// The fixed seed makes the bytes the same on every run, so a failure can be repeated. Each byte is
// the low eight bits of one draw.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(random());
    return s;
}

// Each bad prefix is followed by a good section; reads of that section and a write into it must
// leave the prefix byte for byte.
TEST_P(ProfileBadInput, ReadsWhatItCanAndKeepsTheRest) {
    const BadFile& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    // The leading line break ends whatever line the prefix left open. Without it, [Good] would be
    // the tail of the 1 MB line and not a header.
    const std::string good = "\r\n[Good]\r\nA=1\r\n";
    WriteBytes(path, c.prefix + good);
    CProfileStore store(path);
    EXPECT_EQ(store.GetString("Good", "A", "d"), "1") << c.what;
    ASSERT_TRUE(store.WriteString("Good", "A", "2")) << c.what;
    // B does not exist yet, so this write must insert a line after A, while the one before
    // replaces a value in place.
    ASSERT_TRUE(store.WriteString("Good", "B", "3")) << c.what;
    EXPECT_EQ(ReadBytes(path), c.prefix + "\r\n[Good]\r\nA=2\r\nB=3\r\n") << c.what;
}

// For n = 2 this gives [S0] with K=0, then [S1] with K=1, so a value tells which section it came
// from.
std::string ManySections(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "[S" + std::to_string(i) + "]\r\nK=" + std::to_string(i) + "\r\n";
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProfileBadInput,
    ::testing::Values(BadFile{"binary garbage", RandomBytes(64 * 1024, 1)},
                      BadFile{"NUL bytes", std::string(4096, '\0') + "[X]\0=\0\r\n"s},
                      BadFile{"invalid code page 932",
                              "[\x81]\r\n\x81=\x81\r\n[\xFF\xFF]\r\nK=\x80\xA0\xFD\r\n\x83"},
                      BadFile{"a 1 MB line", std::string(1 << 20, 'x')},
                      BadFile{"a 1 MB header without ]", "[" + std::string(1 << 20, '\x83')},
                      BadFile{"a 1 MB key line", "[Big]\r\nK=" + std::string(1 << 20, '=')},
                      BadFile{"a 1 MB escape look-alike",
                              "[Big]\r\nK=%" + std::string(1 << 19, 'a') + "%0A"},
                      BadFile{"lone CRs and LFs", "\r\r\n\n\r[Y]\rK=1\n\r"},
                      BadFile{"100,000 sections", ManySections(100000)}));

TEST(ProfileBadInputReads, ManySectionsAreAllFound) {
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    WriteBytes(path, ManySections(100000));
    CProfileStore store(path);
    // The step of 997 samples 101 sections, from 0 to 99700. The lower-case names also require
    // matching that ignores case.
    for (int i = 0; i < 100000; i += 997)
        EXPECT_EQ(store.GetString(("s" + std::to_string(i)).c_str(), "k", "").bytes(),
                  std::to_string(i));
}

TEST(ProfileBadInputReads, LongLinesReadWhole) {
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    const std::string big(1 << 20, 'v');
    WriteBytes(path, "[S]\r\nK=" + big); // no final line break
    CProfileStore store(path);
    // The uncut read must return all 1,048,576 characters, while the plain read stops at
    // kReadLimit.
    EXPECT_EQ(store.GetStringUncut("S", "K", "").bytes(), big);
    EXPECT_EQ(store.GetString("S", "K", "").GetLength(), CProfileStore::kReadLimit);
}

TEST(ProfileBadInputReads, NulInsideNamesMatchesNothing) {
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    // The s suffix keeps the embedded NULs in the string. Each value exposes a different mistake:
    // 1 means the header was cut at its NUL to S, 2 means the key was cut to K.
    WriteBytes(path, "[S\0x]\r\nK=1\r\n[S]\r\nK\0y=2\r\nK=3\r\n"s);
    CProfileStore store(path);
    EXPECT_EQ(store.GetString("S", "K", ""), "3");
}

TEST(ProfileBadInputReads, PathThatIsADirectoryReadsDefaults) {
    ScratchDir dir;
    CProfileStore store(dir.Path());
    EXPECT_EQ(store.GetString("Option", "CurTitle", "Default"), "Default");
}

} // namespace
