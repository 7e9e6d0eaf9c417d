/*
 * Builds a frame window from its resource, routes commands, and takes the window, its view and its
 * document apart again. LoadFrame makes the widget, title and menu, then runs WM_CREATE, where
 * OnCreate makes the view. InitialUpdateFrame comes after it: it updates the view, restores the
 * main window's placement and shows the window. A command enters through OnCommand, which checks
 * that it is enabled and hands it to OnCmdMsg to walk CommandRoute. DestroyWindow saves the
 * placement, ends the event loop for the main window, and deletes the active view and then a
 * document left without views.
 */
#include "platform/ui/FrameWnd.h"

#include "platform/text/QtText.h"
#include "platform/ui/AppEvents.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWidget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuBuilder.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/ShownFrameFit.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WndImpl.h"

#include <QApplication>
#include <QIcon>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <algorithm>

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(ID_VIEW_TOOLBAR, OnViewToolbar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateViewToolbar)
    ON_COMMAND(ID_VIEW_STATUS_BAR, OnViewStatusBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateViewStatusBar)
END_MESSAGE_MAP()
// clang-format on

void CFrameWidget::closeEvent(QCloseEvent* event) {
    // The frame decides; its window goes away through DestroyWindow.
    event->ignore();
    if (m_owner)
        m_owner->OnClose();
}

// The search starts at the parent, so a frame that asks gets the frame around it, not itself; null
// when no ancestor is a frame.
CFrameWnd* CWnd::GetParentFrame() const {
    for (CWnd* w = GetParent(); w != nullptr; w = w->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(w))
            return frame;
    return nullptr;
}

CFrameWnd::CFrameWnd() = default;

// Repeats the unregistering and detaching of DestroyWindow for a frame that is deleted without it.
// With no widget the cast gives null and nothing is detached.
CFrameWnd::~CFrameWnd() {
    AfxUnregisterFrame(this);
    if (auto* w = dynamic_cast<CFrameWidget*>(WidgetOf(this)))
        w->Detach();
}

