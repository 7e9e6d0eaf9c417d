#pragma once
// CRecordingPageOutput: a page output for tests that keeps every page as a recording surface
// (RecordingDC.h), so a test reads what the print loop drew, page by page, in logical units. It
// can be told to fail at a page, as a printer that stops taking pages does.

#include "platform/gdi/PageOutput.h"
#include "platform/gdi/RecordingDC.h"

#include <memory>
#include <string>
#include <vector>

class CRecordingPageOutput : public CPageOutput {
public:
    CRecordingPageOutput();
    ~CRecordingPageOutput() override;

    Status BeginJob(const std::string& jobTitle) override;
    CDC* JobDC() override;
    Result<CDC*> BeginPage(int pageNumber, bool printing = true) override;
    Status EndPage() override;
    Status EndJob() override;
    void AbortJob() override;

    // Make the n-th page of the job (counted from 1) fail at BeginPage.
    void FailAtPage(int n) { m_failAtPage = n; }

    const std::vector<std::unique_ptr<CRecordingDC>>& Pages() const { return m_pages; }
    const std::string& JobTitle() const { return m_jobTitle; }
    bool Ended() const { return m_ended; }
    bool Aborted() const { return m_aborted; }

private:
    std::unique_ptr<CRecordingDC> m_jobDC;
    std::vector<std::unique_ptr<CRecordingDC>> m_pages;
    std::string m_jobTitle;
    int m_failAtPage = 0;
    bool m_ended = false;
    bool m_aborted = false;
};

// Hands every call on to a recording that the test keeps, for a print route that makes its own
// output and deletes it when the run is over.
class CForwardingPageOutput : public CPageOutput {
public:
    explicit CForwardingPageOutput(CRecordingPageOutput& to) : m_to(to) {}
    Status BeginJob(const std::string& title) override { return m_to.BeginJob(title); }
    CDC* JobDC() override { return m_to.JobDC(); }
    Result<CDC*> BeginPage(int page, bool printing) override {
        return m_to.BeginPage(page, printing);
    }
    Status EndPage() override { return m_to.EndPage(); }
    Status EndJob() override { return m_to.EndJob(); }
    void AbortJob() override { m_to.AbortJob(); }

private:
    CRecordingPageOutput& m_to;
};
