/*
 * Creates the main window with its bars, then keeps its caption in step with the current title.
 * OnIdleUpdateCmdUI polls at idle time, because the title is read from the settings and may change
 * with no message to this window. It updates the item dialog first, then compares a freshly built
 * CaptionText with the window's text.
 */
#include "app/MainFrame.h"

#include "app/Resource.h"
#include "dialogs/ItemDlg.h"
#include "platform/text/CodePage.h"
#include "platform/ui/Document.h"
#include "platform/ui/WinApp.h"
#include "settings/ProfileAccess.h"

#include <iterator>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()
// clang-format on

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadBitmap(IDR_MAINFRAME) ||
        !m_wndToolBar.SetButtons(kToolbarButtons, static_cast<int>(std::size(kToolbarButtons))))
        return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kStatusIndicators,
                                      static_cast<int>(std::size(kStatusIndicators))))
        return -1;
    return 0;
}

void CMainFrame::OnDestroy() {
    CFrameWnd::OnDestroy();
}

CString CMainFrame::CaptionText() const {
    CString caption = GetTitle();
    if (CDocument* doc = GetActiveDocument())
        caption += " - " + doc->GetTitle();
    // Converted once, on first use. Frame title A, document B and current title C give "A - B",
    // then this label, C and the closing bracket.
    static const CString kTitleLabel = Sjis(" [ﾀｲﾄﾙ名: ");
    return caption + kTitleLabel + ReadCurrentTitle() + "]";
}

void CMainFrame::OnIdleUpdateCmdUI() {
    CFrameWnd::OnIdleUpdateCmdUI();
    if (CItemDlg* items = CItemDlg::Open())
        items->FollowCurrentTitle();
    if (!IsWindow())
        return;
    const CString caption = CaptionText();
    // Setting the text only on a difference spares a window update at each idle pass.
    if (caption != GetWindowText())
        SetWindowText(caption);
}
