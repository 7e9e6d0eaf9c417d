#pragma once
// CFrameWnd: the main window, holding the menu bar, the accelerator keys, the control bars
// (toolbar, status bar) and the view in its middle. Commands from its menus, buttons, keys and
// the context menu route from the active view (and its document) to the frame and then to the
// application; a command that none of them handles is disabled.

#include "platform/ui/FramePlacement.h"
#include "platform/ui/Wnd.h"

#include <memory>
#include <optional>
#include <vector>

class CDocument;
class CDocTemplate;
class CMenu;
class CView;
struct CRuntimeClass;

// What the framework passes to a frame that it creates for a document.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
};

struct CREATESTRUCT {
    void* lpCreateParams = nullptr; // the CCreateContext of a frame
};

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
    DECLARE_MESSAGE_MAP()
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window from resource nIDResource (menu, accelerators, icon, title), then runs
    // WM_CREATE through the message map. FALSE when OnCreate returns -1 (the window is gone).
    BOOL LoadFrame(UINT nIDResource, CWnd* parent = nullptr, CCreateContext* context = nullptr);

    // The framework's handler creates the view of the context.
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    // Nothing to close: the old framework closed its help engine here.
    void OnDestroy() override;

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view);
    CDocument* GetActiveDocument() const;

    // Active view, its document, this frame, the application: the order in which commands
    // look for their handler.
    std::vector<CCmdTarget*> CommandRoute() const;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    // A command from a menu, button or key: runs when enabled and a handler exists.
    BOOL OnCommand(UINT nID, int nCode) override;
    // The command bound to the key in the frame's accelerator table, or 0.
    UINT TranslateAccelerator(int qtKey, int qtModifiers) const;

    // Shows the window and gives the view its initial update.
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    // Title from the document string: window title, " - ", document title.
    void OnUpdateFrameTitle(BOOL addToTitle = TRUE);
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(const char* title) { m_strTitle = title; }

    // Enabling of the toolbar buttons and the menu bar's own commands (idle time); a program's
    // frame may add what else it brings up to date then.
    virtual void OnIdleUpdateCmdUI();
    void AddControlBar(CWnd* bar);
    CWnd* GetControlBar(UINT id) const;
    void SetMessageText(const char* text);

    BOOL DestroyWindow() override;
    // The window's close box and the exit command end here.
    void OnClose();

    BOOL m_bAutoDelete = TRUE;

protected:
    void PostNcDestroy() override;

    void OnViewToolbar();
    void OnViewStatusBar();
    void OnUpdateViewToolbar(CCmdUI* pCmdUI);
    void OnUpdateViewStatusBar(CCmdUI* pCmdUI);

private:
    void ToggleBar(UINT id);
    void UpdateBarCheck(UINT id, CCmdUI* pCmdUI);

    CView* m_pViewActive = nullptr;
    CDocument* m_pDocument = nullptr;
    CDocTemplate* m_pTemplate = nullptr;
    UINT m_nIDResource = 0;
    CString m_strTitle;
    std::unique_ptr<CMenu> m_menu;
    std::vector<CWnd*> m_controlBars;
    bool m_destroying = false;
    // The main window's placement as it opened: closing writes it only when it changed, so a
    // session that never moved the window leaves the profile as it was.
    std::optional<FramePlacement> m_openedPlacement;
};
