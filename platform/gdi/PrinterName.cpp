/*
 * Resolves requests for the default printer through Qt at each call.
 */
#include "platform/gdi/PrinterName.h"

#include <QPrinterInfo>

std::string PrintSystemName(const std::string& printerName) {
    if (printerName.empty() || printerName == "default")
        return QPrinterInfo::defaultPrinterName().toStdString();
    // Returned unchecked; "Default" with a capital also ends here.
    return printerName;
}
