// Printing: every page is the whole sheet; only the serial numbers change from page to page,
// continuing as if the pages were one long sheet. The framework runs the job and the dialogs.
//
// Beyond the old program: a run may start at label N of its first page (a half-used sheet; the
// labels before it stay blank and the numbering starts at the first printed label), and a run
// that continues the numbering writes "Initial" back, in its old form, as the number after the
// last one it printed, once every page has gone out.
#include "render/VylcardView.h"

#include "platform/gdi/MeasureSurface.h"
#include "platform/text/CodePage.h"
#include "platform/text/Int16.h"
#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"
#include "settings/SheetGeometry.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace {
// Title section: continue the numbering from run to run (0 or 1), a key the old program ignores.
constexpr const char* kKeyContinueSerial = "ContinueSerial";

// The labels of one page, as the sheet draws them (a row always has its first label).
int LabelsPerPage(std::int16_t rows, std::int16_t columns) {
    return rows > 0 ? rows * std::max<int>(1, columns) : 0;
}
} // namespace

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
    m_bRunNumbered = FALSE;
    // A catalogue sheet brings its paper: the print dialog and the preview use it.
    if (const std::optional<CSheetGeometry> sheet = ReadSheetGeometry(title)) {
        pInfo->m_nPaperWidth = sheet->paperWidth;
        pInfo->m_nPaperHeight = sheet->paperHeight;
        pInfo->m_strPaperName = sheet->paperId == "US-Letter" ? "Letter" : sheet->paperId;
    }
    pInfo->m_nLabelsPerPage = LabelsPerPage(ReadDecimal(title, kKeyLine, kDefaultLine),
                                            ReadDecimal(title, kKeyColumn, kDefaultColumn));
    const bool continued = ReadInteger(title, kKeyContinueSerial, 0) != 0;
    // Batch printing continues only when asked on its command line: it writes no profile else.
    if (continued && !pInfo->m_bDirect)
        pInfo->m_bContinueNumbering = TRUE;
    // The print dialog's last step: what would come out wrong, measured as the labels are drawn.
    pInfo->m_preflight = [this](const CPrintInfo& info) {
        CPreflightRun run;
        run.pages = info.PageCount();
        run.skipLabels = std::max(0, info.m_nFirstLabel - 1);
        run.paperWidth = info.m_nPrinterPaperWidth;
        run.paperHeight = info.m_nPrinterPaperHeight;
        const std::unique_ptr<CDC> measure = CreateMeasureDC(300);
        std::vector<CString> lines;
        for (const CPreflightWarning& w : Preflight(measure.get(), run))
            lines.push_back(PreflightText(w));
        return lines;
    };
    if (!DoPreparePrinting(pInfo))
        return FALSE;
    // The print dialog's choice is the title's setting from now on.
    if (!pInfo->m_bDirect && !pInfo->m_bPreview &&
        (pInfo->m_bContinueNumbering != FALSE) != continued)
        AfxGetApp()->WriteProfileInt(title, kKeyContinueSerial,
                                     pInfo->m_bContinueNumbering ? 1 : 0);
    return TRUE;
}

void CVylcardView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CVylcardView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    const CString title = ReadCurrentTitle();
    const std::int16_t initial = ReadDecimal(title, kKeyInitial, kDefaultInitial);
    // The labels left blank on the run's first page; later pages are full, and number on from
    // the labels the first page printed.
    const int perPage = LabelsPerPage(m_nRows, m_nColumns);
    const int skip = std::clamp(pInfo->m_nFirstLabel - 1, 0, std::max(0, perPage - 1));
    const bool firstPage = pInfo->m_nCurPage == pInfo->FirstPage();
    // The page's base depends only on its number, so printing pages 3 to 4 numbers them as the
    // whole run does.
    const std::int16_t pagesBefore = Sub16(pInfo->m_nCurPage, 1);
    m_nSerial = Add16(Mul16(Mul16(pagesBefore, m_nRows), m_nColumns), initial);
    if (!firstPage)
        m_nSerial = Sub16(m_nSerial, skip);
    m_nSerialMax = ReadDecimal(title, kKeyMax, kDefaultMaxPrint);
    m_nMergePage = pInfo->m_nCurPage - 1;
    m_nMergeShift = firstPage ? 0 : skip;
    m_nSkipLabels = static_cast<std::int16_t>(firstPage ? skip : 0);
    const std::int16_t start = m_nSerial;
    OnDraw(pDC);
    m_nSkipLabels = 0;
    if (m_nSerial != start) {
        m_nRunNextSerial = m_nSerial;
        m_bRunNumbered = TRUE;
    }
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

void CVylcardView::OnPrintRunDone(CPrintInfo* pInfo) {
    m_bWriteBackFailed = FALSE;
    if (!pInfo->m_bContinueNumbering || !m_bRunNumbered)
        return;
    m_bWriteBackFailed = !AfxGetApp()->WriteProfileString(ReadCurrentTitle(), kKeyInitial,
                                                          std::to_string(m_nRunNextSerial).c_str());
}

CString CVylcardView::GetPrintFileName() const {
    return ReadCurrentTitle();
}
