#pragma once
// CMainFrame: the main window with its toolbar and status bar.

#include "platform/ui/FrameWnd.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
    DECLARE_MESSAGE_MAP()
public:
    CMainFrame();
    ~CMainFrame() override;

    // The framework's creation, then the toolbar and the status bar; -1 when any part fails.
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
};
