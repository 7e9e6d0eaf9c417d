// The options dialog's label sheet button: a sheet from the catalogue fills in the layout with
// the nearest values the old keys can hold, and OK stores the sheet's exact geometry beside
// them. A value changed by hand afterwards leaves the sheet (the exact keys then no longer
// match the old ones, and the old keys rule).
#include "dialogs/OptionDlg.h"
#include "dialogs/SheetDlg.h"

#include "platform/ui/WinApp.h"

#include <string>

namespace {
CString Text(int value) {
    return CString(std::to_string(value));
}
} // namespace

void COptionDlg::OnSheet() {
    UpdateData(TRUE);
    CSheetDlg dialog(this);
    if (m_sheetChosen)
        dialog.m_strStartSheet = m_sheetChosen->name;
    else if (!m_strTitle.IsEmpty())
        dialog.m_strStartSheet =
            AfxGetApp()->GetProfileString(m_strTitle, kKeySheetName, "").bytes();
    if (dialog.DoModal() != IDOK || dialog.Chosen() == nullptr)
        return;
    m_sheetChosen = GeometryOf(*dialog.Chosen());
    const COldSheetKeys old = NearestOldKeys(*m_sheetChosen);
    m_strColumn = Text(old.columns);
    m_strLine = Text(old.rows);
    m_strWidth = Text(old.width);
    m_strHeight = Text(old.height);
    m_strGap = Text(old.gap);
    m_strTop = Text(old.top);
    m_strLeft = Text(old.left);
    // A preset no longer describes the size.
    m_bFdMo = m_bFdOnly = m_bMoOnly = 0;
    UpdateData(FALSE);
}

// After the values are stored: the chosen sheet goes into the title only when the layout is
// still the one it filled in. False when a write did not reach the disk.
bool COptionDlg::StoreSheet() {
    if (!m_sheetChosen)
        return true;
    const COldSheetKeys old = NearestOldKeys(*m_sheetChosen);
    if (m_strColumn == Text(old.columns) && m_strLine == Text(old.rows) &&
        m_strWidth == Text(old.width) && m_strHeight == Text(old.height) &&
        m_strGap == Text(old.gap) && m_strTop == Text(old.top) && m_strLeft == Text(old.left))
        return WriteSheetGeometry(m_strTitle, *m_sheetChosen);
    return true;
}
