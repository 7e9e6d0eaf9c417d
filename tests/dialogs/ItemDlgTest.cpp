// The item input dialog driven through its widgets: what it shows on opening, the position
// check, the serial group, choosing items and titles, OK and Cancel, read back from the file.
#include "ItemDlgFixture.h"
#include "dialogs/TitleDlgIds.h"

#include "dialogs/LineDlg.h"
#include "dialogs/TitleDlg.h"
#include "platform/ui/FontDialog.h"

#include <QCheckBox>
#include <QComboBox>

#include <QScreen>

namespace {

// Adds nothing to the fixture: it names the suite and is the base of the title list and font
// dialog suites further down, which add their own answers for the dialogs they open.
class ItemDlgTest : public ItemDlgFixture {};

TEST_F(ItemDlgTest, OpensOnTitle1OfTheCurrentTitleAndWritesNothing) {
    struct Case {
        const char* file; // UTF-8
        const char* title;
        const char *text, *x, *y;
    };
    // In the second case [Default] holds "no", so a dialog that ignored "CurTitle" would show that
    // text. Its section has no position keys, and both fields must then read 0.
    const Case cases[] = {
        // No "CurTitle": "Default".
        {"[Default]\r\nタイトル1=FD 2026\r\nタイトル1xpos=12\r\nタイトル1ypos=30\r\n", "Default",
         "FD 2026", "12", "30"},
        {"[Option]\r\nCurTitle=MO\r\n[MO]\r\nタイトル1=光磁気\r\n[Default]\r\nタイトル1=no\r\n",
         "MO", "光磁気", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        WriteFile(c.file);
        CItemDlg& d = Open();
        EXPECT_EQ(d.GetWindowText(), Sjis("項目入力"));
        EXPECT_EQ(EditText(d, kTitleField), QString::fromUtf8(c.title));
        EXPECT_EQ(EditText(d, kItemField), QString("タイトル1"));
        EXPECT_EQ(EditText(d, kContent), QString::fromUtf8(c.text));
        EXPECT_EQ(EditText(d, kXPos), QString(c.x));
        EXPECT_EQ(EditText(d, kYPos), QString(c.y));
        for (int id : {kInitial, kMax, kInitialLabel, kMaxLabel})
            EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_EQ(ListTexts(d, kItemList).size(), 9);
        EXPECT_TRUE(ListTexts(d, kItemList).contains("シリアル"));
        EXPECT_EQ(Control<QListWidget>(d, kItemList)->currentRow(), -1) << "no entry is selected";
        EXPECT_TRUE(d.IsWindowVisible());
        QWidget* window = WidgetOf(&d);
        const int screenWidth = QGuiApplication::primaryScreen()->size().width();
        // The window sits in the top right corner: on a screen 1920 wide, a window 400 wide starts
        // at x = 1520, y = 0. frameGeometry() includes the window frame, which geometry() would
        // leave out.
        EXPECT_EQ(window->frameGeometry().topLeft(),
                  QPoint(screenWidth - window->frameGeometry().width(), 0));
        // Compared byte for byte, so even a missing key created with its default on opening would
        // fail here.
        EXPECT_EQ(FileBytes(), Bytes(c.file));
        EXPECT_EQ(m_ui->Events().size(), 0u);
        // Each round opens its own dialog on a new file, so this one has to end first.
        d.DestroyWindow();
        EXPECT_FALSE(m_alive) << "the dialog deletes itself with its window";
    }
}

// Each case types its characters one by one into an emptied field.
TEST_F(ItemDlgTest, PositionCheckRefusesWhatLiesOutsideTheLabel) {
    struct Case {
        int field;
        const char* typed;
        int refusals;      // beeps, each with one message
        const char* shown; // the field afterwards
    };
    // The cases stand on both sides of each limit: 358 and 220 pass, 359 and 221 are refused. A
    // refused field shows 10, not the last text that was accepted: typing 221 passes 2 and 22 and
    // still ends at 10.
    const Case cases[] = {
        {kXPos, "359", 1, "10"},                              // 3 and 35 are accepted, 359 is not
        {kXPos, "358", 0, "358"}, {kXPos, "12ab", 0, "12ab"}, // reads as 12
        {kYPos, "220", 0, "220"}, {kYPos, "221", 1, "10"},    {kYPos, "-", 0, "-"}, // reads as 0
        {kYPos, "-1", 1, "10"},
    };
    WriteFile("[Default]\r\nタイトル1=A\r\n");
    CItemDlg& d = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.field == kXPos ? " x" : " y"));
        QLineEdit* edit = Control<QLineEdit>(d, c.field);
        edit->setFocus();
        edit->selectAll();
        // Forgets the events of the case before, so that the counts and the event order checked
        // below belong to this field and this text alone.
        m_ui->Clear();
        QTest::keyClick(edit, Qt::Key_Delete); // empty reads as 0: accepted
        EXPECT_EQ(m_ui->BeepCount(), 0);
        TypeText(edit, c.typed);
        EXPECT_EQ(edit->text(), QString(c.shown));
        EXPECT_EQ(m_ui->BeepCount(), c.refusals);
        // Stops the test on a wrong count, because the block below reads the first message by
        // index.
        ASSERT_EQ(m_ui->MessageTexts().size(), static_cast<size_t>(c.refusals));
        if (c.refusals) {
            // The beep comes first, then the message with the application's title.
            EXPECT_EQ(m_ui->Events()[0].kind, CUiRecorder::Event::Kind::Beep);
            EXPECT_EQ(MessagesUtf8()[0], "不正な値です");
            EXPECT_EQ(m_ui->Events()[1].caption, CString(kAppTitle));
        }
    }
    EXPECT_EQ(FileBytes(), Bytes("[Default]\r\nタイトル1=A\r\n"))
        << "a position is not stored by typing";
    EXPECT_EQ(m_view->updates, 0);
    // What was accepted is stored later exactly as it was typed.
    Click(d, kViewUpdate);
    // All cases ran in one dialog, so each field holds what its last case left: "12ab" for x, and
    // for y the 10 that replaced the refused "-1".
    EXPECT_EQ(Read("Default", "タイトル1xpos"), CString("12ab"));
    EXPECT_EQ(Read("Default", "タイトル1ypos"), CString("10"));
}

