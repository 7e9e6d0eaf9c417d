#pragma once
// Platform-private: the printer that print runs and print preview use until printer set-up
// chooses another (the system's default printer at first).

class QPointF;
class QPrinter;

QPrinter& CurrentPrinter();
// True when the print system knows at least one printer.
bool AnyPrinterAvailable();
// Where the drawing's origin lies on the paper, in inches from its top-left corner: the corner
// itself for a print to a file, the printable area's corner on a printer (as the page output
// puts it, PageOutputPrinter.cpp), so that print preview shows the page as it comes out.
QPointF DrawingOriginInches(const QPrinter& printer);

// Puts the job's paper (CPrintInfo's, when it names one) into the current printer, keeping the
// printer's own page set-up until RestorePrinterPaper. False when the printer is a real one
// that lists its papers and this one is not among them (within a millimetre).
class CPrintInfo;
bool ApplyJobPaper(const CPrintInfo& info);
// The printer's own page set-up again, after a job or preview with a paper of its own.
void RestorePrinterPaper();