namespace {
// The key of an accelerator entry in the toolkit's terms.
int QtKeyOf(WORD vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return vk; // the toolkit's key codes for letters and digits are their ASCII codes
    // F1 to F24 are consecutive in both sets of codes: VK_F5 is VK_F1 + 4 and gives Qt::Key_F1 +
    // 4, which is Qt::Key_F5.
    if (vk >= VK_F1 && vk <= VK_F1 + 23)
        return Qt::Key_F1 + (vk - VK_F1);
    switch (vk) {
    case VK_BACK:
        return Qt::Key_Backspace;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_INSERT:
        return Qt::Key_Insert;
    case VK_DELETE:
        return Qt::Key_Delete;
    default:
        return 0;
    }
}

int QtModifiersOf(BYTE fVirt) {
    int m = 0;
    if (fVirt & FSHIFT)
        m |= Qt::ShiftModifier;
    if (fVirt & FCONTROL)
        m |= Qt::ControlModifier;
    if (fVirt & FALT)
        m |= Qt::AltModifier;
    return m;
}

// The kept placement (or the first start's size), fitted to the screen the window opens on:
// the one under the kept rectangle's centre, else the primary screen.
void RestorePlacement(QWidget* window, const CString& kept) {
    const std::optional<FramePlacement> placement = ParseFramePlacement(kept.view());
    const FrameRect wanted =
        placement ? placement->normal : FrameRect{0, 0, kDefaultFrameWidth, kDefaultFrameHeight};
    // A kept rectangle of 800 by 640 at (100, 50) is looked up by its centre (499, 369). screenAt
    // gives null when that point lies on no screen, for instance after a monitor was removed, and
    // the window's own screen is used instead.
    QScreen* screen = placement
                          ? QGuiApplication::screenAt(
                                QRect(wanted.x, wanted.y, wanted.width, wanted.height).center())
                          : nullptr;
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const FrameRect area = screen ? ToFrameRect(screen->availableGeometry()) : FrameRect{};
    const FrameRect fitted = FitFrameToArea(wanted, area);
    if (placement) {
        // The normal geometry is set before the maximised state, so that leaving that state has a
        // size and place to go back to.
        window->setGeometry(fitted.x, fitted.y, fitted.width, fitted.height);
        if (placement->maximized)
            window->setWindowState(window->windowState() | Qt::WindowMaximized);
    } else {
        window->resize(fitted.width, fitted.height); // the window manager places a first window
    }
}

FramePlacement PlacementOf(const QWidget* window) {
    FramePlacement p;
    p.maximized = window->isMaximized();
    // While maximised, geometry() is the maximised size; saving that as the normal one would lose
    // the size to restore.
    p.normal = ToFrameRect(p.maximized ? window->normalGeometry() : window->geometry());
    return p;
}
} // namespace

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CWnd* parent, CCreateContext* context) {
    m_nIDResource = nIDResource;
    if (context) {
        m_pDocument = context->m_pCurrentDoc;
        m_pTemplate = context->m_pNewDocTemplate;
    }
    auto* window = new CFrameWidget(this);
    window->setObjectName(QStringLiteral("mainframe"));
    window->resize(800, 640);
    BindWnd(window, this);
    AttachImpl(std::make_unique<CWndImpl>(window));
    SetParentWnd(parent);

    // The window title is the first part of the resource's string.
    CString text;
    if (AfxLoadString(nIDResource, text)) {
        const int lf = text.Find('\n');
        m_strTitle = lf >= 0 ? text.Left(lf) : text;
    }
    window->setWindowTitle(ToQString(m_strTitle));
    if (const char* const* xpm = AfxFindIcon(nIDResource)) {
        const QIcon icon{QPixmap(xpm)};
        window->setWindowIcon(icon);
        // The main window's icon is the program's: the about box shows it too.
        if (QApplication::windowIcon().isNull() || !AfxGetApp() || !AfxGetApp()->m_pMainWnd)
            QApplication::setWindowIcon(icon);
    }
    m_menu = std::make_unique<CMenu>();
    if (m_menu->LoadMenu(nIDResource))
        AfxFillMenuBar(window->menuBar(), *m_menu->Node(), this);

    AfxInstallAppEvents();
    AfxRegisterFrame(this);

    CREATESTRUCT cs;
    cs.lpCreateParams = context;
    int result = 0;
    // A missing WM_CREATE entry leaves result at 0 and counts as success; -1 is the one value that
    // fails. cs lives on the stack, so a handler must not keep its address.
    if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_CREATE))
        result = (this->*(e->pfnCreate))(&cs);
    if (result == -1) {
        // The caller keeps the document; the frame and its view go.
        m_pDocument = nullptr;
        // DestroyWindow deletes a document without views only when m_pTemplate is set, so clearing
        // it here is what leaves the document to the caller. With m_bAutoDelete set, the frame
        // itself may be gone after the call.
        m_pTemplate = nullptr;
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    auto* context =
        lpCreateStruct ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
    // A context without a view class is no error: the frame is created without a view.
    if (!context || !context->m_pNewViewClass)
        return 0;
    CView* view = context->m_pNewViewClass->CreateObjectAs<CView>();
    if (!view)
        return -1;
    // The document gets the view before the view's window is created, so code that runs during
    // that creation can already reach the document.
    if (context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(view);
    if (!view->CreateViewWindow(this)) {
        // The view is not yet the active one, so DestroyWindow would not find it to delete; it has
        // to go here.
        delete view;
        return -1;
    }
    SetActiveView(view);
    return 0;
}

void CFrameWnd::OnDestroy() {}

// Passing null clears the active view but keeps m_pDocument, which GetActiveDocument then falls
// back to.
void CFrameWnd::SetActiveView(CView* view) {
    m_pViewActive = view;
    if (view && view->GetDocument())
        m_pDocument = view->GetDocument();
}

CDocument* CFrameWnd::GetActiveDocument() const {
    if (m_pViewActive && m_pViewActive->GetDocument())
        return m_pViewActive->GetDocument();
    return m_pDocument;
}

// The route is built anew for each call, so a change of active view counts from the next command
// on. The pointers are borrowed, and absent targets are left out.
std::vector<CCmdTarget*> CFrameWnd::CommandRoute() const {
    std::vector<CCmdTarget*> route;
    if (m_pViewActive)
        route.push_back(m_pViewActive);
    if (CDocument* doc = GetActiveDocument())
        route.push_back(doc);
    route.push_back(const_cast<CFrameWnd*>(this));
    if (CWinApp* app = AfxGetApp())
        route.push_back(app);
    return route;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
    // The qualified call goes past virtual overrides and looks in the target's own message map.
    // The frame is itself in the route, so a virtual call would enter this method again without
    // end.
    for (CCmdTarget* target : CommandRoute())
        if (target->CCmdTarget::OnCmdMsg(nID, nCode, pCmdUI))
            return TRUE;
    return FALSE;
}

BOOL CFrameWnd::OnCommand(UINT nID, int nCode) {
    // A disabled command stops before its handler, which matters for keys, as they can be pressed
    // while the button or menu item is grey.
    if (nCode == CN_COMMAND && !AfxIsCommandEnabled(this, nID))
        return FALSE;
    const BOOL handled = OnCmdMsg(nID, nCode, nullptr);
    // The prompt of the menu item or button that gave the command (shown while the pointer was
    // on it) has done its job: the status bar goes back to its idle text, also when the pointer
    // never left it because a dialog opened over it.
    if (handled && nCode == CN_COMMAND)
        AfxClearCommandPrompt(this);
    AfxScheduleIdle();
    return handled;
}

UINT CFrameWnd::TranslateAccelerator(int qtKey, int qtModifiers) const {
    const std::vector<AccelResource>* table = AfxFindAccelerators(m_nIDResource);
    if (!table)
        return 0;
    // Other modifier bits, such as the keypad's, are dropped before comparing. The rest must match
    // exactly: an entry for 'S' with FCONTROL answers Ctrl+S but not Ctrl+Shift+S. The first
    // matching entry wins.
    const int mods = qtModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    for (const AccelResource& a : *table)
        if (QtKeyOf(a.key) == qtKey && QtModifiersOf(a.fVirt) == mods)
            return a.cmd;
    return 0;
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible) {
    if (document && !m_pDocument)
        m_pDocument = document;
    if (m_pViewActive)
        m_pViewActive->OnInitialUpdate();
    OnUpdateFrameTitle(TRUE);
    OnIdleUpdateCmdUI();
    CWinApp* app = AfxGetApp();
    QWidget* w = WidgetOf(this);
    const bool main = w && app && app->m_pMainWnd == this;
    // The inner call's result is the default of the outer one, so the older section counts only
    // when the new one has no value. This comes before show(), so the window opens in its place.
    if (main)
        RestorePlacement(w, app->GetProfileString(
                                kPlacementSection, kPlacementKey,
                                app->GetProfileString(kPlacementSectionBefore, kPlacementKey, "")));
    if (makeVisible && w) {
        w->show();
        if (main) {
            if (w->screen() && !w->isMaximized() && !w->isFullScreen())
                FitShownFrame(w, *w->screen());
            // Taken after the fitting, so an adjustment made while opening does not count as a
            // change by the user when DestroyWindow compares.
            m_openedPlacement = PlacementOf(w);
        }
    }
}

// With the title "Editor" and a document "notes" the window shows "Editor - notes". m_strTitle
// stays as it was, so repeated calls do not pile up names.
void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    CString title = m_strTitle;
    CDocument* doc = GetActiveDocument();
    if (addToTitle && doc)
        title += " - " + doc->GetTitle();
    SetWindowText(title);
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    for (CWnd* bar : m_controlBars)
        if (auto* toolbar = dynamic_cast<CToolBar*>(bar))
            toolbar->OnUpdateCmdUI(this, TRUE);
    if (auto* window = qobject_cast<QMainWindow*>(WidgetOf(this))) {
        // Commands on the menu bar itself (not popups) are enabled like buttons.
        QList<QAction*> barCommands;
        // QMainWindow::menuBar() creates an empty bar when there is none; asking menuWidget()
        // first avoids that.
        if (QMenuBar* bar = window->menuWidget() ? window->menuBar() : nullptr)
            for (QAction* a : bar->actions())
                if (!a->menu())
                    barCommands.push_back(a);
        AfxUpdateActions(barCommands, this);
    }
}

