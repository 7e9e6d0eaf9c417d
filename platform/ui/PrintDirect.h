#pragma once
// A job printed straight to a named printer: no print dialog, no progress dialog, and no
// printer's correction (the calibration page must show what the printer does by itself). The
// paper is the printer set-up's, upright. Tests catch the pages through
// SetPrintOutputFactory (PrintSeam.h).

#include "platform/text/String.h"
#include "platform/ui/PrintLoop.h"

class CView;

PrintResult AfxPrintOnPrinter(CView* view, const CString& printerName, const CString& jobTitle);
