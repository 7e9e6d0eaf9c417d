#include "tools/print/BatchProgress.h"

#include <cstdio>

bool CBatchProgress::OnPage(int page, int index, int count) {
    m_profile.Revalidate();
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
