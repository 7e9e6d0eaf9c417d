// The view's commands in the running program: the options command from the menu and the
// context menu with its refresh, the file commands grayed in the menu, on the toolbar and on
// their keys, the context menu at the pointer with Escape, and a mouse on an empty sheet that
// edits nothing.
#include "tests/app/ProgramFixture.h"

#include "dialogs/OptionDlg.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

#include <functional>

namespace {
constexpr int kColumn = 122, kName = 115;

class ViewCommandsTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        OnOptions([](COptionDlg&) {}); // any dialog is noted and cancelled
    }
    // Runs `act` on the context menu once it is up (the menu runs its own loop), then presses
    // the right button at `point` of the view's client area.
    void RightPressWithMenu(QPoint point, std::function<void(QMenu&)> act) {
        bool acted = false;
        int triesLeft = 200;
        QTimer poll; // fires inside the menu's loop
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                menu && menu->isVisible()) {
                poll.stop();
                acted = true;
                act(*menu);
            } else if (--triesLeft == 0) {
                poll.stop();
            }
        });
        poll.start();
        QTest::mousePress(Viewport(), Qt::RightButton, Qt::NoModifier, point);
        QTest::mouseRelease(Viewport(), Qt::RightButton, Qt::NoModifier, point);
        EXPECT_TRUE(acted) << "no context menu came up";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    // Every modal dialog is noted by class, then handed to `drive`.
    void OnOptions(std::function<void(COptionDlg&)> drive) {
        m_ui->OnModal([this, drive](CDialog& d) {
            auto* options = dynamic_cast<COptionDlg*>(&d);
            m_modals.push_back(options ? "options" : "other");
            if (options)
                drive(*options);
        });
    }
    std::vector<std::string> m_modals;
};

TEST_F(ViewCommandsTest, OptionsOkReadsTheCountsAgainAndRedrawsOnce) {
    WriteFile("[Default]\r\nColumn=4\r\nLine=5\r\n");
    Start();
    EXPECT_EQ(View()->m_nColumns, 4);
    OnOptions([](COptionDlg& d) {
        EXPECT_EQ(EditText(d, kColumn), QString("4"));
        Retype(d, kColumn, "3");
        Click(d, IDOK);
    });
    QAction* options = MenuAction(ID_OPTIONS);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isEnabled());
    options->trigger();
    EXPECT_EQ(m_modals, std::vector<std::string>{"options"});
    EXPECT_EQ(View()->m_nUpdates, 1);
    EXPECT_EQ(View()->m_nColumns, 3);
    EXPECT_EQ(View()->m_nRows, 5);
}

