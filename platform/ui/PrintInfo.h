#pragma once
// CPrintInfo: the description of a print or preview job that the print loop hands the view.

#include "platform/WinTypes.h"
#include "platform/text/String.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CPrintInfo {
public:
    void SetMaxPage(std::uint16_t page) { m_nMaxPage = page; }
    std::uint16_t GetMinPage() const { return m_nMinPage; }
    std::uint16_t GetMaxPage() const { return m_nMaxPage; }
    void SetPageRange(std::uint16_t from, std::uint16_t to) {
        m_nFromPage = from;
        m_nToPage = to;
    }

    std::uint16_t m_nCurPage = 1;
    BOOL m_bContinuePrinting = TRUE;
    BOOL m_bPreview = FALSE;
    // Set by the caller of the print loop when no dialog should be shown (batch printing).
    BOOL m_bDirect = FALSE;
    // The paper the design is made for, in hundredths of a millimetre (portrait), with its name
    // for messages; 0: the printer's paper as set up. The print dialog and print preview put it
    // into the printer for the job, and the printer's own set-up comes back after it.
    int m_nPaperWidth = 0;
    int m_nPaperHeight = 0;
    std::string m_strPaperName; // UTF-8
    // A half-used sheet: the first page starts at label m_nFirstLabel (1 is the first, counted
    // row by row), which the print dialog offers from 1 to m_nLabelsPerPage (0: no choice).
    int m_nFirstLabel = 1;
    int m_nLabelsPerPage = 0;
    // The run continues the numbering: once it has printed, the view writes the next number
    // back (CView::OnPrintRunDone). The print dialog shows and changes it.
    BOOL m_bContinueNumbering = FALSE;
    // The check before a print (not a preview): what the run would print wrong, one line each
    // (code page 932). The print dialog lists them and the user may print anyway. The
    // printer's paper (hundredths of a millimetre) is filled in before it is called.
    std::function<std::vector<CString>(const CPrintInfo&)> m_preflight;
    int m_nPrinterPaperWidth = 0;
    int m_nPrinterPaperHeight = 0;

    // Why DoPreparePrinting said no, for callers that report it themselves (batch printing).
    enum class Refusal { None, NoPages, DialogCancelled, TooManyPagesDeclined };
    Refusal m_refusal = Refusal::None;

    // A maximum page below the minimum (a "MaxPage" of 0) or at 32768 and above (a negative
    // 16-bit count read as unsigned) leaves the job without pages.
    bool HasPages() const { return m_nMaxPage >= m_nMinPage && m_nMaxPage <= 0x7FFF; }
    // Pages of the chosen range that exist: FROM and TO clipped to the job's pages.
    std::uint16_t FirstPage() const { return m_nFromPage < m_nMinPage ? m_nMinPage : m_nFromPage; }
    std::uint16_t LastPage() const { return m_nToPage > m_nMaxPage ? m_nMaxPage : m_nToPage; }
    int PageCount() const {
        return HasPages() && LastPage() >= FirstPage() ? LastPage() - FirstPage() + 1 : 0;
    }

private:
    std::uint16_t m_nMinPage = 1;
    std::uint16_t m_nMaxPage = 0xFFFF;
    std::uint16_t m_nFromPage = 1;
    std::uint16_t m_nToPage = 0xFFFF;
};
