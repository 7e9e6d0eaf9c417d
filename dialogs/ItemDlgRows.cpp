// The item dialog's row chooser: the label it shows takes the chosen row of the title's data
// file, so that a merged text can be checked row by row while it is typed.
#include "dialogs/ItemDlg.h"
#include "dialogs/ItemDlgIds.h"

#include "platform/text/CodePage.h"
#include "platform/ui/Document.h"
#include "render/VylcardView.h"
#include "settings/DataSource.h"

#include <algorithm>

using namespace ItemDlgIds;

namespace {
std::int64_t RowsOf(const CVylcardView* view) {
    return view != nullptr && view->m_pDataSource != nullptr ? view->m_pDataSource->RowCount() : 0;
}

void MoveToRow(CVylcardView* view, std::int64_t row) {
    const std::int64_t rows = RowsOf(view);
    if (rows == 0)
        return;
    view->m_nFirstScreenRow = std::clamp<std::int64_t>(row, 0, rows - 1);
    if (view->GetDocument())
        view->GetDocument()->UpdateAllViews(nullptr);
}
} // namespace

void CItemDlg::UpdateRowLine() {
    const std::int64_t rows = RowsOf(m_pView);
    CWnd* line = GetDlgItem(IDC_ROW_LINE);
    if (line != nullptr)
        line->SetWindowText(
            rows == 0 ? Sjis("データファイルなし")
                      : FormatString(Sjis("データ %lld / %lld 行目"),
                                     static_cast<long long>(m_pView->m_nFirstScreenRow + 1),
                                     static_cast<long long>(rows)));
    for (int id : {IDC_FIRST_ROW, IDC_PREVIOUS_ROW, IDC_NEXT_ROW})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(rows > 1 ? TRUE : FALSE);
}

void CItemDlg::OnFirstRow() {
    MoveToRow(m_pView, 0);
    UpdateRowLine();
}

void CItemDlg::OnPreviousRow() {
    if (m_pView != nullptr)
        MoveToRow(m_pView, m_pView->m_nFirstScreenRow - 1);
    UpdateRowLine();
}

void CItemDlg::OnNextRow() {
    if (m_pView != nullptr)
        MoveToRow(m_pView, m_pView->m_nFirstScreenRow + 1);
    UpdateRowLine();
}