TEST_F(ItemDlgTest, EveryKeystrokeInTheTextWritesTheWholeItemAndRedraws) {
    CItemDlg& d = Open();
    // The position only waits in its field here; the first character typed into the text takes it
    // to the file with the rest of the item.
    Retype(d, kXPos, "40");
    QLineEdit* content = Control<QLineEdit>(d, kContent);
    content->setFocus();
    TypeText(content, "M");
    EXPECT_EQ(FileBytes(),
              Bytes("[Default]\r\nタイトル1=M\r\nタイトル1xpos=40\r\nタイトル1ypos=0\r\n"));
    EXPECT_EQ(m_view->updates, 1);
    // Two characters make two more writes and two more redraws, 1 + 2 = 3. The Japanese one takes
    // two bytes in the file but counts as one change.
    TypeText(content, "O用");
    EXPECT_EQ(FileBytes(),
              Bytes("[Default]\r\nタイトル1=MO用\r\nタイトル1xpos=40\r\nタイトル1ypos=0\r\n"));
    EXPECT_EQ(m_view->updates, 3);
}

TEST_F(ItemDlgTest, ViewUpdateStoresTheItemAndRedraws) {
    CItemDlg& d = Open();
    Retype(d, kYPos, "55");
    Click(d, kViewUpdate);
    // The text and x were never touched, yet their keys are created too: empty text and 0 stand
    // beside the typed 55.
    EXPECT_EQ(FileBytes(),
              Bytes("[Default]\r\nタイトル1=\r\nタイトル1xpos=0\r\nタイトル1ypos=55\r\n"));
    EXPECT_EQ(m_view->updates, 1);
    EXPECT_TRUE(d.IsWindowVisible());
}

