// Labels from a data file: the run's labels take the rows in order, m_nCopiesPerRow labels a
// row; a label past the last row is left empty, and a page past them is not printed.
#include "render/VylcardView.h"

#include "platform/ui/WinApp.h"
#include "render/TitleDataFile.h"
#include "settings/DataBinding.h"
#include "settings/DataSource.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"

#include <algorithm>

namespace {
std::int64_t Copies(int copies) {
    return copies < 1 ? 1 : copies;
}
} // namespace

CString CVylcardView::MergeLabelText(const CString& text) {
    if (m_pDataSource == nullptr || text.Find(kColumnPlaceholderOpen) < 0)
        return text;
    const std::vector<CString>* row = m_pDataSource->Row(m_nMergeLabel / Copies(m_nCopiesPerRow));
    return row != nullptr ? MergeRow(text, *m_pDataSource, *row) : CString();
}

bool CVylcardView::MergeLabelHasRow() const {
    return m_pDataSource == nullptr ||
           (m_nMergeLabel >= 0 &&
            m_nMergeLabel / Copies(m_nCopiesPerRow) < m_pDataSource->RowCount());
}

std::int64_t CVylcardView::MergedPageCount(const CString& strTitle) const {
    const std::int16_t columns = ReadDecimal(strTitle, kKeyColumn, kDefaultColumn);
    const std::int16_t rows = ReadDecimal(strTitle, kKeyLine, kDefaultLine);
    const std::int64_t perPage = rows > 0 ? rows * std::max<std::int64_t>(1, columns) : 0;
    if (perPage == 0 || m_pDataSource == nullptr)
        return 0;
    const std::int64_t labels = m_pDataSource->RowCount() * Copies(m_nCopiesPerRow);
    return (labels + perPage - 1) / perPage;
}

// Whether the item's text takes a row's values, whose length is not known before the label.
bool CVylcardView::ItemTextIsMerged(const CString& strTitle, const CString& strItem) const {
    if (m_pDataSource == nullptr)
        return false;
    const CString text = AfxGetApp()->GetProfileString(strTitle, strItem, kDefaultItemText);
    return text.Find(kColumnPlaceholderOpen) >= 0;
}

void CVylcardView::UseDataSource(CDataSource* source, int copiesPerRow) {
    m_pTitleData.reset();
    m_pDataSource = source;
    m_nCopiesPerRow = copiesPerRow;
}

void CVylcardView::ReloadTitleData() {
    RefreshTitleData(ReadCurrentTitle());
}

void CVylcardView::RefreshTitleData(const CString& strTitle) {
    if (!m_pTitleData)
        return;
    m_pDataSource = m_pTitleData->For(strTitle);
    m_nCopiesPerRow = ReadDataCopies(strTitle);
    if (m_pDataSource == nullptr)
        m_nFirstScreenRow = 0;
}

void CVylcardView::NoteTitleDataProblem() {
    if (!m_pTitleData || !m_pTitleData->Problem())
        return;
    NoteDrawProblem(CString(kKeyDataFile), m_pTitleData->Path(), m_pTitleData->Problem().Reason(),
                    "data");
    if (!m_drawProblems.empty() && m_drawProblems.back().kind == "data")
        m_drawProblems.back().line = m_pTitleData->Problem().line;
}
