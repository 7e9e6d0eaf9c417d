// The menu bar by keyboard alone: every menu has an access key (入力 and ｵﾌﾟｼｮﾝ too, which are
// commands on the bar itself), and F10 or Alt alone opens the bar at its first menu.
#include "tests/app/ProgramFixture.h"

#include <QMenu>
#include <QMenuBar>

namespace {
class MenuKeysTest : public ProgramFixture {
protected:
    void StartActive() {
        Start();
        MainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
    }
    // The menu open or highlighted on the bar (keyboard mode, as Alt gives it in some styles),
    // after the events have run; empty with none.
    QString OpenMenuTitle() const {
        QApplication::processEvents();
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            return menu->title();
        QAction* active = MainWindow()->menuBar()->activeAction();
        return active ? active->text() : QString();
    }
};

TEST_F(MenuKeysTest, EveryMenuOnTheBarHasAnAccessKey) {
    StartActive();
    for (QAction* top : MainWindow()->menuBar()->actions())
        EXPECT_TRUE(top->text().contains(QRegularExpression("\\(&[A-Z]\\)")))
            << top->text().toStdString();
}

TEST_F(MenuKeysTest, F10AndAltAloneOpenTheMenuBar) {
    StartActive();
    for (const Qt::Key key : {Qt::Key_F10, Qt::Key_Alt}) {
        SCOPED_TRACE(key == Qt::Key_F10 ? "F10" : "Alt");
        QTest::keyClick(Viewport(), key);
        QApplication::processEvents();
        EXPECT_EQ(OpenMenuTitle(), QString::fromUtf8("ﾌｧｲﾙ(&F)"));
        if (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        QApplication::processEvents();
        if (QWidget* popup = QApplication::activePopupWidget()) // the bar may keep the keys
            QTest::keyClick(popup, Qt::Key_Escape);
        MainWindow()->menuBar()->setActiveAction(nullptr);
        QApplication::processEvents();
        ASSERT_EQ(OpenMenuTitle(), QString());
    }
}

TEST_F(MenuKeysTest, AltWithAnotherKeyDoesNotOpenTheBar) {
    StartActive();
    QTest::keyPress(Viewport(), Qt::Key_Alt);
    QTest::keyClick(Viewport(), Qt::Key_Backspace, Qt::AltModifier); // an accelerator
    QTest::keyRelease(Viewport(), Qt::Key_Alt);
    EXPECT_EQ(OpenMenuTitle(), QString());
}

// Alt held, I pressed, Alt released: the command, and no menu opened by the Alt.
TEST_F(MenuKeysTest, AltIOpensTheItemDialog) {
    StartActive();
    QTest::keyPress(MainWindow(), Qt::Key_Alt);
    QTest::keyClick(MainWindow(), Qt::Key_I, Qt::AltModifier);
    QTest::keyRelease(MainWindow(), Qt::Key_Alt);
    QApplication::processEvents();
    ASSERT_EQ(ItemDialogs().size(), 1u);
    EXPECT_EQ(OpenMenuTitle(), QString());
    Click(*ItemDialogs().front(), IDOK);
}
} // namespace
