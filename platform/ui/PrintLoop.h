#pragma once
// The framework's print loop: the same for the print command, batch printing and the tests.
//
// For a job it calls the view's OnPreparePrinting once (FALSE ends the job before any page),
// OnBeginPrinting once, then for every page of the chosen range OnPrepareDC and OnPrint on a
// fresh page surface with m_nCurPage set to the page's number, and OnEndPrinting once, all of them
// reading the design as it was when the pages began (TakeRunVersion). A page
// whose OnPrint clears m_bContinuePrinting is the last. The progress observer
// hears of every page before it is drawn and may stop the run there (Cancel between pages).

#include "platform/Status.h"
#include "platform/gdi/PageOutput.h"
#include "platform/profile/ProfileStore.h"
#include "platform/ui/PrintInfo.h"

#include <memory>
#include <string>

class CView;

// Told of each page before it is drawn; false stops the run there.
class CPrintProgress {
public:
    virtual ~CPrintProgress() = default;
    virtual bool OnPage(int page, int index, int count) = 0;
};

enum class PrintStatus {
    Printed,      // every page of the range went to the output and the job ended
    NotPrepared,  // OnPreparePrinting said no (dialog cancelled, no pages, ...; see m_refusal)
    Stopped,      // the progress observer stopped the run between pages
    OutputFailed, // the output failed; PrintResult::output says why
};

struct PrintResult {
    PrintStatus status = PrintStatus::Printed;
    int pagesPrinted = 0;
    Status output; // the output's failure on OutputFailed; done otherwise
};

// Prepares the job through the view, then prints it. info carries the page range (m_bDirect
// for a run without dialogs).
PrintResult RunPrintJob(CView* view, CPrintInfo& info, CPageOutput& output,
                        const std::string& jobTitle, CPrintProgress* progress = nullptr);

// The pages of a job that the view has prepared already (print preview prints from here).
PrintResult PrintPreparedJob(CView* view, CPrintInfo& info, CPageOutput& output,
                             const std::string& jobTitle, CPrintProgress* progress = nullptr);

// One page: the surface prepared by the view, then the page drawn by it. Print preview draws its
// pages through this too, so a previewed page is the printed page. With a version, the page is
// drawn from it (see CWinApp::ReadFrom).
void PrintOnePage(CView* view, CPrintInfo& info, CDC* pageDC, int page,
                  CProfileStore* version = nullptr);

// The version of the design a run prints: the application's profile as it is when the run
// starts. Another program may write the file while the pages are printed (and the window may
// take that in between two pages); the run's pages still show one design. Null without an
// application object.
std::unique_ptr<CProfileStore> TakeRunVersion();
