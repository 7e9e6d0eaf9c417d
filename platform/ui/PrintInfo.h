#pragma once
// CPrintInfo: the description of a print or preview job that the print loop hands the view.

#include "platform/WinTypes.h"

#include <cstdint>

class CPrintInfo {
public:
    void SetMinPage(std::uint16_t page) { m_nMinPage = page; }
    void SetMaxPage(std::uint16_t page) { m_nMaxPage = page; }
    std::uint16_t GetMinPage() const { return m_nMinPage; }
    std::uint16_t GetMaxPage() const { return m_nMaxPage; }
    std::uint16_t GetFromPage() const { return m_nFromPage; }
    std::uint16_t GetToPage() const { return m_nToPage; }
    void SetPageRange(std::uint16_t from, std::uint16_t to) {
        m_nFromPage = from;
        m_nToPage = to;
    }

    std::uint16_t m_nCurPage = 1;
    BOOL m_bContinuePrinting = TRUE;
    BOOL m_bPreview = FALSE;
    // Set by the caller of the print loop when no dialog should be shown (batch printing).
    BOOL m_bDirect = FALSE;

private:
    std::uint16_t m_nMinPage = 1;
    std::uint16_t m_nMaxPage = 0xFFFF;
    std::uint16_t m_nFromPage = 1;
    std::uint16_t m_nToPage = 0xFFFF;
};
