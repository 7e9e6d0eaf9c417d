#pragma once
// CPageOutput: where the pages of a print job go (a printer, a PDF file, SVG or PNG files). The
// print loop asks it for one surface per page; every surface reports IsPrinting() and the
// device's real resolution, with the logical origin at the page's top-left on files and at the
// printable area's top-left on printers.
//
// Failures are values (platform/Status.h): a call that fails returns its Failure, whose `what`
// is the step with its file or printer ("cannot write out.pdf", "printer lp refused the job"),
// `reason` why in English ("No space left on device") and `error` the errno where the system gave
// one. Only the window layer and the batch printer make messages of it.

#include "platform/Status.h"
#include "platform/gdi/DC.h"

#include <memory>
#include <optional>
#include <string>

// Paper sizes of batch printing, in hundredths of an inch (portrait).
struct PaperSize {
    const char* name;
    int width;
    int height;
};
inline constexpr PaperSize kPaperA4{"A4", 827, 1169};
inline constexpr PaperSize kPaperB5{"B5", 693, 984}; // JIS B5, 182 x 257 mm
inline constexpr PaperSize kPaperLetter{"Letter", 850, 1100};

class CPageOutput {
public:
    virtual ~CPageOutput();

    // Opens the device for a job of pages; the job surface serves OnBeginPrinting and
    // OnEndPrinting.
    virtual Status BeginJob(const std::string& jobTitle) = 0;
    virtual CDC* JobDC() = 0;
    // A fresh surface for page pageNumber of the run, valid until EndPage; printing is false only
    // for a drawing of the screen's view (batch --view).
    virtual Result<CDC*> BeginPage(int pageNumber, bool printing = true) = 0;
    virtual Status EndPage() = 0;
    // Finishes the job: the file is complete, the printer job is sent.
    virtual Status EndJob() = 0;
    // Drops a job that was stopped: nothing is sent; written files may stay.
    virtual void AbortJob() = 0;
};

// File outputs of batch printing. PDF: all pages in one file, each font embedded once. SVG and
// PNG: one file per page, named by PageFileName.
std::unique_ptr<CPageOutput> MakePdfOutput(const std::string& path, PaperSize paper);
std::unique_ptr<CPageOutput> MakeSvgOutput(const std::string& path, PaperSize paper, int pageCount);
std::unique_ptr<CPageOutput> MakePngOutput(const std::string& path, PaperSize paper, int dpi,
                                           int pageCount);
// A CUPS printer by name ("default" or empty: the default printer); the run is one job.
std::unique_ptr<CPageOutput> MakePrinterOutput(const std::string& printerName, PaperSize paper);

// Where the print system's printer of that name puts the corner of its printable area on the
// paper (millimetres right and down), the origin its pages are drawn from; nothing when the
// print system does not know the printer.
struct PrintableOffset {
    double x = 0.0, y = 0.0;
};
std::optional<PrintableOffset> PrinterPrintableOffset(const std::string& printerName,
                                                      PaperSize paper);
// Whether the printer offers a paper of this size (within a millimetre, either way round); also
// true when the print system lists no papers for it or does not know it, where nothing can be
// told.
bool PrinterHasPaper(const std::string& printerName, PaperSize paper);

// The file name of page `page` of `pageCount`: the path itself for a single page, else "-N"
// before the extension ("out.png", page 2 of 3 -> "out-2.png").
std::string PageFileName(const std::string& path, int page, int pageCount);

// Graphics for a program without windows (batch printing): fonts, images, PDF and printers work
// without a display. One per process, alive while pages are drawn.
class CGraphicsSession {
public:
    CGraphicsSession(int& argc, char** argv);
    ~CGraphicsSession();
    CGraphicsSession(const CGraphicsSession&) = delete;
    CGraphicsSession& operator=(const CGraphicsSession&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// True when standard error goes to a terminal (batch printing shows its progress there only).
bool StandardErrorIsTerminal();
