#include "dialogs/LineDlg.h"
#include "dialogs/LineDlgIds.h"

#include "dialogs/ScreenTopRight.h"
#include "dialogs/Templates.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Document.h"
#include "platform/ui/WinApp.h"
#include "render/VylcardView.h"
#include "settings/KeySchema.h"
#include "settings/LineColor.h"

using namespace LineDlgIds;

namespace {
// The line's values: the key's suffix, the field that shows it, the value of a missing key.
struct LineValue {
    const char* suffix;
    CString CLineDlg::*field;
    const char* missing;
};
constexpr LineValue kLineValues[] = {{kSuffixLineSx, &CLineDlg::m_strStartX, kDefaultLineCoord},
                                     {kSuffixLineSy, &CLineDlg::m_strStartY, kDefaultLineCoord},
                                     {kSuffixLineEx, &CLineDlg::m_strEndX, kDefaultLineCoord},
                                     {kSuffixLineEy, &CLineDlg::m_strEndY, kDefaultLineCoord},
                                     {kSuffixLineWidth, &CLineDlg::m_strWidth, kDefaultLineWidth}};
} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CLineDlg, CDialog)
    ON_BN_CLICKED(IDC_COLOR, OnColor)
    ON_EN_CHANGE(IDC_END_X, OnChangeField)
    ON_EN_CHANGE(IDC_END_Y, OnChangeField)
    ON_EN_CHANGE(IDC_START_X, OnChangeField)
    ON_EN_CHANGE(IDC_START_Y, OnChangeField)
    ON_EN_CHANGE(IDC_WIDTH, OnChangeField)
    ON_BN_CLICKED(IDC_VIEW_UPDATE, OnViewUpdate)
END_MESSAGE_MAP()
// clang-format on

CLineDlg::CLineDlg(CVylcardView* pView)
    : CDialog(ProgramTemplate(IDD_LINE), pView), m_pView(pView) {}

void CLineDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_END_X, m_strEndX);
    DDX_Text(pDX, IDC_END_Y, m_strEndY);
    DDX_Text(pDX, IDC_START_X, m_strStartX);
    DDX_Text(pDX, IDC_START_Y, m_strStartY);
    DDX_Text(pDX, IDC_WIDTH, m_strWidth);
}

BOOL CLineDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    MoveToScreenTopRight(*this); // over the item dialog's top right part

    CWinApp* app = AfxGetApp();
    m_strTitle = app->GetProfileString(kSectionOption, kKeyCurTitle, kDefaultCurTitle);
    for (const LineValue& v : kLineValues)
        this->*v.field = app->GetProfileString(m_strTitle, LineKey(m_nLine, v.suffix), v.missing);
    UpdateData(FALSE);
    return TRUE;
}

void CLineDlg::StoreLine() {
    UpdateData(TRUE);
    CWinApp* app = AfxGetApp();
    // The current title may have changed while the dialog was open: write to the one now.
    m_strTitle = app->GetProfileString(kSectionOption, kKeyCurTitle, kDefaultCurTitle);
    // A failed write is told by the profile's report; OK closes all the same, as it always has,
    // and the view draws what is stored.
    for (const LineValue& v : kLineValues)
        static_cast<void>(
            app->WriteProfileString(m_strTitle, LineKey(m_nLine, v.suffix), this->*v.field));
}

void CLineDlg::OnViewUpdate() {
    StoreLine();
    // Without a view or document the values are still stored and only the redraw is skipped;
    // nullptr leaves no view out.
    if (m_pView && m_pView->GetDocument())
        m_pView->GetDocument()->UpdateAllViews(nullptr);
}

void CLineDlg::OnOK() {
    // Stored before the base class ends the dialog, while the edit boxes can still be read.
    StoreLine();
    CDialog::OnOK();
}

void CLineDlg::OnChangeField() {
    UpdateData(TRUE);
    UpdateData(FALSE);
}

void CLineDlg::OnColor() {
    // Initial colour 0 without CC_RGBINIT: the dialog starts from its own choice, not the line's.
    CColorDialog dialog(0, 0);
    if (dialog.DoModal() != IDOK)
        return;
    // The whole colour, in a form whose low 16 bits are what the old program stored. The
    // dialog shows no colour, so a failed write has nothing to change here.
    static_cast<void>(
        CLineColor::Save(m_strTitle, LineKey(m_nLine, kSuffixLineCol), dialog.GetColor()));
}
