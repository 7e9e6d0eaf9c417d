// The saves say whether their writes reached the profile: TRUE when every key did, FALSE when one
// did not, every key being tried all the same. A write is made to fail by a directory where the
// profile's lock file goes: the profile stays readable and as it was, also for root, whom
// permission bits do not stop.
#include "settings/KeySchema.h"
#include "settings/LineColor.h"
#include "settings/ProfileColor.h"
#include "settings/ProfileFixture.h"
#include "settings/ProfileFont.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

struct SaveCase {
    const char* name;
    std::function<bool()> save;
    std::vector<CString> keys; // of section "Default", in the order the save writes them
};

std::vector<SaveCase> Cases() {
    LOGFONT lf{};
    lf.lfHeight = -20;
    lf.lfWeight = 700;
    std::strcpy(lf.lfFaceName, "Courier");
    const CString item = ItemName(kItemTitle1);
    return {
        {"font",
         [lf, item] { return CProfileFont().Save("Default", item, lf, RGB(1, 2, 3)) != FALSE; },
         {ItemKey(item, kSuffixFont), ItemKey(item, kSuffixFontFace)}},
        {"colour",
         [] { return CProfileColor().Save("Default", "Hojosen", RGB(0, 0, 255)) != FALSE; },
         {CString("Hojosen")}},
        {"line colour",
         [] { return CLineColor::Save("Default", "Line1Col", RGB(0, 255, 0)); },
         {CString("Line1Col"), CString("Line1ColRGB")}},
    };
}

class SaveFailureTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        Write("Default", "Column", "4"); // the file exists and holds something to keep
        m_before = FileBytes();
    }
    // A directory in the lock file's place: every write fails until it goes.
    std::filesystem::path LockPath() const { return m_dir / "ZADAVIVI.INI.lock"; }
    void BlockWrites() {
        std::filesystem::remove(LockPath());
        std::filesystem::create_directory(LockPath());
    }
    void AllowWrites() { std::filesystem::remove(LockPath()); }
    bool Stored(const CString& key) { return m_app->Profile().HasKey("Default", key); }

    std::string m_before;
};

TEST_F(SaveFailureTest, ASaveIsTrueOnlyWhenEveryWriteReachedTheProfile) {
    for (const SaveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        BlockWrites();
        EXPECT_FALSE(c.save());
        EXPECT_EQ(FileBytes(), m_before) << "the file stays as it was";
        for (const CString& key : c.keys)
            EXPECT_FALSE(Stored(key)) << key.c_str();

        AllowWrites();
        EXPECT_TRUE(c.save());
        for (const CString& key : c.keys)
            EXPECT_TRUE(Stored(key)) << key.c_str();
        EXPECT_NE(FileBytes(), m_before);
        for (const CString& key : c.keys)
            ASSERT_TRUE(m_app->Profile().RemoveKey("Default", key));
        ASSERT_EQ(FileBytes(), m_before);
    }
}

// The first write fails and the fault is gone by the second (the hook hears of the first at
// once): the second key is written, and the save still says that not all of it was stored.
TEST_F(SaveFailureTest, AFailedFirstWriteStillLetsTheOthersBeTried) {
    for (const SaveCase& c : Cases()) {
        if (c.keys.size() < 2)
            continue;
        SCOPED_TRACE(c.name);
        int told = 0;
        m_app->Profile().SetWriteFailureHook([&](const CProfileStore::WriteFailure& f) {
            ++told;
            EXPECT_EQ(f.fault, profile::Fault::LockFile);
            AllowWrites();
        });
        BlockWrites();
        EXPECT_FALSE(c.save());
        EXPECT_EQ(told, 1);
        EXPECT_FALSE(Stored(c.keys.front()));
        for (std::size_t k = 1; k < c.keys.size(); ++k)
            EXPECT_TRUE(Stored(c.keys[k])) << c.keys[k].c_str();
        for (const CString& key : c.keys)
            ASSERT_TRUE(m_app->Profile().RemoveKey("Default", key));
        ASSERT_EQ(FileBytes(), m_before);
    }
}

} // namespace