TEST_F(ItemDlgTest, ChoosingAnItemWritesThePreviousOneAndLoadsTheChosen) {
    WriteFile("[Default]\r\n社名1=ACME\r\n社名1xpos=7\r\n社名1ypos=8\r\n");
    CItemDlg& d = Open();
    Retype(d, kXPos, "25"); // typed, not yet stored
    DoubleClickItem("社名1");
    EXPECT_EQ(EditText(d, kItemField), QString("社名1"));
    EXPECT_EQ(EditText(d, kContent), QString("ACME"));
    EXPECT_EQ(EditText(d, kXPos), QString("7"));
    EXPECT_EQ(EditText(d, kYPos), QString("8"));
    // The previous item's keys, created although its text was empty; nothing of the loaded one.
    EXPECT_EQ(FileBytes(), Bytes("[Default]\r\n社名1=ACME\r\n社名1xpos=7\r\n社名1ypos=8\r\n"
                                 "タイトル1=\r\nタイトル1xpos=25\r\nタイトル1ypos=0\r\n"));
    EXPECT_EQ(m_view->updates, 0) << "choosing an item asks for no redraw";

    // Double-clicking the current item writes it and reads it back: nothing visible changes.
    Retype(d, kYPos, "9");
    // The 9 survives only because the item is written before it is read: loading first would bring
    // back the 8 from the file.
    DoubleClickItem("社名1");
    EXPECT_EQ(EditText(d, kYPos), QString("9"));
    EXPECT_EQ(Read("Default", "社名1ypos"), CString("9"));
    EXPECT_EQ(m_ui->Events().size(), 0u) << "loading an item runs no position check";

    // A double click that leaves no selection does nothing.
    const std::string before = FileBytes();
    Control<QListWidget>(d, kItemList)->setCurrentRow(-1);
    // Makes sure that Qt's row -1 reaches the dialog as LB_ERR; otherwise the call below could
    // load an item and the test would prove nothing.
    ASSERT_EQ(d.m_listItems.GetCurSel(), LB_ERR);
    // The notification is sent by hand, because a mouse double click on an entry would select it
    // first.
    d.OnCommand(kItemList, LBN_DBLCLK);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(EditText(d, kItemField), QString("社名1"));
}

TEST_F(ItemDlgTest, TheSerialGroupBelongsToTheSerialItemAlone) {
    CItemDlg& d = Open();
    DoubleClickItem("シリアル");
    for (int id : {kInitial, kMax, kInitialLabel, kMaxLabel})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_EQ(EditText(d, kInitial), QString("0")); // the defaults
    EXPECT_EQ(EditText(d, kMax), QString("1"));
    // Both values differ from the defaults 0 and 1, so finding 5 and 25 in the file shows that the
    // typed range was stored.
    Retype(d, kInitial, "5");
    Retype(d, kMax, "25");
    EXPECT_EQ(m_ui->Events().size(), 0u) << "typing in the serial fields checks nothing";

    DoubleClickItem("その他1"); // stores the serial item with its range
    for (int id : {kInitial, kMax, kInitialLabel, kMaxLabel})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(EditText(d, kMax), QString("25")) << "the fields keep showing the serial values";
    EXPECT_EQ(Read("Default", "Initial"), CString("5"));
    EXPECT_EQ(Read("Default", "Max"), CString("25"));

    // Another item stores no serial range.
    Retype(d, kMax, "99");
    DoubleClickItem("その他2");
    EXPECT_EQ(Read("Default", "Max"), CString("25"));

    // The stored range is loaded when the serial item is chosen again.
    WriteFile("[Default]\r\nシリアル=No.%i\r\nInitial=100\r\n");
    DoubleClickItem("シリアル");
    EXPECT_EQ(EditText(d, kContent), QString("No.%i"));
    EXPECT_EQ(EditText(d, kInitial), QString("100"));
    EXPECT_EQ(EditText(d, kMax), QString("1"));
}

// OK stores the whole current item, so a position or serial number typed last is kept.
TEST_F(ItemDlgTest, OkStoresTheCurrentItemWritesTheTitleAndClosesTheDialog) {
    WriteFile("[Default]\r\nシリアル=%i\r\n");
    CItemDlg& d = Open();
    DoubleClickItem("シリアル");
    Retype(d, kXPos, "120");
    Retype(d, kYPos, "15");
    Retype(d, kMax, "30");
    Click(d, IDOK);
    EXPECT_FALSE(m_alive);
    EXPECT_FALSE(m_view->m_bItemDlgOpen);
    // Choosing the serial item asked for no redraw, so this single one comes from OK.
    EXPECT_EQ(m_view->updates, 1);
    // The key order shows the order of the writes: choosing the serial item stored タイトル1 with
    // empty text and zeros, then OK added the serial item's missing keys, and the current title
    // came last. シリアル was already in the file and keeps its place.
    EXPECT_EQ(
        FileBytes(),
        Bytes("[Default]\r\nシリアル=%i\r\nタイトル1=\r\nタイトル1xpos=0\r\nタイトル1ypos=0\r\n"
              "シリアルxpos=120\r\nシリアルypos=15\r\nInitial=0\r\nMax=30\r\n"
              "[Option]\r\nCurTitle=Default\r\n"));
}

