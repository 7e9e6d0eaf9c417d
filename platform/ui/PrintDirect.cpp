/*
 * Builds the output for one direct job and runs it through RunPrintJob without a progress
 * observer, so the result is never Stopped.
 */
#include "platform/ui/PrintDirect.h"

#include "platform/gdi/PageOutputPrinter.h"
#include "platform/text/CodePage.h"
#include "platform/ui/PrintSeamImpl.h"
#include "platform/ui/PrintSetup.h"

#include <QPrinter>

PrintResult AfxPrintOnPrinter(CView* view, const CString& printerName, const CString& jobTitle) {
    CPrintInfo info;
    info.m_bDirect = TRUE;
    const PrintOutputFactory& factory = PrintOutputHook();
    // A factory that is set replaces the printer output entirely; printerName is then unused.
    const std::unique_ptr<CPageOutput> output =
        factory
            ? factory()
            : MakePrinterOutput(Cp932ToUtf8(printerName), AfxAppPrinter().pageLayout().pageSize());
    return RunPrintJob(view, info, *output, Cp932ToUtf8(jobTitle));
}
