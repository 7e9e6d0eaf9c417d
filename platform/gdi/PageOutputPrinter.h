#pragma once
// Platform-private: a page output on a printer that the print dialog has set up.

#include "platform/gdi/PageOutput.h"

class QPageSize;
class QPrinter;

// Pages on `printer` (not owned; it must outlive the output), its printable area's top-left as
// origin, the whole run as one job.
std::unique_ptr<CPageOutput> MakePrinterOutput(QPrinter* printer);

// Pages on the print system's printer of that name ("default" or empty: the default one), upright
// on paper, the whole run as one job.
std::unique_ptr<CPageOutput> MakePrinterOutput(const std::string& printerName,
                                               const QPageSize& paper);

// Whether the print dialog's output is a PDF file rather than a printer: files put the drawing's
// origin at the paper's corner and are never corrected for a printer.
bool PrintsToFile(const QPrinter& printer);

// The printer's name as the user knows it (for messages).
std::string PrinterDisplayName(const QPrinter& printer);
