/*
 * Chooses between a print job's plain output and one wrapped in its printer's correction.
 * Ownership passes through: the caller gets back the output it gave, or a corrected one made from
 * it.
 */
#include "platform/ui/PrintCorrection.h"

#include "platform/gdi/PageCorrection.h"
#include "platform/gdi/PageOutputPrinter.h"
#include "platform/text/CodePage.h"
#include "platform/text/QtText.h"
#include "platform/ui/PrintSeamImpl.h"
#include "platform/ui/PrintTexts.h"
#include "platform/ui/WinApp.h"

#include <QPrinter>

std::unique_ptr<CPageOutput> CorrectForPrinter(std::unique_ptr<CPageOutput> output,
                                               const QPrinter& printer, QWidget* parent) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr || PrintsToFile(printer) || printer.printerName().isEmpty())
        return output;
    const std::optional<CString> name = FromQString(printer.printerName());
    if (!name)
        return output;
    if (const std::optional<CPageCorrection> correction = app->GetPrinterCorrection(*name))
        return MakeCorrectedOutput(std::move(output), *correction);
    // Reached only without a correction. A printer that merely has none passes silently; an
    // unreadable one brings a message, and printing goes on.
    if (app->IsPrinterCorrectionUnreadable(*name))
        ShowPrintMessage(parent, FormatString(Sjis(kTextCorrectionUnreadable), name->c_str()),
                         false);
    return output;
}
