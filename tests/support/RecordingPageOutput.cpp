/*
 * Keeps what a print job draws: BeginJob makes the job's surface, each successful BeginPage adds a
 * page, and ending or aborting only sets a flag, so the pages stay readable afterwards.
 */
#include "support/RecordingPageOutput.h"

CRecordingPageOutput::CRecordingPageOutput() = default;
CRecordingPageOutput::~CRecordingPageOutput() = default;

Status CRecordingPageOutput::BeginJob(const std::string& jobTitle) {
    m_jobTitle = jobTitle;
    m_jobDC = std::make_unique<CRecordingDC>(true);
    return Status::Done();
}

CDC* CRecordingPageOutput::JobDC() {
    return m_jobDC.get();
}

Result<CDC*> CRecordingPageOutput::BeginPage(int, bool printing) {
    // The count of kept pages decides, not the number passed in: with m_failAtPage 2 and one page
    // kept, 1 + 1 matches. Nothing is added, so a retry fails too.
    if (m_failAtPage > 0 && static_cast<int>(m_pages.size()) + 1 == m_failAtPage)
        return Status::Failed("", "page " + std::to_string(m_failAtPage) + " could not be started");
    m_pages.push_back(std::make_unique<CRecordingDC>(printing));
    return m_pages.back().get();
}

Status CRecordingPageOutput::EndPage() {
    return Status::Done();
}

Status CRecordingPageOutput::EndJob() {
    m_ended = true;
    return Status::Done();
}

void CRecordingPageOutput::AbortJob() {
    m_aborted = true;
}
