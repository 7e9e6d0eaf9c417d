#include "tools/print/BatchProgress.h"

#include <cstdio>

// The profile is not read again between pages: the print loop draws the whole run from the
// design as it was when the run started.
bool CBatchProgress::OnPage(int page, int index, int count) {
    if (m_show) {
        std::fprintf(stderr, "\rzadavivi-print: page %d (%d of %d)", page, index + 1, count);
        std::fflush(stderr);
        m_shown = true;
    }
    return true;
}

void CBatchProgress::Finish() {
    if (m_shown)
        std::fputc('\n', stderr);
    m_shown = false;
}
