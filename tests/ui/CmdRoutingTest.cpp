// Command routing and enabling of the frame window: a command goes to the active view, its
// document, the frame and the application in that order; the first handler found runs; an item
// is enabled by the first enabling handler on the route, or else exactly when some target
// handles the command. Menus, accelerator keys and direct commands all obey it.

#include "tests/ui/FrameTestSupport.h"

#include "platform/ui/ActionCmdUI.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MenuBuilder.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/View.h"
#include "platform/ui/WndImpl.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <iterator>

namespace {
// Log shared by all four targets: each command handler appends its target's name. It is cleared
// before each command under test, so its contents show which handler ran and how often.
std::vector<std::string> g_calls;

constexpr UINT kRes = 9100;
enum : UINT {
    kAll = 1001,           // view, document, frame and application handle it
    kDocFrameApp = 1002,   // document, frame and application
    kFrameApp = 1003,      // frame and application
    kAppOnly = 1004,       // application
    kNobody = 1005,        // no handler anywhere
    kAppButViewOff = 1006, // application handles it, the view's enabling turns it off
    kUiOnly = 1007,        // the frame's enabling turns it on, nobody handles it
    kViewBeatsDoc = 1008,  // document enabling off, view enabling on, the application handles it
};

// Second on the route. Its kAll handler must stay silent because the view handles that id first,
// while kDocFrameApp stops here.
class CRouteDoc : public CDocument {
    DECLARE_DYNCREATE(CRouteDoc)
    DECLARE_MESSAGE_MAP()
public:
    void OnAll() { g_calls.push_back("doc"); }
    void OnDocFrameApp() { g_calls.push_back("doc"); }
    // Would disable kViewBeatsDoc, but the view's enabling handler comes earlier on the route and
    // decides.
    void OnUpdateOff(CCmdUI* ui) { ui->Enable(FALSE); }
};
IMPLEMENT_DYNCREATE(CRouteDoc, CDocument)
// clang-format off
BEGIN_MESSAGE_MAP(CRouteDoc, CDocument)
    ON_COMMAND(kAll, OnAll)
    ON_COMMAND(kDocFrameApp, OnDocFrameApp)
    ON_UPDATE_COMMAND_UI(kViewBeatsDoc, OnUpdateOff)
END_MESSAGE_MAP()
// clang-format on

class CRouteView : public CView {
    DECLARE_DYNCREATE(CRouteView)
    DECLARE_MESSAGE_MAP()
public:
    void OnDraw(CDC*) override {}
    void OnAll() { g_calls.push_back("view"); }
    // Turns kAppButViewOff off although the application has a handler for it, so an enabling
    // handler outweighs the mere presence of a command handler.
    void OnUpdateOff(CCmdUI* ui) { ui->Enable(FALSE); }
    // Enables kViewBeatsDoc without handling the command, so the command itself still travels on
    // to the application.
    void OnUpdateOn(CCmdUI* ui) { ui->Enable(TRUE); }
};
IMPLEMENT_DYNCREATE(CRouteView, CView)
// clang-format off
BEGIN_MESSAGE_MAP(CRouteView, CView)
    ON_COMMAND(kAll, OnAll)
    ON_UPDATE_COMMAND_UI(kAppButViewOff, OnUpdateOff)
    ON_UPDATE_COMMAND_UI(kViewBeatsDoc, OnUpdateOn)
END_MESSAGE_MAP()
// clang-format on

class CRouteFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CRouteFrame)
    DECLARE_MESSAGE_MAP()
public:
    // Serves both kAll and kDocFrameApp in the map below; in both cases an earlier target should
    // already have taken the command.
    void OnAll() { g_calls.push_back("frame"); }
    void OnFrameApp() { g_calls.push_back("frame"); }
    // Enables kUiOnly, which has no command handler, giving an item that is enabled yet runs
    // nothing.
    void OnUpdateOn(CCmdUI* ui) { ui->Enable(TRUE); }
};
IMPLEMENT_DYNCREATE(CRouteFrame, CFrameWnd)
// clang-format off
BEGIN_MESSAGE_MAP(CRouteFrame, CFrameWnd)
    ON_COMMAND(kAll, OnAll)
    ON_COMMAND(kDocFrameApp, OnAll)
    ON_COMMAND(kFrameApp, OnFrameApp)
    ON_UPDATE_COMMAND_UI(kUiOnly, OnUpdateOn)
