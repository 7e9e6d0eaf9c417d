// Printing: every page is the whole sheet; only the serial numbers change from page to page,
// continuing as if the pages were one long sheet. The framework runs the job and the dialogs.
#include "render/VylcardView.h"

#include "platform/text/Int16.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"
#include "settings/SheetGeometry.h"

#include <optional>
#include <string>

BOOL CVylcardView::OnPreparePrinting(CPrintInfo* pInfo) {
    const CString title = ReadCurrentTitle();
    // 0 or a negative page count is passed on as stored; the print loop decides what it prints.
    pInfo->SetMaxPage(static_cast<std::uint16_t>(ReadDecimal(title, kKeyMaxPage, kDefaultMaxPage)));
    m_nSerial = 0;
    // A catalogue sheet brings its paper: the print dialog and the preview use it.
    if (const std::optional<CSheetGeometry> sheet = ReadSheetGeometry(title)) {
        pInfo->m_nPaperWidth = sheet->paperWidth;
        pInfo->m_nPaperHeight = sheet->paperHeight;
        pInfo->m_strPaperName = sheet->paperId == "US-Letter" ? "Letter" : sheet->paperId;
    }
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
    OnDraw(pDC);
    pInfo->m_bContinuePrinting = pInfo->GetMaxPage() > pInfo->m_nCurPage ? TRUE : FALSE;
}

void CVylcardView::OnEndPrinting(CDC*, CPrintInfo*) {}
