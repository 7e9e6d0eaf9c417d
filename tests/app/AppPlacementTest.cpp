// The main window opens where it was closed, fitted to the screen it opens on, and keeps its
// place for the next start in the profile's "|Window" section (a name no title can have); a file
// of an earlier version, with the place in the framework's "Settings", opens there too.
#include "tests/app/AppFixture.h"

#include <QScreen>

namespace {
// The screen's area without what the desktop reserves, such as a task bar, on the screen that the
// window is on.
QRect Available(QWidget* window) {
    return window->screen()->availableGeometry();
}

class AppPlacementTest : public AppFixture {
protected:
    // SetUp asks for this after construction, so what a derived constructor adds to m_profile is
    // in the file before the program starts.
    std::string InitialProfile() const override { return m_profile; }
    std::string m_profile = "[Option]\r\nCurTitle=Default\r\n";
};

// The five numbers are left, top, width and height without the frame, then 1 for a maximised
// window or 0.
class KeptPlacement : public AppPlacementTest {
protected:
    KeptPlacement() { m_profile += "[Settings]\r\nWindowPlacement=30 40 500 300 0\r\n"; }
};

class HugePlacement : public AppPlacementTest {
protected:
    HugePlacement() { m_profile += "[Settings]\r\nWindowPlacement=0 0 1600 1280 0\r\n"; }
};

// The whole window, its frame included, lies on the screen's available area.
void ExpectOnScreen(QWidget* window) {
    // Both rectangles give right and bottom as the last pixel inside, so equal edges still fit.
    const QRect area = Available(window);
    const QRect g = window->frameGeometry();
    EXPECT_GE(g.left(), area.left());
    EXPECT_GE(g.top(), area.top());
    EXPECT_LE(g.right(), area.right()) << area.width() << " wide, the window " << g.width();
    EXPECT_LE(g.bottom(), area.bottom()) << area.height() << " high, the window " << g.height();
}
} // namespace

TEST_F(AppPlacementTest, FirstStartIsTheUsualSizeWithinTheScreen) {
    ExpectOnScreen(window);
    const QRect area = Available(window);
    // What the frame adds to the window. It is taken off the screen's area below because width()
    // and height() leave the frame out: 800 available with a frame of 10 gives 790.
    const QSize frame = window->frameGeometry().size() - window->size();
    EXPECT_EQ(window->width(), std::min(800, area.width() - frame.width()));
    EXPECT_EQ(window->height(), std::min(640, area.height() - frame.height()));
}

TEST_F(KeptPlacement, OpensWhereItWasClosed) {
    EXPECT_EQ(window->geometry(), QRect(30, 40, 500, 300));
}

TEST_F(HugePlacement, NeverOpensLargerThanTheScreen) {
    const QRect area = Available(window);
    ASSERT_LT(area.width(), 1600) << "the test screen must be smaller than the kept window";
    ExpectOnScreen(window);
    // As large as the screen lets it be.
    EXPECT_EQ(window->frameGeometry().size(),
              QSize(std::min(1600, area.width()), std::min(1280, area.height())));
}

TEST_F(AppPlacementTest, ClosingKeepsThePlaceForTheNextStart) {
    window->setGeometry(60, 70, 420, 310);
    app.OnAppExit();
    app.ExitInstance();
    EXPECT_NE(ReadBytes(profilePath).find("[|Window]\r\nWindowPlacement=60 70 420 310 0\r\n"),
              std::string::npos)
        << ReadBytes(profilePath);

    // A second run on the same file opens there.
    CVylcardApp second;
    second.SetProfilePath(profilePath.toStdString());
    second.InitFramework();
    ASSERT_TRUE(second.InitInstance());
    QWidget* again = WidgetOf(second.m_pMainWnd);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->geometry(), QRect(60, 70, 420, 310));
    second.OnAppExit();
    second.ExitInstance();
    ProcessEvents();
}

TEST_F(AppPlacementTest, AMaximisedWindowKeepsItsNormalPlaceToo) {
    // Set before maximising, so that the window has a known normal place to return to.
    window->setGeometry(50, 60, 400, 300);
    window->showMaximized();
    ProcessEvents();
    if (!window->isMaximized())
        GTEST_SKIP() << "this display cannot maximise a window";
    app.OnAppExit();
    app.ExitInstance();
    EXPECT_NE(ReadBytes(profilePath).find("WindowPlacement=50 60 400 300 1\r\n"), std::string::npos)
        << ReadBytes(profilePath);

    CVylcardApp second;
    second.SetProfilePath(profilePath.toStdString());
    second.InitFramework();
    ASSERT_TRUE(second.InitInstance());
    QWidget* again = WidgetOf(second.m_pMainWnd);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isMaximized());
    // While maximised, geometry() would give the enlarged window; normalGeometry() gives the place
    // it returns to.
    EXPECT_EQ(again->normalGeometry(), QRect(50, 60, 400, 300));
    second.OnAppExit();
    second.ExitInstance();
    ProcessEvents();
}