TEST_F(ItemDlgTest, EnterAndEscapeEndTheDialogLikeItsButtons) {
    struct Case {
        int key;
        bool stored;
    };
    for (const Case c : {Case{Qt::Key_Return, true}, Case{Qt::Key_Escape, false}}) {
        SCOPED_TRACE(c.key);
        // Without this the 77 stored in the Return round would still be in the file when the
        // Escape round looks for "none".
        std::filesystem::remove(ProfilePath());
        CItemDlg& d = Open();
        QLineEdit* x = Control<QLineEdit>(d, kXPos);
        x->setFocus();
        x->selectAll();
        TypeText(x, "77");
        QTest::keyClick(x, static_cast<Qt::Key>(c.key));
        EXPECT_FALSE(m_alive);
        EXPECT_FALSE(m_view->m_bItemDlgOpen);
        // "none" is the default handed back for a missing key, so the Escape round checks that the
        // position was never written, not that it was written as 0.
        EXPECT_EQ(m_app->GetProfileString("Default", Sjis("タイトル1xpos"), "none"),
                  CString(c.stored ? "77" : "none"));
    }
}

TEST_F(ItemDlgTest, CancelKeepsWhatWasWrittenAndWritesNothingMore) {
    CItemDlg& d = Open();
    QLineEdit* content = Control<QLineEdit>(d, kContent);
    content->setFocus();
    TypeText(content, "残る");
    Retype(d, kXPos, "44"); // typed after the text: not stored
    // Taken before Cancel, so that the comparison afterwards covers the closing alone. The literal
    // below it shows xpos=0: the 44 had not been written earlier either.
    const std::string written = FileBytes();
    Click(d, IDCANCEL);
    EXPECT_FALSE(m_alive);
    EXPECT_FALSE(m_view->m_bItemDlgOpen);
    EXPECT_EQ(FileBytes(), written);
    EXPECT_EQ(written,
              Bytes("[Default]\r\nタイトル1=残る\r\nタイトル1xpos=0\r\nタイトル1ypos=0\r\n"));
    EXPECT_GE(m_view->updates, 3); // two keystrokes and the closing
}

class ItemDlgTitleTest : public ItemDlgTest {
protected:
    // The title list dialog answers with the name typed into it, or is cancelled.
    void AnswerTitleList(const char* utf8Name, bool ok) {
        m_ui->OnModal([utf8Name, ok](CDialog& dlg) {
            auto* titles = dynamic_cast<CTitleDlg*>(&dlg);
            ASSERT_NE(titles, nullptr);
            Retype(dlg, TitleDlgIds::IDC_TITLE, QString::fromUtf8(utf8Name));
            Click(dlg, ok ? IDOK : IDCANCEL);
        });
    }
};

TEST_F(ItemDlgTitleTest, ATitleChangeStoresTheItemSwitchesToTitle1AndRedraws) {
    WriteFile("[Option]\r\nCurTitle=FD\r\n[MO]\r\nタイトル1=光\r\nタイトル1xpos=3\r\n");
    CItemDlg& d = Open();
    DoubleClickItem("シリアル");
    // The position is still unsaved when the title changes, so the dialog has to store it under FD
    // before it takes over the new title.
    Retype(d, kXPos, "88"); // typed last, before the title change
    AnswerTitleList("MO", true);
    Click(d, kSelectTitle);
    EXPECT_EQ(EditText(d, kTitleField), QString("MO"));
    EXPECT_EQ(EditText(d, kItemField), QString("タイトル1"));
    EXPECT_EQ(EditText(d, kContent), QString("光"));
    EXPECT_EQ(EditText(d, kXPos), QString("3"));
    for (int id : {kInitial, kMax, kInitialLabel, kMaxLabel})
        EXPECT_FALSE(Enabled(id)) << id;
    // The redraw belongs to the title change: neither choosing an item nor typing a position adds
    // one.
    EXPECT_EQ(m_view->updates, 1);
    // The serial item went to the title it was typed for; "CurTitle" names the new one.
    EXPECT_EQ(Read("FD", "シリアルxpos"), CString("88"));
    // Max was never typed; its default 1 is stored because the serial item is written with its
    // range.
    EXPECT_EQ(Read("FD", "Max"), CString("1"));
    EXPECT_EQ(Read("Option", "CurTitle"), CString("MO"));
    // Storing the item after the switch instead of before it would put the 88 here.
    EXPECT_EQ(Read("MO", "シリアルxpos"), CString("?"));

    // Cancel afterwards leaves the new title current.
    Click(d, IDCANCEL);
    EXPECT_EQ(Read("Option", "CurTitle"), CString("MO"));
}

