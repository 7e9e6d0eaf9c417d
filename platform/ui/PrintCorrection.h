#pragma once
// Platform-private: the print command's pages on a printer go through that printer's
// correction (CWinApp::GetPrinterCorrection); a print to file, and a printer without one, as
// they are.

#include "platform/gdi/PageOutput.h"

#include <memory>

class QPrinter;

std::unique_ptr<CPageOutput> CorrectForPrinter(std::unique_ptr<CPageOutput> output,
                                               const QPrinter& printer);
