// One current title in every window: the main window's caption names it, and the open item
// dialog follows it when the options dialog or another program changes it, so what is typed
// lands in the design that the sheet shows.
#include "tests/app/ProgramFixture.h"

#include "dialogs/ItemDlgIds.h"
#include "dialogs/OptionDlgIds.h"
#include "platform/profile/ProfileStore.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {
constexpr int kContent = ItemDlgIds::IDC_CONTENT;
constexpr int kXPos = ItemDlgIds::IDC_XPOS;
constexpr int kTitleField = ItemDlgIds::IDC_TITLE;
constexpr int kSerialHint = ItemDlgIds::IDC_SERIAL_HINT;
constexpr int kName = OptionDlgIds::IDC_TITLE;
constexpr int kColumn = OptionDlgIds::IDC_COLUMN;

class CurrentTitleTest : public ProgramFixture {
protected:
    QString Caption() const { return MainWindow()->windowTitle(); }
    CItemDlg& OpenItemDialog() {
        Frame()->OnCommand(ID_ITEM_INPUT, CN_COMMAND);
        QApplication::processEvents();
        EXPECT_EQ(ItemDialogs().size(), 1u);
        return *ItemDialogs().front();
    }
    // The options command, its dialog driven by `drive` (then OK).
    void RunOptions(std::function<void(COptionDlg&)> drive) {
        m_ui->OnModal([drive](CDialog& d) {
            auto* options = dynamic_cast<COptionDlg*>(&d);
            ASSERT_NE(options, nullptr);
            drive(*options);
            Click(d, IDOK);
        });
        Frame()->OnCommand(ID_OPTIONS, CN_COMMAND);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents(); // idle time
    }
    std::string Value(const char* utf8Section, const char* utf8Key) const {
        CProfileStore file(ProfilePath()); // the file as another program reads it
        return Cp932ToUtf8(file.GetString(Sjis(utf8Section), Sjis(utf8Key), "(missing)"));
    }
};

const char* const kTwoTitles = "[Option]\r\nCurTitle=FD\r\n"
                               "[FD]\r\nタイトル1=FD見出し\r\nタイトル1xpos=5\r\n"
                               "[MO]\r\nタイトル1=MO見出し\r\nタイトル1xpos=7\r\n";

TEST_F(CurrentTitleTest, TheItemDialogAndTheCaptionFollowTheOptionsDialogsTitle) {
    WriteFile(kTwoTitles);
    Start();
    const QString app = QString::fromUtf8("フロッピーラベル印刷ソフト VYL Raziza - ZadAviviy");
    EXPECT_EQ(Caption(), app + QString::fromUtf8(" [ﾀｲﾄﾙ名: FD]"));
    CItemDlg& d = OpenItemDialog();
    EXPECT_EQ(EditText(d, kTitleField), QString("FD"));
    Retype(d, kXPos, "33"); // typed for FD, not stored yet

    RunOptions([](COptionDlg& o) { Retype(o, kName, "MO"); });
    ASSERT_EQ(ItemDialogs().size(), 1u);
    EXPECT_EQ(EditText(d, kTitleField), QString("MO"));
    EXPECT_EQ(EditText(d, kContent), QString::fromUtf8("MO見出し"));
    EXPECT_EQ(EditText(d, kXPos), QString("7"));
    EXPECT_EQ(Caption(), app + QString::fromUtf8(" [ﾀｲﾄﾙ名: MO]"));
    EXPECT_EQ(Value("FD", "タイトル1xpos"), "33")
        << "what was typed went to the title it was typed for";

    // Typing now writes the current title; OK leaves it current.
    QLineEdit* content = Control<QLineEdit>(d, kContent);
    content->setFocus();
    content->end(false);
    TypeText(content, "!");
    Click(d, IDOK);
    QApplication::processEvents();
    EXPECT_EQ(Value("MO", "タイトル1"), "MO見出し!");
    EXPECT_EQ(Value("FD", "タイトル1"), "FD見出し");
    EXPECT_EQ(Value("Option", "CurTitle"), "MO");
}

TEST_F(CurrentTitleTest, AnotherProgramsTitleIsFollowedAtTheNextMessage) {
    WriteFile(kTwoTitles);
    Start();
    CItemDlg& d = OpenItemDialog();
    {
        CProfileStore other(ProfilePath());
        ASSERT_TRUE(other.WriteString("Option", "CurTitle", "MO"));
    }
    EXPECT_EQ(EditText(d, kTitleField), QString("FD")) << "not before a message is handled";
    QMouseEvent move(QEvent::MouseButtonPress, QPointF(5, 5),
                     Viewport()->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &move);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(EditText(d, kTitleField), QString("MO"));
    EXPECT_EQ(EditText(d, kContent), QString::fromUtf8("MO見出し"));
    EXPECT_TRUE(Caption().endsWith(QString::fromUtf8(" [ﾀｲﾄﾙ名: MO]"))) << Caption().toStdString();
    Click(d, IDOK);
    EXPECT_EQ(Value("Option", "CurTitle"), "MO");
}