TEST_F(ItemDlgTitleTest, ACancelledTitleListChangesNothing) {
    WriteFile("[Default]\r\nタイトル1=A\r\n");
    CItemDlg& d = Open();
    // This unsaved 50 tells the wrong outcomes apart: reloading the item would show 0 in the
    // field, and storing it would add position keys to the file.
    Retype(d, kXPos, "50");
    AnswerTitleList("Other", false);
    Click(d, kSelectTitle);
    EXPECT_EQ(EditText(d, kTitleField), QString("Default"));
    EXPECT_EQ(EditText(d, kXPos), QString("50"));
    EXPECT_EQ(FileBytes(), Bytes("[Default]\r\nタイトル1=A\r\n"));
    EXPECT_EQ(m_view->updates, 0);
}

TEST_F(ItemDlgTest, TheLineButtonsOpenTheirLineAndRedrawWhateverItEnds) {
    CItemDlg& d = Open();
    std::vector<int> lines;
    // Set once, this handler serves the three dialogs in turn. It notes the line number each one
    // was opened for, so the list at the end shows both that each button opens its own line and in
    // which order.
    m_ui->OnModal([&](CDialog& dlg) {
        auto* line = dynamic_cast<CLineDlg*>(&dlg);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->m_pView, m_view.get());
        lines.push_back(line->m_nLine);
        Click(dlg, IDCANCEL);
    });
    for (int id : {kLine1, kLine2, kLine3})
        Click(d, id);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3}));
    // The three dialogs were all cancelled, so the redraws cannot depend on the result.
    EXPECT_EQ(m_view->updates, 3);
    // Neither opening the item dialog nor cancelling a line creates a profile.
    EXPECT_FALSE(FileExists());
}

class ItemDlgFontTest : public ItemDlgTest {
protected:
    // Answers the font dialog: a new size typed, OK or Cancel; records what it opened with.
    void AnswerFontDialog(const char* size, bool ok) {
        m_ui->OnModal([this, size, ok](CDialog& dlg) {
            auto* font = dynamic_cast<CFontDialog*>(&dlg);
            ASSERT_NE(font, nullptr);
            // What the dialog opened with is kept in members, because the tests compare it after
            // the dialog has ended.
            m_openedColor = font->m_cf.rgbColors;
            m_openedFlags = font->m_cf.Flags;
            QWidget* window = WidgetOf(&dlg);
            m_shownColor = window->findChild<QComboBox*>("color")->currentText();
            m_shownFace = window->findChild<QLineEdit*>("face")->text();
            QLineEdit* sizeEdit = window->findChild<QLineEdit*>("size");
            // The old size is selected and deleted first, so that the typed digits replace it and
            // are not added to it.
            sizeEdit->selectAll();
            QTest::keyClick(sizeEdit, Qt::Key_Delete);
            QTest::keyClicks(sizeEdit, size);
            QTest::mouseClick(window->findChild<QPushButton*>(ok ? "ok" : "cancel"),
                              Qt::LeftButton);
        });
    }
    // Starts at 1, which no test expects: the check for black, 0, cannot pass unless the dialog
    // was really opened.
    COLORREF m_openedColor = 1;
    DWORD m_openedFlags = 0;
    QString m_shownColor, m_shownFace;
};

TEST_F(ItemDlgFontTest, TheFontDialogOpensWithTheItemsColourAndOkStoresTheRecord) {
    // The last number of the record is the colour: 255 is RGB(255, 0, 0), with red in the lowest
    // byte, and the dialog has to name it 赤.
    WriteFile(
        "[Default]\r\n社名2Font=-13 0 0 0 400 0 0 0 128 1 2 1 1 255\r\n社名2FontFace=FixedSys\r\n");
    CItemDlg& d = Open();
    DoubleClickItem("社名2");
    // Taken after the item was chosen, since choosing already stores the previous item; a
    // difference found later is then due to the font dialog's OK.
    const std::string chosen = FileBytes();
    AnswerFontDialog("12", true);
    Click(d, kFontButton);
    EXPECT_EQ(m_openedColor, RGB(255, 0, 0));
    EXPECT_EQ(m_shownColor, QString("赤"));
    EXPECT_EQ(m_shownFace, QString("FixedSys"));
    EXPECT_EQ(m_openedFlags, CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT);
    // 12 points are 16 screen units, stored as they come; the colour is still red.
    EXPECT_EQ(Read("Default", "社名2Font"), CString("-16 0 0 0 400 0 0 0 128 3 2 1 49 255"));
    EXPECT_EQ(Read("Default", "社名2FontFace"), CString("FixedSys"));
    EXPECT_EQ(m_view->updates, 1);

    // Cancel stores nothing and asks for no redraw.
    const std::string stored = FileBytes();
    EXPECT_NE(stored, chosen);
    AnswerFontDialog("20", false);
    Click(d, kFontButton);
    EXPECT_EQ(FileBytes(), stored);
    // Still 1 from the OK before: the cancelled dialog added none.
    EXPECT_EQ(m_view->updates, 1);
}