// Null and repeated bars are ignored. The list does not own its bars; DestroyWindow just clears
// it.
void CFrameWnd::AddControlBar(CWnd* bar) {
    if (bar && std::find(m_controlBars.begin(), m_controlBars.end(), bar) == m_controlBars.end())
        m_controlBars.push_back(bar);
}

// A bar whose window does not exist counts as missing, so toggling it does nothing and its menu
// item is disabled.
CWnd* CFrameWnd::GetControlBar(UINT id) const {
    for (CWnd* bar : m_controlBars)
        if (bar->GetDlgCtrlID() == id && bar->IsWindow())
            return bar;
    return nullptr;
}

void CFrameWnd::SetMessageText(const char* text) {
    if (auto* bar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR)))
        bar->SetMessageText(text);
}

void CFrameWnd::ToggleBar(UINT id) {
    if (CWnd* bar = GetControlBar(id))
        bar->ShowWindow(bar->IsWindowVisible() ? SW_HIDE : SW_SHOW);
}

void CFrameWnd::UpdateBarCheck(UINT id, CCmdUI* pCmdUI) {
    CWnd* bar = GetControlBar(id);
    pCmdUI->Enable(bar != nullptr);
    pCmdUI->SetCheck(bar && bar->IsWindowVisible() ? 1 : 0);
}

