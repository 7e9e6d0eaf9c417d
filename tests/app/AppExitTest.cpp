// Ending the program: the main window closes without asking, and the profile then holds the
// framework's "Settings": the window's placement where the window was moved or resized, and
// "PreviewPages" and the recent-file keys only where they hold something.

#include "tests/app/AppFixture.h"

#include "platform/profile/ProfileStore.h"
#include "platform/ui/PrintPreview.h"

#include <QScreen>
#include <QScrollArea>

#include <cstdlib>

namespace {
const std::string kDesign = "[Option]\r\nCurTitle=Default\r\n[Default]\r\nColumn=2\r\nLine=3\r\n";

class AppExitTest : public AppFixture {
protected:
    std::string InitialProfile() const override { return kDesign; }
};
} // namespace

// A window that was neither moved nor resized adds no placement either.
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

// Print preview stores its one-page or two-page choice when it closes; the exit keeps it and
// writes back no count that it read at start-up.
class AppExitPreviewTest : public AppFixture {
protected:
    std::string InitialProfile() const override {
        return kDesign + "[Settings]\r\nPreviewPages=1\r\n";
    }
};

TEST_F(AppExitPreviewTest, ThePreviewsPageChoiceSurvivesTheExit) {
    struct Case {
        const char* name;
        int pagesChosen;      // in print preview; 0: no preview
        const char* external; // PreviewPages set by another program meanwhile; null: none
        const char* stored;   // after the exit
    };
    const Case cases[] = {
        {"two pages chosen", 2, nullptr, "2"},
        {"back to one page", 1, nullptr, "1"},
        {"no preview: another program's choice stays", 0, "2", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pagesChosen) {
            CPrintPreview* preview = CPrintPreview::Open(view);
            ASSERT_NE(preview, nullptr);
            preview->SetPagesShown(c.pagesChosen);
            preview->Close();
            ProcessEvents();
        }
        if (c.external) {
            CProfileStore other(profilePath.toStdString());
            ASSERT_TRUE(other.WriteString("Settings", "PreviewPages", c.external));
        }
        app.ExitInstance();
        EXPECT_EQ(ReadBytes(profilePath),
                  kDesign + "[Settings]\r\nPreviewPages=" + c.stored + "\r\n");
        // The next run starts from it.
        app.Profile().Revalidate();
        app.LoadStdProfileSettings();
        EXPECT_EQ(app.m_nNumPreviewPages, static_cast<UINT>(std::atoi(c.stored)));
    }
}

namespace {
class PreviewPlacementTest : public AppFixture {};

// Wherever the main window stands (here near the screen's bottom right, as a restored placement
// may put it), the preview opens whole on the screen, title bar included.
TEST_F(PreviewPlacementTest, ThePreviewOpensWholeOnTheScreen) {
    QScreen* screen = window->screen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    window->move(area.right() - window->width() / 2, area.bottom() - window->height() / 2);
    ProcessEvents();
    CPrintPreview* preview = CPrintPreview::Open(view);
    ASSERT_NE(preview, nullptr);
    ProcessEvents();
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && w->findChild<QScrollArea*>())
            shown = w;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(area.contains(shown->frameGeometry()))
        << shown->frameGeometry().x() << "," << shown->frameGeometry().y() << " "
        << shown->frameGeometry().width() << "x" << shown->frameGeometry().height();
    EXPECT_GE(shown->height(), area.height() / 2) << "a useful size, not a sliver";
    preview->Close();
    ProcessEvents();
}
} // namespace
