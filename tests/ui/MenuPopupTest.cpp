// Context menus: a popup of a loaded menu shown with TrackPopupMenu at a screen point runs the
// owner's enabling when it opens; Escape closes it without a command, a chosen item arrives at
// the owner as a menu command.

#include "tests/ui/FrameTestSupport.h"

#include "platform/ui/ActionCmdUI.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QTimer>

#include <functional>
#include <iterator>

namespace {
// Command ids in the order in which the view's handlers ran. It outlives the fixture, so SetUp
// clears it or one test's choices would show up in the next.
std::vector<UINT> g_ran;

class CPopupDoc : public CDocument {
    DECLARE_DYNCREATE(CPopupDoc)
};
IMPLEMENT_DYNCREATE(CPopupDoc, CDocument)

class CPopupView : public CView {
    DECLARE_DYNCREATE(CPopupView)
    DECLARE_MESSAGE_MAP()
public:
    void OnDraw(CDC*) override {}
    void OnFirst() { g_ran.push_back(9601); }
    void OnThird() { g_ran.push_back(9603); }
    // Reads the flag when the popup asks for the item's state, so a test must set m_bThirdOn
    // before the menu opens.
    void OnUpdateThird(CCmdUI* ui) { ui->Enable(m_bThirdOn); }
    BOOL m_bThirdOn = TRUE;
};
IMPLEMENT_DYNCREATE(CPopupView, CView)
// clang-format off
BEGIN_MESSAGE_MAP(CPopupView, CView)
    ON_COMMAND(9601, OnFirst)
    ON_COMMAND(9603, OnThird)
    ON_UPDATE_COMMAND_UI(9603, OnUpdateThird)
END_MESSAGE_MAP()
// clang-format on

class CPopupFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CPopupFrame)
};
IMPLEMENT_DYNCREATE(CPopupFrame, CFrameWnd)

const StringResource kStrings[] = {{9600, "Popup\nDoc"}};

// Acts on the popup once it is open; the popup runs its own loop meanwhile.
void WhenPopupOpens(std::function<void(QMenu*)> fn) {
    // On the heap because this function returns before the popup exists: the caller arms it first
    // and then blocks in TrackPopupMenu.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // Stopped before fn runs: fn sends key events, and a further tick while the popup is
            // still active would call it again. deleteLater is needed because this code runs
            // inside the timer's own signal.
            timer->stop();
            timer->deleteLater();
            fn(menu);
        }
    });
    timer->start();
}

class MenuPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        AfxRegisterStrings(kStrings, std::size(kStrings));
        AfxRegisterMenu(
            9650, {MenuPopup("SubMenu", {MenuCommand("入力", 9601), MenuCommand("ｵﾌﾟｼｮﾝ", 9602),
                                         MenuCommand("印刷", 9603)})});
        app.SetProfilePath((dir.path() + "/P.INI").toStdString());
        app.AddDocTemplate(new CSingleDocTemplate(
            9600, RUNTIME_CLASS(CPopupDoc), RUNTIME_CLASS(CPopupFrame), RUNTIME_CLASS(CPopupView)));
        app.OnFileNew();
        frame = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        view = dynamic_cast<CPopupView*>(frame->GetActiveView());
        ASSERT_TRUE(menu.LoadMenu(9650));
        g_ran.clear();
    }
    void TearDown() override {
        if (app.m_pMainWnd)
            app.m_pMainWnd->DestroyWindow();
        ProcessEvents();
    }
    CMessageBoxWatch messages;
    QTemporaryDir dir;
    CWinApp app;
    CFrameWnd* frame = nullptr;
    CPopupView* view = nullptr;
    CMenu menu;
};
} // namespace

TEST_F(MenuPopupTest, OpensAtThePointWithItsItemsEnabledByTheRoute) {
    view->m_bThirdOn = FALSE;
    std::vector<bool> enabled;
    QPoint where;
    WhenPopupOpens([&](QMenu* popup) {
        for (QAction* a : popup->actions())
            enabled.push_back(a->isEnabled());
        where = popup->pos();
        PressKey(popup, Qt::Key_Escape);
    });
    CPoint point(40, 30);
    view->ClientToScreen(&point);
    EXPECT_FALSE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x,
                                                    point.y, frame));
    // 9602 has no handler anywhere, 9603's enabling turns it off.
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(where, QPoint(point.x, point.y)); // the popup's top-left corner at the point
    EXPECT_TRUE(g_ran.empty());                 // Escape chose nothing
}

TEST_F(MenuPopupTest, ChosenItemArrivesAsAMenuCommand) {
    WhenPopupOpens([](QMenu* popup) {
        // Index 2 is 9603, which can be chosen here because m_bThirdOn keeps its initial TRUE.
        popup->setActiveAction(popup->actions().at(2));
        PressKey(popup, Qt::Key_Return);
    });
    EXPECT_TRUE(menu.GetSubMenu(0)->TrackPopupMenu(0, 10, 10, frame));
    // No events are pumped between the call and this check, so the command must have run by the
    // time TrackPopupMenu returned.
    EXPECT_EQ(g_ran, std::vector<UINT>{9603});
}
