#pragma once
// CMainFrame: the main window with its toolbar and status bar. Its caption names the current
// title after the framework's text, so a user always knows which design is on screen.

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
    // Idle time: the framework's enabling, then the open item dialog follows the current title
    // and the caption names it, wherever "CurTitle" was changed (a dialog, another program).
    void OnIdleUpdateCmdUI() override;
    // The framework's caption with the current title's name after it.
    CString CaptionText() const;

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
};
