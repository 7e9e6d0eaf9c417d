#pragma once
// CToolBar: the frame's row of command buttons, built from a bitmap resource (images of 16 x 15
// pixels side by side) and a list of command ids in which ID_SEPARATOR is a gap. Enabling runs at
// idle time through the frame's command route.

#include "platform/ui/ControlBar.h"
#include "platform/ui/Wnd.h"

#include <vector>

class CToolBar : public CWnd {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    // FALSE when the parent is no frame window.
    BOOL Create(CWnd* parent, DWORD style = AFX_WS_CHILD | AFX_WS_VISIBLE | CBRS_TOP,
                UINT id = AFX_IDW_TOOLBAR);
    // FALSE when no bitmap resource has the id or its width is no multiple of 16.
    BOOL LoadBitmap(UINT id);
    // FALSE without a window, or when the bitmap holds fewer images than the buttons need.
    BOOL SetButtons(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_ids.size()); }
    UINT GetItemID(int index) const;
    // Runs enabling for every button through target's command route.
    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler);

    static constexpr int kImageWidth = 16;
    static constexpr int kImageHeight = 15;

private:
    std::vector<UINT> m_ids;
    int m_nImages = 0;
    const char* const* m_bitmap = nullptr;
};