// Nobody touches the program while another one switches the title and edits the sheet: within
// a second the caption, the open item dialog and the sheet show it, with no message handled.
TEST_F(CurrentTitleTest, AnotherProgramsChangeIsFollowedAtIdleTimeWithoutAnyMessage) {
    WriteFile(kTwoTitles);
    Start();
    CItemDlg& d = OpenItemDialog();
    QApplication::processEvents();
    const int updatesBefore = View()->m_nUpdates;
    {
        CProfileStore other(ProfilePath());
        ASSERT_TRUE(other.WriteString("Option", "CurTitle", "MO"));
    }
    for (int i = 0; i < 40 && EditText(d, kTitleField) != QString("MO"); ++i)
        QTest::qWait(50); // timers only: no input reaches the program
    EXPECT_EQ(EditText(d, kTitleField), QString("MO"));
    EXPECT_EQ(EditText(d, kContent), QString::fromUtf8("MO見出し"));
    EXPECT_TRUE(Caption().endsWith(QString::fromUtf8(" [ﾀｲﾄﾙ名: MO]"))) << Caption().toStdString();
    EXPECT_GT(View()->m_nUpdates, updatesBefore) << "the sheet is drawn again";

    // The program's own writes are no other program's: they ask for no second redraw.
    QTest::qWait(600);
    const int updatesSettled = View()->m_nUpdates;
    QLineEdit* content = Control<QLineEdit>(d, kContent);
    content->setFocus();
    content->end(false);
    TypeText(content, "x"); // written to the file, and one redraw of its own
    QTest::qWait(1100);
    EXPECT_EQ(Value("MO", "タイトル1"), "MO見出しx");
    EXPECT_EQ(View()->m_nUpdates, updatesSettled + 1);
    Click(d, IDOK);
}

// A title change seen while a dialog of the item dialog's own is open waits for it: the font
// chosen goes to the title whose item it was chosen for, and the item dialog follows afterwards.
TEST_F(CurrentTitleTest, TheItemDialogFollowsOnlyOnceItsOwnDialogHasEnded) {
    WriteFile(kTwoTitles);
    Start();
    CItemDlg& d = OpenItemDialog();
    QString shownDuringTheFontDialog;
    m_ui->OnModal([&](CDialog& font) {
        {
            CProfileStore other(ProfilePath());
            ASSERT_TRUE(other.WriteString("Option", "CurTitle", "MO"));
        }
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5),
                          Viewport()->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &press);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents(); // idle time inside the font dialog's loop
        shownDuringTheFontDialog = EditText(d, kTitleField);
        QTest::mouseClick(WidgetOf(&font)->findChild<QPushButton*>("ok"), Qt::LeftButton);
    });
    Click(d, ItemDlgIds::IDC_FONT); // ﾌｫﾝﾄ
    EXPECT_EQ(shownDuringTheFontDialog, QString("FD"));
    EXPECT_NE(Value("FD", "タイトル1Font"), "(missing)");
    EXPECT_EQ(Value("MO", "タイトル1Font"), "(missing)");
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(EditText(d, kTitleField), QString("MO"));
    Click(d, IDCANCEL);
}

// The serial range line counts the labels of a run with the layout the options dialog just set.
TEST_F(CurrentTitleTest, TheSerialRangeLineFollowsTheLayout) {
    WriteFile("[Option]\r\nCurTitle=FD\r\n[FD]\r\nColumn=2\r\nLine=3\r\nシリアル=No.%i\r\n"
              "Initial=1\r\nMax=4\r\n");
    Start();
    CItemDlg& d = OpenItemDialog();
    QLabel* hint = Control<QLabel>(d, kSerialHint);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), QString::fromUtf8("1回の印刷 6 枚のうち、番号が付くのは 4 枚です"));
    RunOptions([](COptionDlg& o) { Retype(o, kColumn, "1"); });
    EXPECT_EQ(hint->text(), QString()) << "3 labels, all numbered";
    RunOptions([](COptionDlg& o) { Retype(o, kColumn, "3"); });
    EXPECT_EQ(hint->text(), QString::fromUtf8("1回の印刷 9 枚のうち、番号が付くのは 4 枚です"));
    Click(d, IDCANCEL);
}
} // namespace
