// The item input dialog under load: 10,000 keystrokes with switches of item and title, and two
// running instances (two processes) typing into the same title at once. Every write must be in
// the file at the end and nothing may crash; a leak shows in the sanitizer build, whose leak
// checker fails the run.
//
// Each keystroke replaces the profile file (a temporary file, flushed, renamed), so the file
// lives on /dev/shm where there is one: the disk's flushes would make this a test of the disk.
#include "ItemDlgFixture.h"
#include "dialogs/TitleDlgIds.h"

#include "dialogs/TitleDlg.h"
#include "platform/profile/ProfileStore.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <utility>

namespace {
const char* const kItems[] = {"タイトル1", "タイトル2", "サブタイトル1", "サブタイトル2", "社名1",
                              "社名2",     "シリアル",  "その他1",       "その他2"};
const char* const kTitles[] = {"FD", "MO", "予備"};

// A text of `count` characters, ASCII and Japanese mixed, different for every seed; at most two
// bytes a character, so 120 characters stay inside the edit's 259 bytes.
QString Text(int seed, int count) {
    const QString japanese = QString::fromUtf8("見出し社名番号予備");
    QString text;
    for (int i = 0; i < count; ++i)
        text += (i + seed) % 4 == 0 ? japanese[(i + seed) % japanese.size()]
                                    : QChar('a' + (i * 7 + seed) % 26);
    return text;
}

class LoadItemDlg : public ItemDlgFixture {
protected:
    void SetUp() override {
        ItemDlgFixture::SetUp();
        if (std::filesystem::is_directory("/dev/shm")) {
            std::filesystem::remove_all(m_dir);
            m_dir = std::filesystem::path("/dev/shm") / m_dir.filename();
            std::filesystem::create_directories(m_dir);
        }
        if (const char* shared = std::getenv("ZADAVIVI_LOAD_PROFILE"))
            m_shared = shared;
        m_app->SetProfilePath(m_shared.empty() ? ProfilePath() : m_shared);
    }
    void AnswerTitleList(const char* utf8Name) {
        m_ui->OnModal([utf8Name](CDialog& dlg) {
            ASSERT_NE(dynamic_cast<CTitleDlg*>(&dlg), nullptr);
            Retype(dlg, TitleDlgIds::IDC_TITLE, QString::fromUtf8(utf8Name));
            Click(dlg, IDOK);
        });
    }
    // Empties the text field as a user does: everything selected, then Delete.
    void ClearContent() {
        QLineEdit* content = Control<QLineEdit>(*m_dlg, kContent);
        content->setFocus();
        content->selectAll();
        QTest::keyClick(content, Qt::Key_Delete);
    }

