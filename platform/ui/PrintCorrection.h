#pragma once
// Platform-private: the print command's pages on a printer go through that printer's
// correction (CWinApp::GetPrinterCorrection); a print to file, and a printer without one, as
// they are. A printer whose stored correction cannot be read prints as it is, after a message
// (on parent) that says so.

#include "platform/gdi/PageOutput.h"

#include <memory>

class QPrinter;
class QWidget;

std::unique_ptr<CPageOutput> CorrectForPrinter(std::unique_ptr<CPageOutput> output,
                                               const QPrinter& printer, QWidget* parent = nullptr);
