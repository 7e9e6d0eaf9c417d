// The status bar after a command: the prompt shown while the pointer was on the menu item or
// button goes, and the idle text comes back, also when a dialog opened over the pointer.
#include "tests/app/ProgramFixture.h"

#include <QMenuBar>

namespace {
class StatusPromptTest : public ProgramFixture {};

TEST_F(StatusPromptTest, TheIdleTextComesBackAfterTheCommandsDialog) {
    Start();
    const CString idle = Sjis("ラベルづくりを、もっと手軽に。");
    CStatusBar& bar = Frame()->m_wndStatusBar;
    QAction* itemInput = MainWindow()->menuBar()->actions().at(3);
    QAction* options = MainWindow()->menuBar()->actions().at(4);

    // The modal options dialog, cancelled.
    ASSERT_TRUE(options->showStatusText(MainWindow()));
    ASSERT_EQ(bar.GetPaneText(0), Sjis("オプション設定"));
    m_ui->OnModal([](CDialog& d) { Click(d, IDCANCEL); });
    options->trigger();
    QApplication::processEvents();
    EXPECT_EQ(bar.GetPaneText(0), idle);

    // The modeless item dialog: the prompt goes once it is open and stays gone after it closes.
    ASSERT_TRUE(itemInput->showStatusText(MainWindow()));
    ASSERT_EQ(bar.GetPaneText(0), Sjis("項目の入力をします"));
    itemInput->trigger();
    QApplication::processEvents();
    ASSERT_EQ(ItemDialogs().size(), 1u);
    EXPECT_EQ(bar.GetPaneText(0), idle);
    Click(*ItemDialogs().front(), IDOK);
    QApplication::processEvents();
    EXPECT_EQ(bar.GetPaneText(0), idle);
}
} // namespace
