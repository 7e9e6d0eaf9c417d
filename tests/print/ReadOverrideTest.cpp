// The read override that batch printing draws --title through: every read of the key answers it,
// also after the file is re-read, and the file never sees it.
#include "platform/profile/ProfileStore.h"
#include "tests/print/PrintFixture.h"

using namespace printtest;

namespace {

using ReadOverride = ProfileFixture;

TEST_F(ReadOverride, EveryReadAnswersItAndTheFileKeepsItsValue) {
    WriteProfile(m_profile, SerialSheet());
    const std::string before = ReadFile(m_profile);
    CProfileStore store(m_profile, CProfileStore::Access::ReadOnly);
    store.SetReadOverride("option", "CURTITLE", "Spare");
    EXPECT_EQ(store.GetString("Option", "CurTitle", "Default"), "Spare");
    EXPECT_EQ(store.GetStringUncut("Option", "CurTitle", "Default"), "Spare");
    EXPECT_TRUE(store.HasKey("Option", "CurTitle"));
    EXPECT_EQ(store.GetString("Disk", "Column", "0"), "2") << "other keys read the file";

    store.SetReadOverride("Spare", "Line", "-2");
    EXPECT_TRUE(store.HasKey("Spare", "Line"));
    EXPECT_EQ(store.GetInt("Spare", "Line", 3), 65534);

    // Another program changes the file: the override still answers, the rest follows the file.
    WriteProfile(m_profile, {{"Column", "5"}}, "Other");
    store.Revalidate();
    EXPECT_EQ(store.GetString("Option", "CurTitle", "Default"), "Spare");
    EXPECT_EQ(store.GetString("Disk", "Column", "0"), "5");
    EXPECT_FALSE(store.WriteString("Option", "CurTitle", "X"));
    EXPECT_NE(ReadFile(m_profile), before);
    EXPECT_EQ(ReadFile(m_profile).find("Spare"), std::string::npos);
}

} // namespace
