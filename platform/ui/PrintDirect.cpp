#include "platform/ui/PrintDirect.h"

#include "platform/gdi/PageOutputPrinter.h"
#include "platform/gdi/PageOutputQt.h"
#include "platform/text/CodePage.h"
#include "platform/text/QtText.h"
#include "platform/ui/PrintSeamImpl.h"
#include "platform/ui/PrintSetup.h"

#include <QPrinter>

PrintResult AfxPrintOnPrinter(CView* view, const CString& printerName, const CString& jobTitle) {
    CPrintInfo info;
    info.m_bDirect = TRUE;
    std::unique_ptr<CPageOutput> output;
    QPrinter printer(QPrinter::HighResolution);
    if (const PrintOutputFactory& factory = PrintOutputHook()) {
        output = factory();
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(ToQString(printerName));
        printer.setPageSize(AfxAppPrinter().pageLayout().pageSize());
        printer.setPageOrientation(QPageLayout::Portrait);
        output = MakePrinterOutput(&printer);
    }
    return RunPrintJob(view, info, *output, Cp932ToUtf8(jobTitle));
}
