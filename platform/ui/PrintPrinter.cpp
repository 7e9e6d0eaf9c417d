#include "platform/ui/PrintPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

QPrinter& CurrentPrinter() {
    static QPrinter* printer = [] {
        auto* p = new QPrinter(QPrinter::HighResolution); // lives as long as the program
        const QString name = QPrinterInfo::defaultPrinterName();
        if (!name.isEmpty())
            p->setPrinterName(name);
        p->setFullPage(false);
        return p;
    }();
    return *printer;
}

bool AnyPrinterAvailable() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }
