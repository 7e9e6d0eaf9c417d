// The check before printing while designing: the main window's status bar tells the first
// warning quietly and goes back to its idle text once the design is sound.
#include "tests/app/AppFixture.h"

#include "platform/text/CodePage.h"
#include "platform/ui/Document.h"
#include "platform/ui/StatusBar.h"

namespace {
class PreflightStatus : public AppFixture {
protected:
    std::string InitialProfile() const override {
        return Sjis("[Option]\r\nCurTitle=Disk\r\n[Disk]\r\nColumn=2\r\nLine=3\r\nWidth=300\r\n"
                    "Height=250\r\nタイトル1=" +
                    std::string(60, 'W') + "\r\nタイトル1xpos=10\r\n")
            .bytes();
    }
    CString Shown() {
        WidgetOf(view)->repaint();
        ProcessEvents();
        return frame->m_wndStatusBar.GetPaneText(0);
    }
};

TEST_F(PreflightStatus, TheStatusBarTellsTheFirstWarningUntilItIsMended) {
    const std::string shown = Cp932ToUtf8(Shown());
    EXPECT_EQ(shown.rfind("印刷前の確認: タイトル1: 文字がラベルの右端を ", 0), 0u) << shown;
    EXPECT_NE(shown.find("はみ出します"), std::string::npos) << shown;
    app.WriteProfileString("Disk", Sjis("タイトル1"), "WWW");
    view->GetDocument()->UpdateAllViews(nullptr);
    EXPECT_EQ(Shown(), Sjis("ラベルづくりを、もっと手軽に。"));
}
} // namespace
