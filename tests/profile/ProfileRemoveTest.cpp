// Removing a key: its whole line goes, whatever its spelling, blanks, quotes or line break, and
// every other byte stays. The old platform's program never removed keys; the program's own
// sections (printer calibration) do.
#include "ProfileTestSupport.h"

#include "platform/profile/ProfileStore.h"

#include <filesystem>
#include <string>

namespace {

// Checks that removing a key takes out its line and leaves the rest of the file byte for byte.
// Each table row gives the file before and after, and what the key reads once the line is gone.
// The reading is made twice, from the store that did the removal and from a new one, so memory and
// disk must agree. A separate test covers a file that does not exist and a store opened read-only.
struct RemoveCase {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    std::string after;
    const char* readAfter; // what the key reads afterwards ("<none>": missing)
};

class ProfileRemove : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(ProfileRemove, DropsTheKeysLineAndNothingElse) {
    const RemoveCase& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    WriteBytes(path, c.before);
    CProfileStore store(path);
    // True is expected even where the key or section is missing, as there is then nothing left to
    // do.
    ASSERT_TRUE(store.RemoveKey(c.section, c.key)) << c.what;
    EXPECT_EQ(ReadBytes(path), c.after) << c.what;
    EXPECT_EQ(store.GetStringUncut(c.section, c.key, "<none>").bytes(), c.readAfter) << c.what;
    CProfileStore fresh(path);
    EXPECT_EQ(fresh.GetStringUncut(c.section, c.key, "<none>").bytes(), c.readAfter) << c.what;
}

// The line goes together with its own break: without a final break, "K=2" vanishes and the line
// before keeps its CR LF. Of two equal keys just the first is removed, so the key still exists
// afterwards and reads "2".
INSTANTIATE_TEST_SUITE_P(
    Edits, ProfileRemove,
    ::testing::Values(
        RemoveCase{"a key between two", "[S]\r\nA=1\r\nK=2\r\nB=3\r\n", "S", "K",
                   "[S]\r\nA=1\r\nB=3\r\n", "<none>"},
        RemoveCase{"spelling and blanks of its own", "[s]\r\n  k = 2 \r\nB=3\r\n", "S", "K",
                   "[s]\r\nB=3\r\n", "<none>"},
        RemoveCase{"the file's last line without a break", "[S]\r\nA=1\r\nK=2", "S", "K",
                   "[S]\r\nA=1\r\n", "<none>"},
        RemoveCase{"an LF file", "[S]\nK=2\nB=3\n", "S", "K", "[S]\nB=3\n", "<none>"},
        RemoveCase{"a quoted value", "[S]\r\nK=\"a b\"\r\nL=1\r\n", "S", "K", "[S]\r\nL=1\r\n",
                   "<none>"},
        RemoveCase{"an empty value", "[S]\r\nK=\r\nL=1\r\n", "S", "K", "[S]\r\nL=1\r\n", "<none>"},
        RemoveCase{"the same key of another section stays", "[T]\r\nK=1\r\n[S]\r\nK=2\r\n", "S",
                   "K", "[T]\r\nK=1\r\n[S]\r\n", "<none>"},
        RemoveCase{"comments and blank lines stay", "[S]\r\n; note\r\nK=2\r\n\r\n[T]\r\n", "S", "K",
                   "[S]\r\n; note\r\n\r\n[T]\r\n", "<none>"},
        RemoveCase{"the first of duplicates: the second shows", "[S]\r\nK=1\r\nK=2\r\n", "S", "K",
                   "[S]\r\nK=2\r\n", "2"},
        RemoveCase{"a missing key changes nothing", "[S]\r\nA=1\r\n", "S", "K", "[S]\r\nA=1\r\n",
                   "<none>"},
        RemoveCase{"a missing section changes nothing", "[T]\r\nK=1\r\n", "S", "K",
                   "[T]\r\nK=1\r\n", "<none>"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "an LF file"
        // becomes "an_LF_file". The cast matters because isalnum is undefined for negative char
        // values.
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(ProfileRemoveFile, AMissingFileIsNotCreatedAndAReadOnlyStoreRefuses) {
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    CProfileStore missing(path);
    // Success with nothing to remove, and the next check makes sure that no empty file was created
    // on the way.
    EXPECT_TRUE(missing.RemoveKey("S", "K"));
    EXPECT_FALSE(std::filesystem::exists(path));

    WriteBytes(path, "[S]\r\nK=1\r\n");
    // Opened after the file was written, so the key is there and the refusal comes from the access
    // mode.
    CProfileStore readOnly(path, CProfileStore::Access::ReadOnly);
    EXPECT_FALSE(readOnly.RemoveKey("S", "K"));
    EXPECT_EQ(ReadBytes(path), "[S]\r\nK=1\r\n");
    // The refused removal must leave the store's memory alone as well as the file.
    EXPECT_EQ(readOnly.GetStringUncut("S", "K", "<none>").bytes(), "1");
}

} // namespace