END_MESSAGE_MAP()
// clang-format on

class CRouteApp : public CWinApp {
    // No DECLARE_DYNCREATE here: the fixture holds the application as a member, whereas the
    // document, frame and view are created by the template from their runtime classes.
    DECLARE_MESSAGE_MAP()
public:
    void OnAny() { g_calls.push_back("app"); }
};
// clang-format off
BEGIN_MESSAGE_MAP(CRouteApp, CWinApp)
    ON_COMMAND(kAll, OnAny)
    ON_COMMAND(kDocFrameApp, OnAny)
    ON_COMMAND(kFrameApp, OnAny)
    ON_COMMAND(kAppOnly, OnAny)
    ON_COMMAND(kAppButViewOff, OnAny)
    ON_COMMAND(kViewBeatsDoc, OnAny)
END_MESSAGE_MAP()
// clang-format on

const StringResource kStrings[] = {{kRes, "経路の試験\nRouteDoc"}};

void RegisterRouteResources() {
    AfxRegisterStrings(kStrings, std::size(kStrings));
    std::vector<MenuItemResource> popup;
    for (UINT id :
         {kAll, kDocFrameApp, kFrameApp, kAppOnly, kNobody, kAppButViewOff, kUiOnly, kViewBeatsDoc})
        popup.push_back(MenuCommand("項目", id));
    AfxRegisterMenu(kRes, {MenuPopup("試験(\036T\037ｼ)", popup)});
    AfxRegisterAccelerators(kRes, {
                                      {FVIRTKEY | FCONTROL, 'A', kAll},
                                      {FVIRTKEY | FSHIFT, VK_DELETE, kAppOnly},
                                      {FVIRTKEY, VK_F6, kNobody},
                                      {FVIRTKEY | FALT, VK_BACK, kAppButViewOff},
                                  });
}

// Builds a complete application with document, frame and view for each test. The window is
// destroyed in TearDown, while the app and dir members still exist.
class CmdRoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        app.SetProfilePath((dir.path() + "/ROUTE.INI").toStdString());
        RegisterRouteResources();
        auto* t = new CSingleDocTemplate(kRes, RUNTIME_CLASS(CRouteDoc), RUNTIME_CLASS(CRouteFrame),
                                         RUNTIME_CLASS(CRouteView));
        app.AddDocTemplate(t);
        // Creates the document, the frame and the view through the template and sets m_pMainWnd,
        // which the next line reads.
        app.OnFileNew();
        frame = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        g_calls.clear();
    }
    void TearDown() override {
        // A test may have closed the main window itself, which leaves this pointer null.
        if (app.m_pMainWnd)
            app.m_pMainWnd->DestroyWindow();
        ProcessEvents();
    }
    // Returns the popup of the first menu bar entry, the one registered above. Needs a live frame
    // whose widget is a QMainWindow.
    QMenu* TestMenu() const {
        auto* window = qobject_cast<QMainWindow*>(WidgetOf(frame));
        return window->menuBar()->actions().front()->menu();
    }

    QTemporaryDir dir;
    CRouteApp app;
    CFrameWnd* frame = nullptr;
};

struct RouteCase {
    UINT id;
    bool enabled;
    const char* runs; // the handler that a command runs, "" for none
};
const RouteCase kCases[] = {
    {kAll, true, "view"},    {kDocFrameApp, true, "doc"},  {kFrameApp, true, "frame"},
    {kAppOnly, true, "app"}, {kNobody, false, ""},         {kAppButViewOff, false, ""},
    {kUiOnly, true, ""},     {kViewBeatsDoc, true, "app"},
};
} // namespace

TEST_F(CmdRoutingTest, RouteIsViewDocumentFrameApplication) {
    const std::vector<CCmdTarget*> route = frame->CommandRoute();
    ASSERT_EQ(route.size(), 4u);
    EXPECT_EQ(route[0], frame->GetActiveView());
    EXPECT_EQ(route[1], frame->GetActiveView()->GetDocument());
    EXPECT_EQ(route[2], frame);
    EXPECT_EQ(route[3], &app);
}

