// Typing and clicking as users do: the decoration line dialog, which shows its fields again at
// every keystroke, leaves the caret, the selection and the undo history where the user put them;
// a click on the blank part of the title list keeps the list's selection, so 削除 deletes the
// selected entry. Asserted on the profile's bytes.
#include "dialogs/LineDlg.h"
#include "dialogs/LineDlgIds.h"
#include "dialogs/TitleDlg.h"
#include "dialogs/TitleDlgIds.h"

#include "DialogFixture.h"
#include "render/VylcardView.h"

namespace {
constexpr int kLineStartX = LineDlgIds::IDC_START_X;
constexpr int kTitleEdit = TitleDlgIds::IDC_TITLE;
constexpr int kTitleList = TitleDlgIds::IDC_TITLE_LIST;
constexpr int kTitleDelete = TitleDlgIds::IDC_DELETE;

// Keys as a user presses them: '\b' is Backspace, '<' the left arrow, 'z' Ctrl+Z (undo), any
// other character is typed.
void Press(QLineEdit* edit, const std::string& keys) {
    for (const char k : keys) {
        if (k == '\b')
            QTest::keyClick(edit, Qt::Key_Backspace);
        else if (k == '<')
            QTest::keyClick(edit, Qt::Key_Left);
        else if (k == 'z')
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        else
            TypeText(edit, QString(QChar(k)));
    }
}

struct CaretCase {
    const char* what;
    const char* before;   // the stored start x
    int selStart, selEnd; // the caret (equal) or a selection, set by the user before typing
    std::string keys;
    const char* shown;  // the field afterwards
    int caret;          // where the caret is afterwards
    const char* stored; // what OK stores
};

class LineDlgTyping : public DialogFixture, public ::testing::WithParamInterface<CaretCase> {};

TEST_P(LineDlgTyping, TheCaretSelectionAndUndoStayTheUsers) {
    const CaretCase& c = GetParam();
    WriteFile(std::string("[Default]\r\nLine1sx=") + c.before + "\r\n");
    CVylcardView view;
    CLineDlg dlg(&view);
    dlg.m_nLine = 1;
    m_ui->OnModal([&](CDialog& d) {
        QLineEdit* edit = Control<QLineEdit>(d, kLineStartX);
        edit->setFocus();
        if (c.selStart == c.selEnd)
            edit->setCursorPosition(c.selStart);
        else
            edit->setSelection(c.selStart, c.selEnd - c.selStart);
        Press(edit, c.keys);
        EXPECT_EQ(edit->text(), QString(c.shown));
        EXPECT_EQ(edit->cursorPosition(), c.caret);
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(FileBytes(), std::string("[Default]\r\nLine1sx=") + c.stored +
                               "\r\nLine1sy=0\r\nLine1ex=0\r\nLine1ey=0\r\nLine1Width=1\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LineDlgTyping,
    ::testing::Values(CaretCase{"TypedAtTheStart", "12", 0, 0, "34", "3412", 2, "3412"},
                      CaretCase{"TypedInTheMiddle", "12", 1, 1, "x5", "1x52", 3, "1x52"},
                      CaretCase{"TypedAtTheEnd", "12", 2, 2, "3", "123", 3, "123"},
                      CaretCase{"SelectionReplaced", "1234", 1, 3, "9", "194", 2, "194"},
                      CaretCase{"BackspaceInTheMiddle", "1234", 2, 2, "\b\b9", "934", 1, "934"},
                      CaretCase{"ArrowThenTyped", "12", 2, 2, "<<7<8", "8712", 1, "8712"},
                      CaretCase{"UndoTakesBackTheTyping", "12", 1, 1, "9z", "12", 1, "12"},
                      CaretCase{"UndoAfterBackspace", "123", 3, 3, "\bz", "123", 3, "123"}),
    [](const auto& info) { return std::string(info.param.what); });

struct BlankClickCase {
    const char* what;
    int selected;      // the entry clicked first, or -1 for none
    const char* typed; // the edit's text
    int blankClicks;   // clicks below the entries, then 削除
    QStringList left;  // the list afterwards
    const char* titles;
};

class TitleListBlankClick : public DialogFixture,
                            public ::testing::WithParamInterface<BlankClickCase> {};

TEST_P(TitleListBlankClick, KeepsTheSelectionForDelete) {
    const BlankClickCase& c = GetParam();
    WriteFile("[CurSetting]\r\nTitles=A|B|C|\r\n");
    CTitleDlg dlg;
    m_ui->OnModal([&](CDialog& d) {
        QListWidget* list = Control<QListWidget>(d, kTitleList);
        Retype(d, kTitleEdit, c.typed);
        if (c.selected >= 0)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(c.selected)).center());
        const QPoint blank(5, list->viewport()->height() - 3);
        ASSERT_FALSE(list->indexAt(blank).isValid()) << "the point must lie below the entries";
        for (int i = 0; i < c.blankClicks; ++i)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, blank);
        EXPECT_EQ(static_cast<CTitleDlg&>(d).m_listTitles.GetCurSel(),
                  c.selected >= 0 ? c.selected : LB_ERR);
        EXPECT_EQ(list->selectedItems().size(), c.selected >= 0 ? 1 : 0);
        Click(d, kTitleDelete);
        EXPECT_EQ(ListTexts(d, kTitleList), c.left);
        if (EditText(d, kTitleEdit).isEmpty()) // deleting the typed name cleared it
            Retype(d, kTitleEdit, "A");
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(FileBytes(), std::string("[CurSetting]\r\nTitles=") + c.titles + "\r\n");
    EXPECT_TRUE(m_ui->MessageTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, TitleListBlankClick,
    ::testing::Values(
        BlankClickCase{"SelectedEntryGoesNotTheTypedName",
                       1,
                       "Default",
                       1,
                       {"A", "C", "Default"},
                       "A|C|Default|"},
        BlankClickCase{"SeveralBlankClicks", 2, "A", 3, {"A", "B", "Default"}, "A|B|Default|"},
        BlankClickCase{
            "NoSelectionTheTypedNameGoes", -1, "b", 1, {"A", "C", "Default"}, "A|C|Default|"}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