void CFrameWnd::OnViewToolbar() {
    ToggleBar(AFX_IDW_TOOLBAR);
}
void CFrameWnd::OnViewStatusBar() {
    ToggleBar(AFX_IDW_STATUS_BAR);
}
void CFrameWnd::OnUpdateViewToolbar(CCmdUI* pCmdUI) {
    UpdateBarCheck(AFX_IDW_TOOLBAR, pCmdUI);
}
void CFrameWnd::OnUpdateViewStatusBar(CCmdUI* pCmdUI) {
    UpdateBarCheck(AFX_IDW_STATUS_BAR, pCmdUI);
}

void CFrameWnd::OnClose() {
    DestroyWindow();
}

BOOL CFrameWnd::DestroyWindow() {
    if (m_destroying || !IsWindow())
        return FALSE;
    // Set before any teardown, so a nested call from a handler or a destructor returns FALSE
    // instead of starting over.
    m_destroying = true;
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        // The next start opens the window where this one closes.
        if (QWidget* w = WidgetOf(this); w && w->isVisible()) {
            const FramePlacement placement = PlacementOf(w);
            // m_openedPlacement is empty until InitialUpdateFrame has shown the main window. A
            // placement compares unequal to an empty optional, so in that case it is written.
            if (placement != m_openedPlacement)
                app->WriteProfileString(kPlacementSection, kPlacementKey,
                                        FormatFramePlacement(placement).c_str());
        }
        // The program ends with its main window. Only a running loop is told: the toolkit
        // remembers an exit asked for outside any loop and would end the next loop at once.
        app->m_pMainWnd = nullptr;
        if (QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(0);
    }
    // The handler runs while the view, the document and the control bars are still in place.
    if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_DESTROY))
        (this->*(e->pfnCommand))();
    AfxUnregisterFrame(this);
    if (auto* w = dynamic_cast<CFrameWidget*>(WidgetOf(this)))
        w->Detach();

    // The view goes with the frame, the document with its last view.
    CDocument* doc = GetActiveDocument();
    if (CView* view = m_pViewActive) {
        // Cleared before the delete, so code run by the view's destructor does not get the dying
        // view from GetActiveView.
        m_pViewActive = nullptr;
        delete view;
    }
    // Views in other frames keep the document alive. The pointer was fetched before the view was
    // deleted, since the view may have been the way to it.
    if (doc && doc->Views().empty() && m_pTemplate) {
        m_pTemplate->RemoveDocument(doc);
        delete doc;
    }
    m_pDocument = nullptr;
    m_controlBars.clear();
    return CWnd::DestroyWindow(); // PostNcDestroy may delete this
}

void CFrameWnd::PostNcDestroy() {
    if (m_bAutoDelete)
        delete this;
}