TEST_F(ItemDlgFontTest, ARecordThatDoesNotLoadStartsFromBlackAndTheDialogsOwnFont) {
    WriteFile("[Default]\r\nタイトル1Font=\r\n");
    CItemDlg& d = Open();
    AnswerFontDialog("9", true);
    Click(d, kFontButton);
    EXPECT_EQ(m_openedColor, RGB(0, 0, 0));
    EXPECT_EQ(m_shownFace, QString("FixedSys"));
    // The scale is the one that made 16 units of 12 points: 9 x 4 / 3 = 12, stored negative. The
    // closing 0 is the black it started from.
    EXPECT_EQ(Read("Default", "タイトル1Font"), CString("-12 0 0 0 400 0 0 0 128 3 2 1 49 0"));
}

// A vertical face with digits standing upright: the dialog opens with the stored wish and OK
// stores the new one under its own key; an item that never had the wish gets no key.
TEST_F(ItemDlgFontTest, TheUprightDigitsWishIsReadAndStoredUnderItsOwnKey) {
    WriteFile(
        "[Default]\r\nタイトル1=第12回\r\nタイトル1Font=-40 0 2700 2700 400 0 0 0 128 3 2 1 49 "
        "0\r\nタイトル1FontFace=@IPAMincho\r\nタイトル1TateChuYoko=1\r\n");
    CItemDlg& d = Open();
    std::vector<bool> opened;
    const auto answer = [&](bool tick) {
        m_ui->OnModal([&opened, tick](CDialog& dlg) {
            QWidget* window = WidgetOf(&dlg);
            auto* box = window->findChild<QCheckBox*>("uprightDigits");
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isEnabled()) << "offered for a vertical face";
            opened.push_back(box->isChecked());
            if (box->isChecked() != tick)
                QTest::keyClick(box, Qt::Key_Space);
            QTest::mouseClick(window->findChild<QPushButton*>("ok"), Qt::LeftButton);
        });
    };
    answer(false);
    Click(d, kFontButton);
    EXPECT_EQ(Read("Default", "タイトル1TateChuYoko"), CString("0"));
    EXPECT_EQ(Read("Default", "タイトル1Font"),
              CString("-40 0 2700 2700 400 0 0 0 128 3 2 1 17 0"));
    answer(true);
    Click(d, kFontButton);
    EXPECT_EQ(Read("Default", "タイトル1TateChuYoko"), CString("1"));
    EXPECT_EQ(opened, (std::vector<bool>{true, false}));

    DoubleClickItem("社名2");
    AnswerFontDialog("12", true);
    Click(d, kFontButton);
    EXPECT_EQ(FileBytes().find(Sjis("社名2TateChuYoko").bytes()), std::string::npos);
}

} // namespace

namespace {
// ﾀｲﾄﾙ選択 opens the title list on the current title, whichever it is: OK without a choice
// keeps it current instead of switching back to "Default".
TEST_F(ItemDlgTest, TheTitleListStartsOnTheCurrentTitle) {
    WriteFile("[Option]\r\nCurTitle=MO\r\n[CurSetting]\r\nTitles=Default|FD|MO|\r\n"
              "[MO]\r\nタイトル1=MO見出し\r\n");
    CItemDlg& d = Open();
    QString offered;
    m_ui->OnModal([&](CDialog& list) {
        offered = EditText(list, TitleDlgIds::IDC_TITLE);
        Click(list, IDOK);
    });
    Click(d, kSelectTitle);
    EXPECT_EQ(offered, QString("MO"));
    EXPECT_EQ(EditText(d, kTitleField), QString("MO"));
    EXPECT_EQ(Read("Option", "CurTitle"), CString("MO"));
    EXPECT_EQ(EditText(d, kContent), QString::fromUtf8("MO見出し"));
    m_ui->OnModal({});
}
} // namespace
