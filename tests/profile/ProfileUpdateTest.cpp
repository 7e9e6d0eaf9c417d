// A write made from the value stored at the moment of writing: the change sees what another
// program wrote since this store last read the file, and may leave the file as it is.
#include "platform/profile/ProfileStore.h"

#include "ProfileTestSupport.h"

#include <optional>
#include <vector>

namespace {
// Appends "+" to the stored value; a missing key becomes "new"; "keep" is left as it is.
std::optional<CString> AppendPlus(const CString* stored, std::vector<std::string>& seen) {
    seen.push_back(stored ? stored->bytes() : "<missing>");
    if (!stored)
        return CString("new");
    if (*stored == "keep")
        return std::nullopt;
    return *stored + "+";
}

TEST(ProfileUpdate, TheChangeSeesTheFileAsItIsWhenWriting) {
    struct Case {
        const char* name;
        std::string before;   // the file when the store opens it; "" for none
        std::string external; // the file as another program leaves it afterwards; "" for no change
        std::string after;    // "" for no file
        const char* seen;     // what the change was given
    };
    const Case cases[] = {
        {"no file, missing key: created", "", "", "[S]\r\nk=new\r\n", "<missing>"},
        {"stored value changed in place", "[S]\r\nk=a\r\nz=1\r\n", "", "[S]\r\nk=a+\r\nz=1\r\n",
         "a"},
        {"another program's value is the one changed", "[S]\r\nk=a\r\n", "[S]\r\nk=b\r\n",
         "[S]\r\nk=b+\r\n", "b"},
        {"another program's new key is seen", "[S]\r\nz=1\r\n", "[S]\r\nz=1\r\nk=x\r\n",
         "[S]\r\nz=1\r\nk=x+\r\n", "x"},
        {"another program's deletion is seen", "[S]\r\nk=a\r\n", "[S]\r\nz=1\r\n",
         "[S]\r\nz=1\r\nk=new\r\n", "<missing>"},
        {"nothing to write: the file stays byte for byte", "[S]\r\nk=keep\r\n;c\r\n", "",
         "[S]\r\nk=keep\r\n;c\r\n", "keep"},
        {"nothing to write over another program's value", "[S]\r\nk=a\r\n", "[S]\r\nk=keep\r\n",
         "[S]\r\nk=keep\r\n", "keep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string path = dir.File("P.INI");
        if (!c.before.empty())
            WriteBytes(path, c.before);
        CProfileStore store(path);
        if (!c.external.empty())
            WriteBytes(path, c.external); // this store's image is stale now and not revalidated
        std::vector<std::string> seen;
        EXPECT_TRUE(store.UpdateString(
            "S", "k", [&](const CString* stored) { return AppendPlus(stored, seen); }));
        EXPECT_EQ(seen, std::vector<std::string>{c.seen});
        if (c.after.empty())
            EXPECT_FALSE(std::filesystem::exists(path));
        else
            EXPECT_EQ(ReadBytes(path), c.after);
    }
}

// Two stores on one file, each adding its name to one list value without reading the file in
// between: both names are kept.
TEST(ProfileUpdate, TwoStoresEachAddToOneValue) {
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    WriteBytes(path, "[CurSetting]\r\nTitles=Default|\r\n");
    CProfileStore a(path), b(path);
    auto add = [](const char* name) {
        return [name](const CString* stored) -> std::optional<CString> {
            return (stored ? *stored : CString()) + name + "|";
        };
    };
    ASSERT_TRUE(b.UpdateString("CurSetting", "Titles", add("BBB")));
    ASSERT_TRUE(a.UpdateString("CurSetting", "Titles", add("AAA")));
    EXPECT_EQ(ReadBytes(path), "[CurSetting]\r\nTitles=Default|BBB|AAA|\r\n");
    EXPECT_EQ(a.GetString("CurSetting", "Titles", ""), CString("Default|BBB|AAA|"));
}

TEST(ProfileUpdate, AReadOnlyStoreNeverCallsTheChange) {
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    WriteBytes(path, "[S]\r\nk=a\r\n");
    CProfileStore store(path, CProfileStore::Access::ReadOnly);
    bool called = false;
    EXPECT_FALSE(store.UpdateString("S", "k", [&](const CString*) {
        called = true;
        return std::optional<CString>(CString("b"));
    }));
    EXPECT_FALSE(called);
    EXPECT_EQ(ReadBytes(path), "[S]\r\nk=a\r\n");
}
} // namespace
