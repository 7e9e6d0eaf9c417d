// Printing: every page is the whole sheet; only the serial numbers change from page to page,
// continuing as if the pages were one long sheet. The framework runs the job and the dialogs.
#include "render/VylcardView.h"

#include "platform/text/CodePage.h"
#include "platform/text/Int16.h"
#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"

#include <algorithm>

BOOL CVylcardView::OnPreparePrinting(CPrintInfo* pInfo) {
    const CString title = ReadCurrentTitle();
    // 0 or a negative page count is passed on as stored; the print loop decides what it prints.
    pInfo->SetMaxPage(static_cast<std::uint16_t>(ReadDecimal(title, kKeyMaxPage, kDefaultMaxPage)));
    // A merged run has as many pages as its rows fill (at most the print loop's 65535).
    RefreshTitleData(title);
    if (m_pDataSource != nullptr)
        pInfo->SetMaxPage(
            static_cast<std::uint16_t>(std::min<std::int64_t>(MergedPageCount(title), 65535)));
    m_nSerial = 0;
    m_drawProblems.clear();
    return DoPreparePrinting(pInfo);
}

void CVylcardView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CVylcardView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    const CString title = ReadCurrentTitle();
    const std::int16_t initial = ReadDecimal(title, kKeyInitial, kDefaultInitial);
    // The page's base depends only on its number, so printing pages 3 to 4 numbers them as the
    // whole run does.
    const std::int16_t pagesBefore = Sub16(pInfo->m_nCurPage, 1);
    m_nSerial = Add16(Mul16(Mul16(pagesBefore, m_nRows), m_nColumns), initial);
    m_nSerialMax = ReadDecimal(title, kKeyMax, kDefaultMaxPrint);
    m_nMergePage = pInfo->m_nCurPage - 1;
    OnDraw(pDC);
    pInfo->m_bContinuePrinting = pInfo->GetMaxPage() > pInfo->m_nCurPage ? TRUE : FALSE;
}

// A run in the window tells what its pages could not draw, once, after the last page; the batch
// printer (no main window) tells it in its own words.
void CVylcardView::OnEndPrinting(CDC*, CPrintInfo*) {
    if (m_drawProblems.empty() || AfxGetApp() == nullptr || AfxGetApp()->m_pMainWnd == nullptr)
        return;
    CString text = Sjis("印刷できなかったものがあります。");
    for (const CDrawProblem& problem : m_drawProblems)
        text += CString("\n") + DrawProblemText(problem);
    AfxMessageBox(text);
}

CString CVylcardView::GetPrintFileName() const {
    return ReadCurrentTitle();
}
