#include "platform/ui/PrintPrinter.h"

#include "platform/gdi/PageOutputPrinter.h"
#include "platform/text/QtText.h"
#include "platform/ui/PrintSetup.h"
#include "platform/ui/WinApp.h"

#include <QPageLayout>
#include <QPointF>
#include <QPrinter>
#include <QPrinterInfo>

// The application's printer: the one printer set-up chose, else the system's default. A print
// to file chosen in the print dialog stays as it is until the next dialog.
QPrinter& CurrentPrinter() {
    QPrinter& printer = AfxAppPrinter();
    const CWinApp* app = AfxGetApp();
    const QString name = app ? ToQString(app->GetPrinterName()) : AfxDefaultPrinterName();
    if (printer.outputFormat() == QPrinter::NativeFormat && !name.isEmpty() &&
        printer.printerName() != name) {
        printer.setPrinterName(name);
        // A queue without a PPD would print grey (see MakePrinterOutput); the print dialog
        // may still switch to grey at the user's word.
        printer.setColorMode(QPrinter::Color);
    }
    printer.setFullPage(false);
    return printer;
}

bool AnyPrinterAvailable() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QPointF DrawingOriginInches(const QPrinter& printer) {
    if (PrintsToFile(printer))
        return {0, 0};
    const QRectF paint = printer.pageLayout().paintRectPoints();
    return {paint.left() / 72.0, paint.top() / 72.0};
}