TEST_F(ViewCommandsTest, OptionsCancelReadsNothingAndRedrawsNothing) {
    WriteFile("[Default]\r\nColumn=4\r\n");
    Start();
    const std::string before = FileBytes();
    View()->m_nColumns = 9; // not read again after Cancel
    OnOptions([](COptionDlg& d) {
        Retype(d, kColumn, "3");
        Click(d, IDCANCEL);
    });
    Frame()->OnCommand(ID_OPTIONS, CN_COMMAND);
    EXPECT_EQ(m_modals, std::vector<std::string>{"options"});
    EXPECT_EQ(View()->m_nUpdates, 0);
    EXPECT_EQ(View()->m_nColumns, 9);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(ViewCommandsTest, OptionsThatNameAnotherTitleShowItsLayoutAfterTheRedraw) {
    WriteFile("[Option]\r\nCurTitle=Default\r\n[Default]\r\nColumn=4\r\n");
    Start();
    OnOptions([](COptionDlg& d) {
        Retype(d, kName, "MO用");
        Retype(d, kColumn, "1");
        Click(d, IDOK);
    });
    Frame()->OnCommand(ID_OPTIONS, CN_COMMAND);
    EXPECT_EQ(View()->m_nUpdates, 1);
    // The paint that follows reads the new title's counts.
    Viewport()->repaint();
    EXPECT_EQ(View()->m_nColumns, 1);
    EXPECT_EQ(m_app->GetProfileString("Option", "CurTitle"), Sjis("MO用"));
}

TEST_F(ViewCommandsTest, FileCommandsAreGrayedInTheMenuOnTheToolbarAndOnTheirKeys) {
    Start();
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(AfxIsCommandEnabled(Frame(), id));
        QAction* item = MenuAction(id);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled());
    }
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE}) {
        SCOPED_TRACE(id);
        QAction* button = ToolbarAction(id);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled());
    }
    // The commands the view leaves to the framework stay on.
    EXPECT_TRUE(MenuAction(ID_FILE_PRINT)->isEnabled());
    EXPECT_TRUE(MenuAction(ID_FILE_PRINT_PREVIEW)->isEnabled());

    // Ctrl+N would make a new document and view, Ctrl+O open a file dialog: neither happens.
    CDocument* document = View()->GetDocument();
    CCountingView* view = View();
    std::vector<std::string> opened;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened.push_back(modal->metaObject()->className());
            modal->close();
        }
    });
    watchdog.start(20);
    for (int key : {Qt::Key_N, Qt::Key_O, Qt::Key_S})
        QTest::keyClick(Viewport(), static_cast<Qt::Key>(key), Qt::ControlModifier);
    // A key's command runs while the key is handled; what it leaves for later (a message box,
    // the idle pass) waits in the event queue behind zero timers and posted events. Everything
    // queued is run, the work it queues in turn included, before anything is judged.
    QAbstractEventDispatcher* queue = QAbstractEventDispatcher::instance();
    while (queue->processEvents(QEventLoop::AllEvents)) {
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(m_modals.empty()) << "a dialog of the program's own";
    EXPECT_EQ(View(), view);
    EXPECT_EQ(View()->GetDocument(), document);
    EXPECT_EQ(View()->m_nUpdates, 0);
    EXPECT_FALSE(FileExists());
}

