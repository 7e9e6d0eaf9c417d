// Undo and redo in the running program: each kind of design change is one step that Ctrl+Z
// takes back to the file's exact bytes and Ctrl+Y puts again, the edit menu says what it would
// undo, and a step that another running instance's edit has overtaken is refused with a word to
// the user.
#include "tests/app/ProgramFixture.h"

#include "dialogs/ItemDlgIds.h"
#include "dialogs/LineDlg.h"
#include "dialogs/LineDlgIds.h"
#include "dialogs/OptionDlg.h"
#include "dialogs/OptionDlgIds.h"
#include "dialogs/TitleDlg.h"
#include "dialogs/TitleDlgIds.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/FontDialog.h"
#include "tests/app/AppFixture.h"

#include <QLabel>

#include <fstream>
#include <functional>

namespace {
// No item, position, font or line keys are here, so a test's first edit has to create them, and
// undoing it must remove them again to give back these exact bytes.
constexpr const char* kStart =
    "[Option]\r\nCurTitle=Default\r\n\r\n[CurSetting]\r\nTitles=Default\r\n"
    "\r\n[Default]\r\nColumn=2\r\nLine=3\r\n";

// Used only to explain a failed menu text check. A null step gives an empty string. The journal
// holds sections and keys in code page 932, so they are converted to be readable in the UTF-8 test
// log. The conditional yields a vector by value, and the range-for keeps that temporary alive for
// the whole loop.
std::string KeysOf(const CProfileJournal::Step* step) {
    std::string keys;
    for (const CProfileStore::KeyEdit& e :
         step ? step->edits : std::vector<CProfileStore::KeyEdit>{})
        keys += Cp932ToUtf8(e.section) + "/" + Cp932ToUtf8(e.key) + " ";
    return keys;
}

// Each test gets a running program on kStart. It compares whole-file bytes taken between commands,
// so a key left behind or written in another order also fails it.
class UndoTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // Registered once for the whole test. It looks up m_modal at each call, so a test can
        // change its script between two commands by assigning a new lambda. The check matters
        // because calling an empty std::function throws.
        m_ui->OnModal([this](CDialog& d) {
            if (m_modal)
                m_modal(d);
        });
        // The base set-up must come first, since it creates the directory and the application that
        // WriteFile uses. The file must be written before Start, which loads the profile settings
        // and opens the sheet.
        WriteFile(kStart);
        Start();
    }
    QWidget* Sheet() const { return Viewport(); }
    // Sent as keys to the sheet and not through the menu action, so the keyboard route is tested.
    // This also works while the modeless item dialog is open.
    void Undo() { PressKey(Sheet(), Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { PressKey(Sheet(), Qt::Key_Y, Qt::ControlModifier); }
    // MenuAction runs the menu's enabling first, so the text read is the current one. A command
    // that is not found gives an empty string.
    QString MenuText(UINT id) const {
        QAction* a = MenuAction(id);
        return a ? a->text() : QString();
    }
    // EXPECT is used because gtest's ASSERT macros need a function that returns void. The
    // reference is good only until the dialog is closed.
    CItemDlg& OpenItems() {
        MenuAction(ID_ITEM_INPUT)->trigger();
        EXPECT_EQ(ItemDialogs().size(), 1u);
        return *ItemDialogs().front();
    }
    // Called for nested modal dialogs too, so a script tells them apart with dynamic_cast. The
    // base TearDown destroys the recorder, and with it the handler that captured this object,
    // before this member goes.
    std::function<void(CDialog&)> m_modal;
};

TEST_F(UndoTest, ItemFieldsAreOneStepEachAndComeBackByteForByte) {
    const std::string start = FileBytes();
    EXPECT_FALSE(MenuAction(ID_EDIT_UNDO)->isEnabled());
    CItemDlg& items = OpenItems();
    Retype(items, ItemDlgIds::IDC_CONTENT,
           "会計データ"); // stored at each keystroke (creating the position keys), one step
    const std::string typed = FileBytes();
    ASSERT_NE(typed, start);
    // X and Y are typed separately but stored together by OK, so a single undo leads from placed
    // back to typed.
    Retype(items, ItemDlgIds::IDC_XPOS, "150"); // the position is stored by OK
    Retype(items, ItemDlgIds::IDC_YPOS, "40");
    Click(items, IDOK);
    QApplication::processEvents();
    const std::string placed = FileBytes();
    ASSERT_NE(placed, typed);

    EXPECT_TRUE(MenuAction(ID_EDIT_UNDO)->isEnabled());
    // The text after the tab is the shortcut that Qt shows at the menu's right edge. The step is
    // named after the item and what changed, here its position.
    EXPECT_EQ(MenuText(ID_EDIT_UNDO), QString::fromUtf8("アンドゥ: タイトル1 の位置(&U)\tCtrl+Z"))
        << KeysOf(m_app->Journal().UndoStep());
    // Reset right before the undo, so that the count of 1 below belongs to the undo alone.
    View()->m_nUpdates = 0;
    Undo();
    EXPECT_EQ(FileBytes(), typed);
    EXPECT_EQ(View()->m_nUpdates, 1); // the sheet shows it
    EXPECT_EQ(MenuText(ID_EDIT_UNDO), QString::fromUtf8("アンドゥ: タイトル1(&U)\tCtrl+Z"));
    EXPECT_EQ(MenuText(ID_EDIT_REDO), QString::fromUtf8("リドゥ: タイトル1 の位置(&R)\tCtrl+Y"));
    // Alt+Backspace is the second key for undo, as Ctrl+Shift+Z further down is for redo.
    PressKey(Sheet(), Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(FileBytes(), start);
    EXPECT_FALSE(MenuAction(ID_EDIT_UNDO)->isEnabled());
    Redo();
    EXPECT_EQ(FileBytes(), typed);
    PressKey(Sheet(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(FileBytes(), placed);
    EXPECT_FALSE(MenuAction(ID_EDIT_REDO)->isEnabled());
}

TEST_F(UndoTest, OptionsTitlesAndLinesAreStepsToo) {
    const std::string start = FileBytes();
    // Options: the layout changed and a new title added and chosen, in one OK.
    m_modal = [](CDialog& d) {
        if (auto* options = dynamic_cast<COptionDlg*>(&d)) {
            Retype(*options, OptionDlgIds::IDC_COLUMN, "4");
            Click(*options, IDOK);
        }
    };
    MenuAction(ID_OPTIONS)->trigger();
    // The modal dialog runs inside trigger(), so the file is already written when it returns.
    const std::string laidOut = FileBytes();
    ASSERT_NE(laidOut, start);
    m_modal = [](CDialog& d) {
        if (auto* options = dynamic_cast<COptionDlg*>(&d)) {
            // This click opens the title dialog, whose own loop calls the script again and takes
            // the other branch. The OK for the options follows only after the titles are closed.
            Click(*options, OptionDlgIds::IDC_SELECT_TITLE); // the title list
            Click(*options, IDOK);
        } else if (auto* titles = dynamic_cast<CTitleDlg*>(&d)) {
            Retype(*titles, TitleDlgIds::IDC_TITLE, "FD");
            Click(*titles, TitleDlgIds::IDC_ADD); // 追加
            Click(*titles, IDOK);
        }
    };
    MenuAction(ID_OPTIONS)->trigger();
    const std::string titled = FileBytes();
    ASSERT_NE(titled.find("Titles=Default|FD"), std::string::npos) << titled;

    // A decoration line from the item dialog.
    CItemDlg& items = OpenItems();
    m_modal = [](CDialog& d) {
        if (auto* line = dynamic_cast<CLineDlg*>(&d)) {
            Retype(*line, LineDlgIds::IDC_START_X, "5");
            Retype(*line, LineDlgIds::IDC_END_X, "200");
            Click(*line, IDOK);
        }
    };
    Click(items, ItemDlgIds::IDC_LINE1);
    const std::string lined = FileBytes();
    ASSERT_NE(lined, titled);
    EXPECT_EQ(MenuText(ID_EDIT_UNDO), QString::fromUtf8("アンドゥ: 飾り線1(&U)\tCtrl+Z"))
        << KeysOf(m_app->Journal().UndoStep());
    Click(items, IDOK); // creates the item's keys in the new title
    QApplication::processEvents();
    const std::string stored = FileBytes();

    Undo();
    EXPECT_EQ(FileBytes(), lined);
    Undo();
    EXPECT_EQ(FileBytes(), titled);
    // Every step back, whatever the dialogs wrote in between.
    while (MenuAction(ID_EDIT_UNDO)->isEnabled())
        Undo();
    EXPECT_EQ(FileBytes(), start);
    // The loops run until the menu disables the command, so the test does not depend on how many
    // steps the dialogs made.
    while (MenuAction(ID_EDIT_REDO)->isEnabled())
        Redo();
    EXPECT_EQ(FileBytes(), stored);
}

TEST_F(UndoTest, AStepAnotherInstanceChangedSinceIsRefusedAndTold) {
    CItemDlg& items = OpenItems();
    Retype(items, ItemDlgIds::IDC_XPOS, "150");
    Click(items, IDOK);
    QApplication::processEvents();

    CProfileStore other(ProfilePath()); // the program running a second time
    ASSERT_TRUE(other.WriteString("Default", Sjis("タイトル1xpos"), "77"));
    // Taken after the foreign write: the step left 150 in the key but the file now says 77, and
    // the refused undo must leave that 77 alone.
    const std::string theirs = FileBytes();
    m_ui->Clear();
    Undo();
    EXPECT_EQ(FileBytes(), theirs);
    ASSERT_EQ(m_ui->MessageTexts().size(), 1u);
    // Both sides are code page 932 bytes, so the search compares like with like.
    EXPECT_NE(m_ui->MessageTexts()[0].view().find(Sjis("アンドゥしませんでした").view()),
              std::string_view::npos);
    EXPECT_TRUE(MenuAction(ID_EDIT_UNDO)->isEnabled()); // kept, for when it applies again
}
} // namespace

namespace {
TEST_F(UndoTest, AFontAndATitleDeletedComeBack) {
    const std::string start = FileBytes();
    // A font chosen in the font dialog from the item dialog: one step, named after the item.
    CItemDlg& items = OpenItems();
    m_modal = [](CDialog& d) {
        if (!dynamic_cast<CFontDialog*>(&d))
            return;
        QWidget* window = WidgetOf(&d);
        QLineEdit* size = window->findChild<QLineEdit*>("size");
        // The field already holds a size, so it is emptied first; otherwise the digits could be
        // added to the old value.
        size->selectAll();
        QTest::keyClick(size, Qt::Key_Delete);
        QTest::keyClicks(size, "20");
        QTest::mouseClick(window->findChild<QPushButton*>("ok"), Qt::LeftButton);
    };
    Click(items, ItemDlgIds::IDC_FONT);
    const std::string fonted = FileBytes();
    ASSERT_NE(fonted.find(Bytes("タイトル1Font=")), std::string::npos) << fonted;
    EXPECT_EQ(MenuText(ID_EDIT_UNDO),
              QString::fromUtf8("アンドゥ: タイトル1 のフォント(&U)\tCtrl+Z"))
        << KeysOf(m_app->Journal().UndoStep());
    // Cancelling the item dialog does not take the font back: it was stored when the font dialog
    // closed, and the undo below has to remove it.
    Click(items, IDCANCEL);
    QApplication::processEvents();
    Undo();
    EXPECT_EQ(FileBytes(), start);
    Redo();
    EXPECT_EQ(FileBytes(), fonted);

    // A title added, then deleted from the title list: each a step of the title list.
    WriteFile("[Option]\r\nCurTitle=Default\r\n\r\n[CurSetting]\r\nTitles=Default|FD|\r\n\r\n"
              "[Default]\r\nColumn=2\r\n[FD]\r\nColumn=3\r\n");
    const std::string two = FileBytes();
    m_modal = [](CDialog& d) {
        if (auto* options = dynamic_cast<COptionDlg*>(&d)) {
            Click(*options, OptionDlgIds::IDC_SELECT_TITLE);
            // The options are cancelled, yet the deletion stays, because the title dialog's own OK
            // has stored it.
            Click(*options, IDCANCEL);
        } else if (auto* titles = dynamic_cast<CTitleDlg*>(&d)) {
            auto* list = Control<QListWidget>(*titles, TitleDlgIds::IDC_TITLE_LIST);
            const QList<QListWidgetItem*> fd = list->findItems("FD", Qt::MatchExactly);
            ASSERT_EQ(fd.size(), 1);
            list->setCurrentItem(fd[0]);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(fd[0]).center());
            Click(*titles, TitleDlgIds::IDC_DELETE); // 削除
            Click(*titles, IDOK);
        }
    };
    MenuAction(ID_OPTIONS)->trigger();
    const std::string deleted = FileBytes();
    ASSERT_EQ(deleted.find("|FD|"), std::string::npos) << deleted;
    EXPECT_EQ(MenuText(ID_EDIT_UNDO), QString::fromUtf8("アンドゥ: タイトルの一覧(&U)\tCtrl+Z"))
        << KeysOf(m_app->Journal().UndoStep());
    Undo();
    EXPECT_EQ(FileBytes(), two);
}
} // namespace

namespace {
TEST_F(UndoTest, TheOpenItemDialogShowsWhatTheUndoPutBack) {
    CItemDlg& items = OpenItems();
    Retype(items, ItemDlgIds::IDC_CONTENT, "ABC");
    Retype(items, ItemDlgIds::IDC_XPOS, "120");
    Click(items, ItemDlgIds::IDC_VIEW_UPDATE); // 表示更新: stores the position
    const std::string stored = FileBytes();
    ASSERT_NE(stored.find(Bytes("タイトル1xpos=120")), std::string::npos) << stored;
    Undo(); // the position
    // Only the position goes back, from 120 to 0; the text ABC belongs to the earlier step.
    EXPECT_EQ(EditText(items, ItemDlgIds::IDC_XPOS), QString("0"));
    Undo(); // the text
    // In Qt a null QString compares equal to an empty one, so this checks for an emptied field.
    EXPECT_EQ(EditText(items, ItemDlgIds::IDC_CONTENT), QString());
    Redo();
    EXPECT_EQ(EditText(items, ItemDlgIds::IDC_CONTENT), QString("ABC"));
    Click(items, IDCANCEL);
}

TEST_F(UndoTest, BindingADataFileInTheItemDialogIsOneStep) {
    const std::string csv = (m_dir / "disks.csv").string();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // dialog reads it. The first line is the header, which leaves two data rows, hence "1 / 2"
    // below.
    std::ofstream(csv) << "disk\nD1\nD2\n";
    CItemDlg& items = OpenItems();
    const std::string before = FileBytes();
    // The answer must be set before the click, since the file dialog opens and closes within it.
    m_ui->AnswerFileDialog(csv);
    Click(items, ItemDlgIds::IDC_CHOOSE_DATA);
    ASSERT_EQ(m_app->GetProfileString("Default", "DataFile"), CString(csv));
    EXPECT_EQ(Control<QLabel>(items, ItemDlgIds::IDC_ROW_LINE)->text(),
              QString("データ 1 / 2 行目"));
    Undo();
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(Control<QLabel>(items, ItemDlgIds::IDC_ROW_LINE)->text(),
              QString("データファイルなし"))
        << "the dialog follows the undo";
    EXPECT_EQ(Control<QLabel>(items, ItemDlgIds::IDC_DATA_NAME)->text(), QString());
    Redo();
    // The profile keeps the full path, while this label shows the file name alone.
    EXPECT_EQ(Control<QLabel>(items, ItemDlgIds::IDC_DATA_NAME)->text(), QString("disks.csv"));
    Click(items, IDCANCEL);
}
} // namespace
