// Two programs open on one profile lose nothing: a dialog writes only what its user changed in
// this run. The other program is a second store on the same file that writes while the dialog
// is open, as another running instance's dialog would; the dialog's own store is not told.
#include "ItemDlgFixture.h"
#include "dialogs/OptionDlgIds.h"
#include "dialogs/TitleDlgIds.h"

#include "dialogs/OptionDlg.h"
#include "dialogs/TitleDlg.h"
#include "platform/profile/ProfileStore.h"

#include <functional>

namespace {
// Fixture for dialogs that share a profile with a second writer. The dialog under test works
// through the application's store, while OtherWrites changes the file from outside between the
// dialog's loading and its OK, title change or item change. The tests run tables of such
// interleavings and compare the resulting file byte for byte, so a key written needlessly with an
// old value, dropped or added shows up as well as a wrong one.
class LostEditTest : public ItemDlgFixture {
protected:
    // The other program's write of one value.
    void OtherWrites(const char* utf8Section, const char* utf8Key, const char* utf8Value) {
        // Built anew for each call and gone at its end, so the change reaches the dialog through
        // the file alone and never through shared memory.
        CProfileStore other(ProfilePath());
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(other.WriteString(Sjis(utf8Section), Sjis(utf8Key), Sjis(utf8Value)));
    }
};

// The title "FD" as both programs read it when their item dialogs open.
const char* const kItemFile = "[Option]\r\nCurTitle=FD\r\n"
                              "[FD]\r\nタイトル1=old\r\nタイトル1xpos=5\r\nタイトル1ypos=6\r\n"
                              "シリアル=No.%i\r\nInitial=1\r\n";

// The values loaded at opening go stale as soon as the other program writes. With xpos loaded as 5
// and 77 written meanwhile, leaving the item must not put the 5 back.
TEST_F(LostEditTest, TheItemDialogWritesOnlyWhatItsUserChanged) {
    using Step = std::function<void(CItemDlg&)>;
    // The loop runs a case in the order of its fields: before, the other program's write, end.
    // Where a step stands therefore decides whose change is the later one.
    struct Case {
        const char* name;
        Step before;                       // what A's user does before the other program writes
        const char *section, *key, *value; // the other program's write
        Step end;                          // how A's user ends
        const char* after;                 // the file (UTF-8)
    };
    const Step nothing = [](CItemDlg&) {};
    const Step ok = [](CItemDlg& d) { Click(d, IDOK); };
    // In the missing key case, the item シリアル is loaded without Max, xpos and ypos, then the other
    // program creates Max=50. OK adds the two positions as 0 but must find Max present by then and
    // leave it at 50. New keys go to the end of their section, so Max stands before the positions.
    const Case cases[] = {
        {"B typed XYZ; A, having typed nothing, presses OK", nothing, "FD", "タイトル1", "XYZ", ok,
         "[Option]\r\nCurTitle=FD\r\n[FD]\r\nタイトル1=XYZ\r\nタイトル1xpos=5\r\nタイトル1ypos="
         "6\r\n"
         "シリアル=No.%i\r\nInitial=1\r\n"},
        {"A double-clicks another item", nothing, "FD", "タイトル1xpos", "77",
         [this](CItemDlg&) { DoubleClickItem("その他1"); },
         "[Option]\r\nCurTitle=FD\r\n[FD]\r\nタイトル1=old\r\nタイトル1xpos=77\r\nタイトル1ypos="
         "6\r\n"
         "シリアル=No.%i\r\nInitial=1\r\n"},
        {"A chooses another title", nothing, "FD", "タイトル1", "XYZ",
         [this](CItemDlg& d) {
             // Installed before the click, because the title list runs its modal loop inside Click
             // and nothing after that line could drive it.
             m_ui->OnModal([](CDialog& list) {
                 Retype(list, TitleDlgIds::IDC_TITLE, "MO");
                 Click(list, IDOK);
             });
             Click(d, kSelectTitle);
         },
         "[Option]\r\nCurTitle=MO\r\n[FD]\r\nタイトル1=XYZ\r\nタイトル1xpos=5\r\nタイトル1ypos="
         "6\r\n"
         "シリアル=No.%i\r\nInitial=1\r\n[CurSetting]\r\nTitles=Default|MO|\r\n"},
        {"A typed a position only: it is written, B's text stays",
         [](CItemDlg& d) { Retype(d, kXPos, "40"); }, "FD", "タイトル1", "XYZ", ok,
         "[Option]\r\nCurTitle=FD\r\n[FD]\r\nタイトル1=XYZ\r\nタイトル1xpos=40\r\nタイトル1ypos="
         "6\r\n"
         "シリアル=No.%i\r\nInitial=1\r\n"},
        {"A typed into the text: A's text is the newer one", nothing, "FD", "タイトル1", "XYZ",
         [](CItemDlg& d) {
             QLineEdit* content = Control<QLineEdit>(d, kContent);
             content->setFocus();
             // Puts the caret behind "old" with nothing selected, so that "!" is appended to the
             // text A loaded and gives "old!", although the file already holds XYZ.
             content->end(false);
             TypeText(content, "!");
             Click(d, IDOK);
         },
         "[Option]\r\nCurTitle=FD\r\n[FD]\r\nタイトル1=old!\r\nタイトル1xpos=5\r\nタイトル1ypos="
         "6\r\n"
         "シリアル=No.%i\r\nInitial=1\r\n"},
        {"a key missing when A loaded it: created only while still missing",
         [this](CItemDlg&) { DoubleClickItem("シリアル"); }, "FD", "Max", "50", ok,
         "[Option]\r\nCurTitle=FD\r\n[FD]\r\nタイトル1=old\r\nタイトル1xpos=5\r\nタイトル1ypos="
         "6\r\n"
         "シリアル=No.%i\r\nInitial=1\r\nMax=50\r\nシリアルxpos=0\r\nシリアルypos=0\r\n"},
        {"B made another title current: A's OK does not write its older name back", nothing,
         "Option", "CurTitle", "MO", ok,
         "[Option]\r\nCurTitle=MO\r\n[FD]\r\nタイトル1=old\r\nタイトル1xpos=5\r\nタイトル1ypos="
         "6\r\n"
         "シリアル=No.%i\r\nInitial=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(kItemFile);
        // Opened only after the file is written and before the other program writes, so each case
        // starts from the values of kItemFile.
        CItemDlg& d = Open();
        c.before(d);
        OtherWrites(c.section, c.key, c.value);
        c.end(d);
        EXPECT_EQ(FileBytes(), Bytes(c.after));
        if (m_alive)
            m_dlg->DestroyWindow();
        // An empty handler takes the place of the one the title case installed, so that it cannot
        // answer a dialog of a later case.
        m_ui->OnModal({});
    }
}

// Holds every key that OK writes for a sheet. An untouched OK thus has nothing to create, and each
// difference in the file comes from an edit or from the other program's write.
const char* const kSheetFile = "[Option]\r\nCurTitle=Disk\r\n"
                               "[Disk]\r\nColumn=2\r\nLine=3\r\nMaxPage=1\r\nUnitMode=1\r\n"
                               "Height=275\r\nWidth=275\r\nGap=10\r\nTop=10\r\nLeft=10\r\n"
                               "NoCutLine=0\r\n[PrintMode]\r\nbTransparent=0\r\n";

// Replaces the first occurrence only, in a copy of the text. `from` must occur in it: otherwise
// find gives npos and replace throws std::out_of_range.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST_F(LostEditTest, TheOptionsDialogWritesOnlyTheSheetValuesItsUserChanged) {
    struct Case {
        const char* name;
        std::string file;
        const char *section, *key, *value; // the other program's write
        std::function<void(COptionDlg&)> user;
        std::string after;
    };
    // The sheet with the other program's Column=5 and nothing else changed; the expected file of
    // an untouched OK, and the base for the case where A changes Line as well.
    const std::string otherColumn = Replaced(kSheetFile, "Column=2", "Column=5");
    const Case cases[] = {
        {"untouched: B's value stays", kSheetFile, "Disk", "Column", "5", [](COptionDlg&) {},
         otherColumn},
        {"A changed another value", kSheetFile, "Disk", "Column", "5",
         [](COptionDlg& d) { Retype(d, OptionDlgIds::IDC_LINE, "4"); },
         Replaced(otherColumn, "Line=3", "Line=4")},
        {"A changed the same value: A's is the newer one", kSheetFile, "Disk", "Column", "5",
         [](COptionDlg& d) { Retype(d, OptionDlgIds::IDC_COLUMN, "3"); },
         Replaced(kSheetFile, "Column=2", "Column=3")},
        {"A ticked a box, B another", kSheetFile, "Disk", "NoCutLine", "1",
         [](COptionDlg& d) {
             // The box starts unticked from bTransparent=0, so one click turns it on. The other
             // program's NoCutLine lies in another section, and both changes must be in the file.
             QTest::mouseClick(Control<QAbstractButton>(d, OptionDlgIds::IDC_TRANSPARENT),
                               Qt::LeftButton);
         },
         Replaced(Replaced(kSheetFile, "NoCutLine=0", "NoCutLine=1"), "bTransparent=0",
                  "bTransparent=1")},
        {"B made another title current", kSheetFile, "Option", "CurTitle", "MO", [](COptionDlg&) {},
         Replaced(kSheetFile, "CurTitle=Disk", "CurTitle=MO")},
        // The keys missing at opening are created, but B's value is not written over.
        {"fresh profile", "[Option]\r\nCurTitle=Disk\r\n", "Disk", "Column", "5",
         [](COptionDlg&) {},
         "[Option]\r\nCurTitle=Disk\r\n[Disk]\r\nColumn=5\r\nLine=3\r\nMaxPage=1\r\nUnitMode=1\r\n"
         "Height=275\r\nWidth=275\r\nGap=10\r\nTop=10\r\nLeft=10\r\nNoCutLine=0\r\n"
         "[PrintMode]\r\nbTransparent=0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.file);
        // The application's store lives on across the cases while WriteFile changes the file
        // behind it, so it has to look at the file again before the next dialog reads its values.
        m_app->Profile().Revalidate();
        // DoModal does not return until the dialog closes, so the other program's write has to
        // happen in this handler. It comes after the user's edit and before OK, when the dialog
        // still holds what it loaded.
        m_ui->OnModal([&](CDialog& dlg) {
            auto& d = dynamic_cast<COptionDlg&>(dlg);
            c.user(d);
            OtherWrites(c.section, c.key, c.value);
            Click(d, IDOK);
        });
        COptionDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(FileBytes(), Bytes(c.after));
    }
}

// OK has to merge three lists: the one read at opening, the one the user left and the one stored
// now. Opened with "Default|", AAA added and "BBB|Default|" stored meanwhile, the result is
// "AAA|BBB|Default|"; writing A's own list would lose BBB.
TEST_F(LostEditTest, TheTitleListAppliesOnlyItsOwnAdditionsAndDeletions) {
    struct Case {
        const char* name;
        const char* stored;      // the list when A opens it
        const char* otherStores; // the list as B's OK leaves it meanwhile
        std::function<void(CDialog&)> user;
        const char* after;
    };
    // The returned step keeps the pointer, not a copy of the text, so `name` must outlive the
    // cases, as a string literal does.
    const auto add = [](const char* name) {
        return [name](CDialog& d) {
            Retype(d, TitleDlgIds::IDC_TITLE, name);
            Click(d, TitleDlgIds::IDC_ADD);
        };
    };
    // In the last case "NEW" matches the stored "new" without regard to letter case, and the
    // spelling already in the file stays.
    const Case cases[] = {
        {"B adds BBB, then A adds AAA", "Default|", "BBB|Default|", add("AAA"), "AAA|BBB|Default|"},
        {"B adds BBB, A deletes Old", "Default|Old|", "BBB|Default|Old|",
         [](CDialog& d) {
             Retype(d, TitleDlgIds::IDC_TITLE, "Old");
             Click(d, TitleDlgIds::IDC_DELETE);
             // OK also lists the name standing in the edit field. A name that is listed already is
             // put there, so that OK adds nothing and the deletion is the user's only change.
             Retype(d, TitleDlgIds::IDC_TITLE, "Default");
         },
         "BBB|Default|"},
        {"B deletes X; A, untouched, keeps it deleted", "Default|X|", "Default|",
         [](CDialog& d) { Retype(d, TitleDlgIds::IDC_TITLE, "Default"); }, "Default|"},
        {"both add the same name in other letters: it is listed once", "Default|", "Default|new|",
         add("NEW"), "Default|new|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(std::string("[CurSetting]\r\nTitles=") + c.stored + "\r\n");
        m_app->Profile().Revalidate();
        m_ui->OnModal([&](CDialog& d) {
            c.user(d);
            // Comes after the user's additions and deletions, so the dialog can only keep this
            // list by reading the stored one again on OK.
            OtherWrites("CurSetting", "Titles", c.otherStores);
            Click(d, IDOK);
        });
        CTitleDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(FileBytes(), Bytes(std::string("[CurSetting]\r\nTitles=") + c.after + "\r\n"));
    }
}
} // namespace