    std::string m_shared; // the profile of a second instance's test, when it is one
};

TEST_F(LoadItemDlg, TenThousandKeystrokesWithSwitchesOfItemAndTitleKeepEveryWrite) {
    CItemDlg& d = Open();
    std::map<std::pair<std::string, std::string>, QString> expected; // (title, item) -> text
    std::string title = "Default";
    std::string item = "タイトル1";
    int keys = 0;
    for (int round = 0; keys < 10000; ++round) {
        if (round % 9 == 8) {
            title = kTitles[(round / 9) % 3];
            AnswerTitleList(title.c_str());
            Click(d, kSelectTitle);
            ASSERT_EQ(EditText(d, kTitleField), QString::fromUtf8(title.c_str()));
            item = "タイトル1"; // a title change starts at the first item
        } else {
            item = kItems[(round * 5) % 9];
            DoubleClickItem(item.c_str());
        }
        ClearContent();
        const QString text = Text(round, 120);
        TypeText(Control<QLineEdit>(d, kContent), text);
        keys += 1 + static_cast<int>(text.size());
        ASSERT_EQ(EditText(d, kContent), text) << "round " << round;
        expected[{title, item}] = text;
    }
    Click(d, IDOK);
    EXPECT_FALSE(m_alive);
    EXPECT_TRUE(m_ui->MessageTexts().empty());

    // What another program reading the file sees.
    CProfileStore file(ProfilePath());
    for (const auto& [where, text] : expected)
        EXPECT_EQ(Cp932ToUtf8(file.GetString(Sjis(where.first.c_str()), Sjis(where.second.c_str()),
                                             "(missing)")),
                  text.toStdString())
            << where.first << " / " << where.second;
    const std::filesystem::path profile(ProfilePath());
    for (const auto& entry : std::filesystem::directory_iterator(profile.parent_path()))
        EXPECT_NE(entry.path().filename().string().rfind(profile.filename().string() + ".tmp", 0),
                  0u)
            << "a temporary file left behind: " << entry.path();
}

// One instance of the two below: types ZADAVIVI_LOAD_KEYS characters into its item of the
// shared profile's current title, the text field emptied every 100 characters, and writes the
// final text to ZADAVIVI_LOAD_RESULT. Run only as a child of TwoInstancesTypeIntoOneTitle.
TEST_F(LoadItemDlg, DISABLED_OneInstanceTypesIntoItsItem) {
    ASSERT_FALSE(m_shared.empty());
    const std::string item = std::getenv("ZADAVIVI_LOAD_ITEM");
    const int keys = std::atoi(std::getenv("ZADAVIVI_LOAD_KEYS"));
    CItemDlg& d = Open();
    DoubleClickItem(item.c_str());
    QString text;
    for (int typed = 0; typed < keys; typed += 100) {
        ClearContent();
        text = Text(typed + static_cast<int>(item.size()), 100);
        TypeText(Control<QLineEdit>(d, kContent), text);
    }
    Click(d, IDOK);
    std::ofstream(std::getenv("ZADAVIVI_LOAD_RESULT"), std::ios::binary) << text.toStdString();
}

TEST_F(LoadItemDlg, TwoInstancesTypeIntoOneTitle) {
    WriteFile("[Option]\r\nCurTitle=FD\r\n[FD]\r\nColumn=3\r\nその他1=手で書いた\r\n");
    const char* const items[] = {"タイトル1", "社名2"};
    pid_t children[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        if (children[i] == 0) {
            ::setenv("ZADAVIVI_LOAD_PROFILE", ProfilePath().c_str(), 1);
            ::setenv("ZADAVIVI_LOAD_ITEM", items[i], 1);
            ::setenv("ZADAVIVI_LOAD_KEYS", "2000", 1);
            ::setenv("ZADAVIVI_LOAD_RESULT", (m_dir / ("result" + std::to_string(i))).c_str(), 1);
            ::execl("/proc/self/exe", "test_dialogs", "--gtest_also_run_disabled_tests",
                    "--gtest_filter=LoadItemDlg.DISABLED_OneInstanceTypesIntoItsItem",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ASSERT_GT(children[i], 0);
    }
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
        ASSERT_TRUE(WIFEXITED(status)) << items[i] << ": signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << items[i];
    }
    CProfileStore file(ProfilePath());
    for (int i = 0; i < 2; ++i) {
        std::ifstream in(m_dir / ("result" + std::to_string(i)), std::ios::binary);
        const std::string last((std::istreambuf_iterator<char>(in)), {});
        ASSERT_FALSE(last.empty()) << items[i];
        EXPECT_EQ(Cp932ToUtf8(file.GetString("FD", Sjis(items[i]), "(missing)")), last) << items[i];
    }
    // Nobody's keys were lost to the other's writes, and the title is one section.
    EXPECT_EQ(file.GetString("FD", "Column", ""), CString("3"));
    EXPECT_EQ(Cp932ToUtf8(file.GetString("FD", Sjis("その他1"), "")), "手で書いた");
    const std::string bytes = FileBytes();
    EXPECT_EQ(bytes.find("[FD]"), bytes.rfind("[FD]"));
}
} // namespace
