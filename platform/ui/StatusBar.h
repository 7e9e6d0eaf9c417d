#pragma once
// CStatusBar: the frame's bottom line of panes. Pane 0 (ID_SEPARATOR) is the message pane: it
// shows the prompt of the command under the pointer and otherwise the idle text (string 57345);
// the other panes are indicators whose texts are the strings of their ids.

#include "platform/ui/ControlBar.h"
#include "platform/ui/Wnd.h"

#include <vector>

class CStatusBar : public CWnd {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    // FALSE when the parent is no frame window.
    BOOL Create(CWnd* parent, DWORD style = AFX_WS_CHILD | AFX_WS_VISIBLE | CBRS_BOTTOM,
                UINT id = AFX_IDW_STATUS_BAR);
    // FALSE without a window, or when an indicator has no string.
    BOOL SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_ids.size()); }
    UINT GetItemID(int index) const;
    // The pane's text; pane 0 gives the message being shown (a prompt or the idle text).
    CString GetPaneText(int index) const;
    // Shows text in the message pane until the next message; null or empty goes back to idle.
    void SetMessageText(const char* text);

private:
    std::vector<UINT> m_ids;
};
