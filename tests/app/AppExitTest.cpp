// Ending the program: the main window closes without asking, and the profile then holds the
// framework's "Settings": the window's placement, and "PreviewPages" and the recent-file keys
// only where they hold something.

#include "tests/app/AppFixture.h"

namespace {
const std::string kDesign =
    "[Option]\r\nCurTitle=Default\r\n[Default]\r\nColumn=2\r\nLine=3\r\n";

class AppExitTest : public AppFixture {
protected:
    std::string InitialProfile() const override { return kDesign; }
};
} // namespace

// The placement line of the window as it stands now.
std::string PlacementLine(const QWidget* window) {
    const QRect g = window->geometry();
    return "WindowPlacement=" + std::to_string(g.x()) + " " + std::to_string(g.y()) + " " +
           std::to_string(g.width()) + " " + std::to_string(g.height()) + " 0\r\n";
}

TEST_F(AppExitTest, UnusedSettingsAddOnlyTheWindowsPlacement) {
    EXPECT_TRUE(app.RecentFiles()[0].IsEmpty());
    EXPECT_EQ(app.m_nNumPreviewPages, 0u);
    const std::string placement = PlacementLine(window);
    app.OnAppExit();
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(ui.MessageTexts().empty()); // nothing is asked on the way out
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(ReadBytes(profilePath), kDesign + "[Settings]\r\n" + placement);
}

TEST_F(AppExitTest, PreviewPageCountIsWrittenAtExit) {
    app.m_nNumPreviewPages = 2; // as print preview leaves it
    const std::string placement = PlacementLine(window);
    app.OnAppExit();
    app.ExitInstance();
    EXPECT_EQ(ReadBytes(profilePath),
              kDesign + "[Settings]\r\n" + placement + "PreviewPages=2\r\n");
}