TEST_F(CmdRoutingTest, FirstHandlerOnTheRouteRunsAndDisabledCommandsDoNothing) {
    for (const RouteCase& c : kCases) {
        SCOPED_TRACE(c.id);
        g_calls.clear();
        // AfxIsCommandEnabled gives a BOOL, so it is compared with FALSE to get a bool that
        // matches the table.
        EXPECT_EQ(AfxIsCommandEnabled(frame, c.id) != FALSE, c.enabled);
        // For kAppButViewOff the application has a handler, yet the log must stay empty: the
        // command is checked for being enabled before it runs.
        frame->OnCommand(c.id, CN_COMMAND);
        // An empty name becomes an empty list, so a handler that runs when none should makes the
        // comparison fail.
        const std::vector<std::string> expected =
            *c.runs ? std::vector<std::string>{c.runs} : std::vector<std::string>{};
        EXPECT_EQ(g_calls, expected);
    }
}

TEST_F(CmdRoutingTest, MenuItemsTakeTheirStateWhenTheMenuOpens) {
    QMenu* menu = TestMenu();
    ASSERT_NE(menu, nullptr);
    // Before the menu opens the items are as the resource made them (all enabled).
    for (QAction* a : menu->actions())
        EXPECT_TRUE(a->isEnabled());
    // Emitting the signal by hand stands for opening the menu, which is the moment the items are
    // enabled or disabled.
    emit menu->aboutToShow();
    const QList<QAction*> actions = menu->actions();
    // The sizes must agree before the loop indexes both lists with the same i.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(kCases)));
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].id);
        EXPECT_EQ(CommandIdOf(actions[static_cast<qsizetype>(i)]), kCases[i].id);
        EXPECT_EQ(actions[static_cast<qsizetype>(i)]->isEnabled(), kCases[i].enabled);
    }
    // Choosing an item sends its command through the route.
    g_calls.clear();
    // The first item is kAll, which all four targets handle, so a single "view" shows that the
    // route stopped at its first handler.
    actions[0]->trigger();
    EXPECT_EQ(g_calls, std::vector<std::string>{"view"});
}

TEST_F(CmdRoutingTest, AcceleratorKeysRunEnabledCommandsOnlyAndAreConsumedEitherWay) {
    QWidget* viewport = WidgetOf(frame->GetActiveView());
    ASSERT_NE(viewport, nullptr);
    struct KeyCase {
        int key;
        Qt::KeyboardModifiers mods;
        bool consumed;
        std::vector<std::string> calls;
    };
    const KeyCase keys[] = {
        {Qt::Key_A, Qt::ControlModifier, true, {"view"}},
        {Qt::Key_Delete, Qt::ShiftModifier, true, {"app"}},
        {Qt::Key_F6, Qt::NoModifier, true, {}},                          // nobody handles it
        {Qt::Key_Backspace, Qt::AltModifier, true, {}},                  // handled, but disabled
        {Qt::Key_A, Qt::NoModifier, false, {}},                          // no accelerator
        {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, false, {}}, // other modifiers
    };
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(k.key);
        g_calls.clear();
        EXPECT_EQ(PressKey(viewport, k.key, k.mods), k.consumed);
        EXPECT_EQ(g_calls, k.calls);
    }
}

TEST_F(CmdRoutingTest, ClosingTheMainWindowTakesViewAndDocumentAlong) {
    // The template is fetched before closing, because it outlives the window and can then be asked
    // whether its document is gone.
    auto* t = dynamic_cast<CSingleDocTemplate*>(app.GetFirstDocTemplate());
    ASSERT_NE(t->GetOnlyDocument(), nullptr);
    // The title joins the two parts of the string resource, split at its line break: the window
    // title, then the document name.
    EXPECT_EQ(frame->GetWindowText(), Sjis("経路の試験 - RouteDoc"));
    frame->OnClose();
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(t->GetOnlyDocument(), nullptr);
}
