// The item and options dialogs by keyboard alone: the keyboard starts in the first field to type
// in, Tab visits the controls in reading order (group by group, OK and Cancel last), and the
// item list chooses with the arrow keys and Enter without closing the dialog.
#include "ItemDlgFixture.h"

#include "dialogs/ItemDlgIds.h"
#include "dialogs/OptionDlg.h"
#include "dialogs/OptionDlgIds.h"

#include <QApplication>
#include <QListWidget>

namespace {
// The id of the control that has the keyboard, among `ids`; 0 for none of them.
int FocusedId(const CWnd& d, const std::vector<int>& ids) {
    for (int id : ids)
        if (WidgetOf(d.GetDlgItem(id)) == QApplication::focusWidget())
            return id;
    return 0;
}

// The ids the focus passes through, from where it starts, for one round of Tab.
std::vector<int> TabRound(const CWnd& d, const std::vector<int>& ids) {
    std::vector<int> seen{FocusedId(d, ids)};
    for (std::size_t i = 0; i < ids.size() + 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const int id = FocusedId(d, ids);
        if (id == seen.front())
            break;
        seen.push_back(id);
    }
    return seen;
}

class KeyboardTest : public ItemDlgFixture {};

TEST_F(KeyboardTest, TheItemDialogStartsInTheTextAndTabsInReadingOrder) {
    WriteFile("[Option]\r\nCurTitle=FD\r\n[FD]\r\nタイトル1=見出し\r\n");
    CItemDlg& d = Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(&d)));
    // The serial fields are disabled unless "シリアル" is chosen: Tab passes them by.
    // The barcode group (170 to 172) stands below the decoration lines; the data file's row
    // buttons (174 to 176) are disabled without a data file; below them the data file's button
    // (178) is reached, its unbinding (179) only while a file is bound.
    using namespace ItemDlgIds;
    const std::vector<int> ids = {IDOK,
                                  IDCANCEL,
                                  IDC_CONTENT,
                                  IDC_FONT,
                                  IDC_XPOS,
                                  IDC_YPOS,
                                  IDC_ITEM,
                                  IDC_ITEM_LIST,
                                  IDC_TITLE,
                                  IDC_SELECT_TITLE,
                                  IDC_VIEW_UPDATE,
                                  IDC_INITIAL,
                                  IDC_MAX,
                                  IDC_LINE1,
                                  IDC_LINE2,
                                  IDC_LINE3,
                                  IDC_CENTERING,
                                  IDC_RIGHT_ALIGN,
                                  IDC_BARCODE_LIST,
                                  IDC_BARCODE_WIDTH,
                                  IDC_BARCODE_HEIGHT,
                                  IDC_FIRST_ROW,
                                  IDC_PREVIOUS_ROW,
                                  IDC_NEXT_ROW,
                                  IDC_CHOOSE_DATA,
                                  IDC_UNBIND_DATA};
    EXPECT_EQ(
        TabRound(d, ids),
        (std::vector<int>{
            IDC_CONTENT,       IDC_VIEW_UPDATE,    IDC_XPOS,        IDC_YPOS,  IDC_CENTERING,
            IDC_RIGHT_ALIGN,   IDC_LINE1,          IDC_LINE2,       IDC_LINE3, IDC_BARCODE_LIST,
            IDC_BARCODE_WIDTH, IDC_BARCODE_HEIGHT, IDC_CHOOSE_DATA, IDOK,      IDCANCEL,
            IDC_TITLE,         IDC_SELECT_TITLE,   IDC_FONT,        IDC_ITEM,  IDC_ITEM_LIST}));
}

TEST_F(KeyboardTest, TheOptionsDialogStartsInTheCountsAndTabsInReadingOrder) {
    using namespace OptionDlgIds;
    const std::vector<int> ids = {IDOK,
                                  IDCANCEL,
                                  IDC_TITLE,
                                  IDC_COLUMN,
                                  IDC_LINE,
                                  IDC_MAX_PAGE,
                                  IDC_GAP,
                                  IDC_TOP,
                                  IDC_LEFT,
                                  IDC_STANDARD_SIZE,
                                  IDC_INCH_MODE,
                                  IDC_CM_MODE,
                                  IDC_HEIGHT,
                                  IDC_WIDTH,
                                  IDC_SELECT_TITLE,
                                  IDC_NO_CUT_LINE,
                                  IDC_FD_MO,
                                  IDC_FD_ONLY,
                                  IDC_MO_ONLY,
                                  IDC_GUIDE_COLOR,
                                  IDC_TRANSPARENT,
                                  IDC_SHEET};
    std::vector<int> round;
    m_ui->OnModal([&](CDialog& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(&d)));
        round = TabRound(d, ids);
    });
    COptionDlg dlg;
    dlg.DoModal();
    // Counts, then the name and its list, the mode, the buttons and checks at the right, the page
    // count, the label size with its presets and the sheet catalogue's button, the position; the
    // centimetre box is disabled.
    EXPECT_EQ(round,
              (std::vector<int>{IDC_COLUMN,    IDC_LINE,          IDC_TITLE,       IDC_SELECT_TITLE,
                                IDC_INCH_MODE, IDC_STANDARD_SIZE, IDC_GUIDE_COLOR, IDC_TRANSPARENT,
                                IDC_MAX_PAGE,  IDC_NO_CUT_LINE,   IDC_WIDTH,       IDC_HEIGHT,
                                IDC_FD_MO,     IDC_MO_ONLY,       IDC_FD_ONLY,     IDC_SHEET,
                                IDC_GAP,       IDC_TOP,           IDC_LEFT,        IDOK,
                                IDCANCEL}));
}

// Down and Up choose the item as a click does; Enter in the list chooses and keeps the dialog
// open; Enter in a field is OK.
TEST_F(KeyboardTest, TheItemListChoosesWithArrowsAndEnterWithoutClosing) {
    WriteFile("[Option]\r\nCurTitle=FD\r\n[FD]\r\nタイトル1=見出し\r\nタイトル2=副題\r\n");
    CItemDlg& d = Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(&d)));
    QListWidget* list = Control<QListWidget>(d, kItemList);
    list->setFocus();
    const auto row = [&](const char* utf8) {
        return list->row(list->findItems(QString::fromUtf8(utf8), Qt::MatchExactly).front());
    };
    list->setCurrentRow(row("タイトル1"), QItemSelectionModel::NoUpdate);
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentRow(), row("タイトル1") + 1);
    const std::string next = list->currentItem()->text().toStdString();
    EXPECT_EQ(EditText(d, kItemField).toStdString(), next);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(EditText(d, kItemField), QString::fromUtf8("タイトル1"));
    EXPECT_EQ(EditText(d, kContent), QString::fromUtf8("見出し"));

    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(m_alive) << "Enter in the list does not close the dialog";
    EXPECT_EQ(EditText(d, kItemField).toStdString(), next);

    Control<QLineEdit>(d, kContent)->setFocus();
    QTest::keyClick(Control<QLineEdit>(d, kContent), Qt::Key_Return);
    EXPECT_FALSE(m_alive) << "Enter in a field is OK";
}
} // namespace
