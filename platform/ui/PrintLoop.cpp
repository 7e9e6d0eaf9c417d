#include "platform/ui/PrintLoop.h"

#include "platform/ui/View.h"

void PrintOnePage(CView* view, CPrintInfo& info, CDC* pageDC, int page) {
    info.m_nCurPage = static_cast<std::uint16_t>(page);
    view->OnPrepareDC(pageDC, &info);
    view->OnPrint(pageDC, &info);
}

PrintResult RunPrintJob(CView* view, CPrintInfo& info, CPageOutput& output, const std::string& jobTitle,
                        CPrintProgress* progress) {
    info.m_refusal = CPrintInfo::Refusal::None;
    if (!view->OnPreparePrinting(&info))
        return {PrintStatus::NotPrepared, 0, {}};
    return PrintPreparedJob(view, info, output, jobTitle, progress);
}

PrintResult PrintPreparedJob(CView* view, CPrintInfo& info, CPageOutput& output, const std::string& jobTitle,
                             CPrintProgress* progress) {
    PrintResult result;
    if (info.PageCount() == 0) {
        info.m_refusal = CPrintInfo::Refusal::NoPages;
        return {PrintStatus::NotPrepared, 0, {}};
    }
    if (!output.BeginJob(jobTitle))
        return {PrintStatus::OutputFailed, 0, output.LastError()};

    const int first = info.FirstPage();
    const int last = info.LastPage();
    const int count = last - first + 1;
    view->OnBeginPrinting(output.JobDC(), &info);
    info.m_bContinuePrinting = TRUE;
    for (int page = first; page <= last && info.m_bContinuePrinting; ++page) {
        if (progress && !progress->OnPage(page, page - first, count)) {
            result.status = PrintStatus::Stopped;
            break;
        }
        CDC* dc = output.BeginPage(page, true);
        if (dc == nullptr) {
            result = {PrintStatus::OutputFailed, result.pagesPrinted, output.LastError()};
            break;
        }
        PrintOnePage(view, info, dc, page);
        if (!output.EndPage()) {
            result = {PrintStatus::OutputFailed, result.pagesPrinted, output.LastError()};
            break;
        }
        ++result.pagesPrinted;
    }
    view->OnEndPrinting(output.JobDC(), &info);

    if (result.status != PrintStatus::Printed) {
        output.AbortJob();
        return result;
    }
    if (!output.EndJob())
        return {PrintStatus::OutputFailed, result.pagesPrinted, output.LastError()};
    return result;
}
