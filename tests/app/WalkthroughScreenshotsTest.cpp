// Pictures of the running program for the README and the user guide, taken by
// scripts/screenshots.sh on a virtual X screen: the main window, the item input dialog beside
// it, the context menu, the options dialog and the title list it opens. The script names the
// output directory (ZADAVIVI_SCREENSHOT_DIR) and the sample profile every picture shows
// (ZADAVIVI_SAMPLE_PROFILE); without them the test is skipped.
#include "tests/app/ProgramFixture.h"

#include "dialogs/OptionDlgIds.h"
#include "dialogs/TitleDlg.h"

#include <QImage>
#include <QPixmap>
#include <QTimer>

#include <cstdlib>

namespace {
class WalkthroughScreenshots : public ProgramFixture {
protected:
    void SetUp() override {
        const char* out = std::getenv("ZADAVIVI_SCREENSHOT_DIR");
        const char* sample = std::getenv("ZADAVIVI_SAMPLE_PROFILE");
        if (!out || !*out || !sample || !*sample)
            GTEST_SKIP() << "ZADAVIVI_SCREENSHOT_DIR and ZADAVIVI_SAMPLE_PROFILE are not set";
        m_outDir = out;
        ProgramFixture::SetUp();
        std::filesystem::copy_file(sample, ProfilePath());
        m_app->Profile().Revalidate();
    }

    // One window as the toolkit paints it.
    void GrabWindow(QWidget* window, const std::string& name) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(300);
        const QImage image = window->grab().toImage();
        ASSERT_TRUE(image.save(QString::fromStdString(m_outDir + "/" + name), "PNG")) << name;
    }
    // The top of the screen as the user sees it, windows side by side.
    void GrabScreen(const std::string& name, int width, int height) {
        QTest::qWait(300);
        const std::string command = "import -window root -crop " + std::to_string(width) + "x" +
                                    std::to_string(height) + "+0+0 +repage '" + m_outDir + "/" +
                                    name + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    std::string m_outDir;
};

TEST_F(WalkthroughScreenshots, MainWindowDialogsAndContextMenu) {
    ASSERT_TRUE(m_app->InitInstance());
    QWidget* main = MainWindow();
    ASSERT_NE(main, nullptr);
    main->setGeometry(0, 0, 800, 700);
    GrabWindow(main, "guide-main-window.png");

    // The context menu at the pointer, over the sheet.
    const QPoint point(330, 160);
    bool menuShot = false;
    QTimer::singleShot(400, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            GrabScreen("guide-context-menu.png", 800, 400);
            menuShot = true;
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    QTest::mousePress(Viewport(), Qt::RightButton, Qt::NoModifier, point);
    QTest::mouseRelease(Viewport(), Qt::RightButton, Qt::NoModifier, point);
    EXPECT_TRUE(menuShot);

    // The item input dialog at the top right of the screen, the single label with its guides.
    QAction* itemInput = MenuAction(ID_ITEM_INPUT);
    ASSERT_NE(itemInput, nullptr);
    itemInput->trigger();
    ASSERT_EQ(ItemDialogs().size(), 1u);
    CItemDlg& items = *ItemDialogs().front();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(&items)));
    GrabScreen("guide-item-input.png", 1280, 700);
    GrabWindow(WidgetOf(&items), "guide-item-dialog.png");
    Click(items, IDCANCEL);
    QApplication::processEvents();

    // The options and, from its "設定選択" button, the title list.
    m_ui->OnModal([&](CDialog& d) {
        if (dynamic_cast<COptionDlg*>(&d)) {
            GrabWindow(WidgetOf(&d), "guide-options.png");
            Click(d, OptionDlgIds::IDC_SELECT_TITLE);
        } else if (dynamic_cast<CTitleDlg*>(&d)) {
            GrabWindow(WidgetOf(&d), "guide-title-list.png");
        }
    });
    Frame()->OnCommand(ID_OPTIONS, CN_COMMAND);
    for (const char* name :
         {"guide-main-window.png", "guide-context-menu.png", "guide-item-input.png",
          "guide-item-dialog.png", "guide-options.png", "guide-title-list.png"})
        EXPECT_TRUE(std::filesystem::exists(m_outDir + "/" + name)) << name;
}

// An item selected on the sheet, at 150 %, its place in the status bar.
TEST_F(WalkthroughScreenshots, AnItemSelectedOnTheSheet) {
    ASSERT_TRUE(m_app->InitInstance());
    QWidget* main = MainWindow();
    ASSERT_NE(main, nullptr);
    main->setGeometry(0, 0, 800, 600);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    CVylcardView* view = SheetView();
    view->ZoomTo(150, CPoint(0, 0));
    QApplication::processEvents();
    // The first item the pointer meets from the top left corner.
    QPoint found;
    for (int y = 0; y < 300 && found.isNull(); y += 4)
        for (int x = 0; x < 400 && found.isNull(); x += 4)
            if (view->HitTest(CPoint(x, y)).kind == CVylcardView::CSheetTarget::Kind::Item)
                found = QPoint(x + 8, y + 8);
    ASSERT_FALSE(found.isNull());
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, found);
    QTest::mouseMove(Viewport(), found);
    GrabWindow(main, "guide-sheet-selected.png");
    view->ZoomTo(100, CPoint(0, 0));
}
} // namespace
