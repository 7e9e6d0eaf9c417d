/*
 * Prints a page range through a view onto a page output, while the view's profile reads are
 * answered from one snapshot. RunPrintJob has the view prepare the job and passes on to
 * PrintPreparedJob, which opens the output job, takes the snapshot, runs the page loop and ends or
 * aborts the job. The snapshot is put in place separately for the begin, page and end calls, so
 * profile reads between them go to whatever store was active before.
 */
#include "platform/ui/PrintLoop.h"

#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

namespace {
// The application's profile reads answer from version while this lives.
class CReadingVersion {
public:
    // A null version leaves m_app null too, so neither the constructor nor the destructor touches
    // the profile.
    explicit CReadingVersion(CProfileStore* version) : m_app(version ? AfxGetApp() : nullptr) {
        if (m_app)
            m_previous = m_app->ReadFrom(version);
    }
    ~CReadingVersion() {
        if (m_app)
            m_app->ReadFrom(m_previous);
    }
    CReadingVersion(const CReadingVersion&) = delete;
    CReadingVersion& operator=(const CReadingVersion&) = delete;

private:
    CWinApp* m_app;
    CProfileStore* m_previous = nullptr;
};
} // namespace

std::unique_ptr<CProfileStore> TakeRunVersion() {
    CWinApp* app = AfxGetApp();
    return app ? app->Profile().Snapshot() : nullptr;
}

void PrintOnePage(CView* view, CPrintInfo& info, CDC* pageDC, int page, CProfileStore* version) {
    const CReadingVersion reading(version);
    info.m_nCurPage = static_cast<std::uint16_t>(page);
    view->OnPrepareDC(pageDC, &info);
    view->OnPrint(pageDC, &info);
}

PrintResult RunPrintJob(CView* view, CPrintInfo& info, CPageOutput& output,
                        const std::string& jobTitle, CPrintProgress* progress) {
    info.m_refusal = CPrintInfo::Refusal::None;
    if (!view->OnPreparePrinting(&info))
        return {PrintStatus::NotPrepared, 0, {}};
    return PrintPreparedJob(view, info, output, jobTitle, progress);
}

PrintResult PrintPreparedJob(CView* view, CPrintInfo& info, CPageOutput& output,
                             const std::string& jobTitle, CPrintProgress* progress) {
    PrintResult result;
    // Checked before BeginJob, so an empty range leaves no job open on the output.
    if (info.PageCount() == 0) {
        info.m_refusal = CPrintInfo::Refusal::NoPages;
        return {PrintStatus::NotPrepared, 0, {}};
    }
    if (Status begun = output.BeginJob(jobTitle); !begun)
        return {PrintStatus::OutputFailed, 0, begun};

    const int first = info.FirstPage();
    const int last = info.LastPage();
    // Both ends count: pages 3 to 5 give 3, and the observer gets index 0, 1, 2.
    const int count = last - first + 1;
    const std::unique_ptr<CProfileStore> version = TakeRunVersion();
    {
        const CReadingVersion reading(version.get());
        view->OnBeginPrinting(output.JobDC(), &info);
    }
    // Set after OnBeginPrinting, so what that call leaves in the flag does not decide whether the
    // first page prints.
    info.m_bContinuePrinting = TRUE;
    for (int page = first; page <= last && info.m_bContinuePrinting; ++page) {
        if (progress && !progress->OnPage(page, page - first, count)) {
            result.status = PrintStatus::Stopped;
            break;
        }
        const Result<CDC*> dc = output.BeginPage(page, true);
        if (!dc) {
            result = {PrintStatus::OutputFailed, result.pagesPrinted, dc.GetStatus()};
            break;
        }
        PrintOnePage(view, info, dc.Value(), page, version.get());
        if (Status ended = output.EndPage(); !ended) {
            result = {PrintStatus::OutputFailed, result.pagesPrinted, ended};
            break;
        }
        // Counted after EndPage succeeds; a page that fails to begin or end is not in the total.
        ++result.pagesPrinted;
    }
    {
        // A break from the loop also leads here, so OnEndPrinting pairs with OnBeginPrinting on
        // stopped and failed runs, before the job is aborted.
        const CReadingVersion reading(version.get());
        view->OnEndPrinting(output.JobDC(), &info);
    }

    if (result.status != PrintStatus::Printed) {
        output.AbortJob();
        return result;
    }
    if (Status ended = output.EndJob(); !ended)
        return {PrintStatus::OutputFailed, result.pagesPrinted, ended};
    // Reached only when EndJob succeeded, and with the snapshot no longer in place.
    view->OnPrintRunDone(&info);
    return result;
}