TEST_F(ViewCommandsTest, RightPressShowsTheThreeItemsAtThePointerAndEscapeClosesIt) {
    Start();
    const QPoint point(37, 21);
    QPoint shownAt;
    QStringList texts;
    std::vector<UINT> ids;
    std::vector<bool> enabled;
    RightPressWithMenu(point, [&](QMenu& menu) {
        shownAt = menu.pos();
        for (QAction* a : menu.actions()) {
            texts << a->text();
            ids.push_back(CommandIdOf(a));
            enabled.push_back(a->isEnabled());
        }
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    EXPECT_EQ(shownAt, Viewport()->mapToGlobal(point)); // its top-left corner at the pointer
    EXPECT_EQ(texts, (QStringList{"入力(&I)", "ｵﾌﾟｼｮﾝ(&O)", "印刷(&P)"}));
    EXPECT_EQ(ids, (std::vector<UINT>{ID_ITEM_INPUT, ID_OPTIONS, ID_FILE_PRINT}));
    // Enabling ran through the frame's route as the menu opened.
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(m_modals.empty());
    EXPECT_EQ(View()->m_nUpdates, 0);
    EXPECT_FALSE(FileExists());
}

TEST_F(ViewCommandsTest, AnItemChosenInTheContextMenuArrivesLikeAMenuCommand) {
    Start();
    OnOptions([](COptionDlg& d) { Click(d, IDOK); });
    RightPressWithMenu(QPoint(50, 40), [&](QMenu& menu) {
        QAction* options = menu.actions().value(1);
        ASSERT_NE(options, nullptr);
        QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier,
                          menu.actionGeometry(options).center());
    });
    EXPECT_EQ(m_modals, std::vector<std::string>{"options"});
    EXPECT_EQ(View()->m_nUpdates, 1);
    EXPECT_NE(FileBytes().find("[Default]\r\nColumn=2\r\n"), std::string::npos);
}

TEST_F(ViewCommandsTest, WhileTheItemDialogIsOpenItemInputAndPrintingAreGrayedEverywhere) {
    Start();
    QAction* itemInput = MenuAction(ID_ITEM_INPUT);
    ASSERT_NE(itemInput, nullptr);
    EXPECT_TRUE(itemInput->isEnabled());
    itemInput->trigger();
    ASSERT_EQ(ItemDialogs().size(), 1u);
    EXPECT_TRUE(View()->m_bItemDlgOpen);
    EXPECT_EQ(View()->m_nUpdates, 1); // the single label with its guide grid

    // A second command, straight to the view past the grayed items, does nothing.
    View()->OnItemInput();
    EXPECT_EQ(ItemDialogs().size(), 1u);
    EXPECT_EQ(View()->m_nUpdates, 1);

    for (UINT id : {ID_ITEM_INPUT, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(MenuAction(id)->isEnabled());
        EXPECT_FALSE(AfxIsCommandEnabled(Frame(), id));
    }
    EXPECT_FALSE(ToolbarAction(ID_ITEM_INPUT)->isEnabled());
    EXPECT_FALSE(ToolbarAction(ID_FILE_PRINT)->isEnabled());
    EXPECT_TRUE(MenuAction(ID_OPTIONS)->isEnabled());
    std::vector<bool> popupStates;
    RightPressWithMenu(QPoint(30, 30), [&](QMenu& menu) {
        for (QAction* a : menu.actions())
            popupStates.push_back(a->isEnabled());
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    EXPECT_EQ(popupStates, (std::vector<bool>{false, true, false}));
    // Ctrl+P would show the print dialog: nothing opens.
    QTest::keyClick(Viewport(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(m_modals.empty());

    // Options still work; after OK the sheet is redrawn, still as the single label.
    OnOptions([](COptionDlg& d) { Click(d, IDOK); });
    Frame()->OnCommand(ID_OPTIONS, CN_COMMAND);
    EXPECT_EQ(m_modals, std::vector<std::string>{"options"});
    EXPECT_EQ(View()->m_nUpdates, 2);
    EXPECT_TRUE(View()->m_bItemDlgOpen);

    // Closing the dialog turns item input and printing back on.
    Click(*ItemDialogs().front(), IDCANCEL);
    QApplication::processEvents();
    EXPECT_TRUE(ItemDialogs().empty());
    EXPECT_FALSE(View()->m_bItemDlgOpen);
    for (UINT id : {ID_ITEM_INPUT, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
        EXPECT_TRUE(MenuAction(id)->isEnabled()) << id;
}

TEST_F(ViewCommandsTest, AnItemDialogWhoseWindowCannotBeMadeLeavesItemInputOn) {
    Start();
    CVylcardView::SetItemDlgMaker([](CVylcardView*) -> BOOL { return FALSE; });
    Frame()->OnCommand(ID_ITEM_INPUT, CN_COMMAND);
    CVylcardView::SetItemDlgMaker(&CItemDlg::OpenFor);
    EXPECT_FALSE(View()->m_bItemDlgOpen);
    EXPECT_TRUE(AfxIsCommandEnabled(Frame(), ID_ITEM_INPUT));
    EXPECT_TRUE(AfxIsCommandEnabled(Frame(), ID_FILE_PRINT));
}

TEST_F(ViewCommandsTest, LeftClicksDoubleClicksAndMovesChangeNothing) {
    Start();
    QWidget* viewport = Viewport();
    QTest::mouseMove(viewport, QPoint(30, 30));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    QTest::mouseMove(viewport, QPoint(90, 60));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(m_modals.empty());
    EXPECT_EQ(View()->m_nUpdates, 0);
    EXPECT_FALSE(View()->m_bItemDlgOpen);
    EXPECT_FALSE(FileExists());
}
} // namespace
