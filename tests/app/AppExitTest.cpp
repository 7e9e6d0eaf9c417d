// Ending the program: the main window closes without asking, and the profile then holds the
// framework's "Settings"/"PreviewPages" and recent-file keys only where they hold something.

#include "tests/app/AppFixture.h"

namespace {
const std::string kDesign =
    "[Option]\r\nCurTitle=Default\r\n[Default]\r\nColumn=2\r\nLine=3\r\n";

class AppExitTest : public AppFixture {
protected:
    std::string InitialProfile() const override { return kDesign; }
};
} // namespace

TEST_F(AppExitTest, UnusedSettingsLeaveTheProfileAsItWas) {
    EXPECT_TRUE(app.RecentFiles()[0].IsEmpty());
    EXPECT_EQ(app.m_nNumPreviewPages, 0u);
    app.OnAppExit();
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(ui.MessageTexts().empty()); // nothing is asked on the way out
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(ReadBytes(profilePath), kDesign);
}

TEST_F(AppExitTest, PreviewPageCountIsWrittenAtExit) {
    app.m_nNumPreviewPages = 2; // as print preview leaves it
    app.OnAppExit();
    app.ExitInstance();
    EXPECT_EQ(ReadBytes(profilePath), kDesign + "[Settings]\r\nPreviewPages=2\r\n");
}
