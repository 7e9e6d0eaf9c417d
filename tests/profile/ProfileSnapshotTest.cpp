// A snapshot of a store reads what the store read when it was taken, whatever happens to the
// file afterwards, and never writes.
#include "platform/profile/ProfileStore.h"
#include "tests/profile/ProfileTestSupport.h"

namespace {

TEST(ProfileSnapshot, KeepsTheVersionItWasTakenFromAndWritesNothing) {
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    WriteBytes(path, "[Option]\r\nCurTitle=A\r\n[A]\r\nText=old\r\n");
    CProfileStore store(path);
    store.SetReadOverride("Option", "CurTitle", "B");
    const std::unique_ptr<CProfileStore> snapshot = store.Snapshot();

    // Another program replaces the file; the store takes it in, the snapshot does not.
    CProfileStore other(path);
    ASSERT_TRUE(other.WriteString("A", "Text", "new"));
    ASSERT_TRUE(other.WriteString("A", "Added", "1"));
    store.Revalidate();
    snapshot->Revalidate();
    EXPECT_EQ(store.GetString("A", "Text", ""), "new");
    EXPECT_EQ(snapshot->GetString("a", "TEXT", ""), "old");
    EXPECT_FALSE(snapshot->HasKey("A", "Added"));
    EXPECT_EQ(snapshot->GetInt("A", "Added", 7), 7);
    EXPECT_EQ(snapshot->GetString("Option", "CurTitle", ""), "B")
        << "the read override comes along";

    const std::string bytes = ReadBytes(path);
    EXPECT_FALSE(snapshot->WriteString("A", "Text", "snap"));
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(snapshot->GetString("A", "Text", ""), "old");

    // The store's own writes after the snapshot do not reach it either.
    ASSERT_TRUE(store.WriteString("A", "Text", "mine"));
    EXPECT_EQ(snapshot->GetString("A", "Text", ""), "old");
}

} // namespace
