#include "platform/gdi/PageOutputPrinter.h"

#include "platform/gdi/OutputFile.h"
#include "platform/gdi/PageOutputQt.h"
#include "platform/gdi/PrinterName.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
// Whether the print system's scheduler answers at all: without it there is neither a default
// printer nor any other, and saying so is more use than "no such printer".
bool PrintSystemRunning() {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                5000, nullptr);
    if (http == nullptr)
        return false;
    httpClose(http);
    return true;
}

// Whether the PDF the print engine wrote at path ends with its trailer: the engine tells no
// failed write, and a full disk leaves a file cut short.
bool PdfIsWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char tail[64];
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const off_t from =
        size > static_cast<off_t>(sizeof tail) ? size - static_cast<off_t>(sizeof tail) : 0;
    const ssize_t n = size > 0 ? ::pread(fd, tail, sizeof tail, from) : 0;
    ::close(fd);
    return n > 0 &&
           std::string(tail, static_cast<std::size_t>(n)).find("%%EOF") != std::string::npos;
}

// Where the engine's PDF for a stream is kept until it is whole: a file of this process's in
// the temporary folder (only its unguessable temporary name is ever made).
std::string ScratchName() {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/zadavivi-print-" +
           std::to_string(::getpid()) + ".pdf";
}

// The bytes of the file at path, written into the stream.
Status CopyInto(COutputFile& stream, const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Status::FromErrno("cannot read " + path, errno);
    char buffer[1 << 16];
    Status copied = Status::Done();
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            copied = Status::FromErrno("cannot read " + path, errno);
        if (n <= 0)
            break;
        if (copied = stream.Write(buffer, static_cast<std::size_t>(n)); !copied)
            break;
    }
    ::close(fd);
    return copied;
}

// The run on one printer as one job: the painter stays active from the first page to the last,
// and the print system receives the job when it ends. The origin is the top-left of the
// printable area (the page minus the printer's margins), as on the old platform.
class CPrinterPageOutput final : public CPainterJobOutput {
public:
    CPrinterPageOutput(QPrinter* printer, std::unique_ptr<QPrinter> owned, QString requestedName)
        : m_owned(std::move(owned)), m_printer(printer), m_requestedName(std::move(requestedName)) {
    }
    ~CPrinterPageOutput() override { AbortJob(); }

    Status BeginJob(const std::string& jobTitle) override {
        // A printer the print system does not know leaves QPrinter without a name: the message
        // names the one that was asked for.
        // A print to file chosen in the print dialog needs no printer. A printer asked for by
        // name must exist: without a print system Qt would quietly turn it into a PDF printer.
        const bool toFile = m_requestedName.isEmpty() && PrintsToFile(*m_printer);
        const QString wanted =
            m_requestedName.isEmpty() ? m_printer->printerName() : m_requestedName;
        if (!toFile && wanted.isEmpty())
            return Status::Failed("", PrintSystemRunning() ? "there is no default printer"
                                                           : "the print system is not running");
        if (!toFile &&
            (QPrinterInfo::printerInfo(wanted).isNull() || m_printer->printerName() != wanted))
            return Status::Failed("printer " + wanted.toStdString() + " is not available",
                                  PrintSystemRunning() ? "" : "the print system is not running");
        m_submits = !toFile;
        const std::string name = toFile
                                     ? QFile::encodeName(m_printer->outputFileName()).toStdString()
                                     : wanted.toStdString();
        // Files put the drawing's origin at the paper's corner, with no margins, as batch
        // printing's files do; a printer puts it at the corner of its printable area, as the old
        // platform did (users' "Top" and "Left" settings were tuned for that).
        m_printer->setFullPage(toFile);
        m_printer->setDocName(QString::fromUtf8(jobTitle.c_str()));
        // The engine tells no failed write, so it always writes a file of ours, which is checked
        // whole before it goes out: a file is written beside its name and put in its place
        // (OutputFile.h); for a stream (a FIFO, a device) the engine writes a scratch file,
        // copied into the stream when whole.
        if (toFile) {
            if (Status opened = m_file.Open(name); !opened)
                return opened;
            if (m_file.IsStream())
                if (Status scratch = m_scratch.Open(ScratchName()); !scratch) {
                    m_file.Discard();
                    return scratch;
                }
            m_givenName = m_printer->outputFileName();
            m_printer->setOutputFileName(
                QFile::decodeName(QByteArray::fromStdString(EngineFile())));
        }
        if (!m_painter.begin(m_printer)) {
            RestoreFileName();
            m_file.Discard();
            m_scratch.Discard();
            return Status::Failed("printer " + name + " cannot start the job", "");
        }
        StartPages(m_printer->logicalDpiX(), m_printer->logicalDpiY());
        return Status::Done();
    }
    Status EndJob() override {
        m_pages.Stop();
        if (!m_painter.isActive())
            return NoJobOpen();
        const std::string name = PrinterDisplayName(*m_printer);
        // The print system answers the submission when the painter ends; Qt passes no answer
        // on, but libcups keeps the last one of this thread. The submission always sets it, so
        // whatever an earlier call left there (a printer's missing PPD leaves "Not Found") must
        // not hide a print system that went away while the pages were drawn.
        const bool ended = m_painter.end();
        const bool toFile = !m_givenName.isEmpty();
        RestoreFileName();
        if (!ended) {
            m_file.Discard();
            m_scratch.Discard();
            return Status::Failed(
                "printer " + PrinterDisplayName(*m_printer) + " did not take the job", "");
        }
        if (toFile) {
            const std::string what = "cannot write " + PrinterDisplayName(*m_printer);
            Status written = Status::Done();
            if (!PdfIsWhole(EngineFile())) {
                struct statvfs fs {};
                const bool full = ::statvfs(EngineFile().c_str(), &fs) == 0 && fs.f_bavail == 0;
                written = full ? Status::FromErrno(what, ENOSPC)
                               : Status::Failed(what, "the file was not written whole");
            } else if (m_file.IsStream()) {
                written = CopyInto(m_file, EngineFile());
            }
            m_scratch.Discard();
            if (written)
                written = m_file.Commit();
            if (!written) {
                m_file.Discard();
                return written;
            }
        }
        if (m_submits && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
            return Status::Failed("printer " + name + " refused the job", cupsLastErrorString());
        return Status::Done();
    }
    // A run to a file that stops leaves no part of the file behind.
    void AbortJob() override {
        m_pages.Stop();
        if (m_painter.isActive()) {
            m_printer->abort();
            m_painter.end();
        }
        RestoreFileName();
        m_file.Discard();
        m_scratch.Discard();
    }

private:
    Failure NoJobOpen() const override {
        return {"printer " + PrinterDisplayName(*m_printer) + " has no job open", ""};
    }
    Status TurnPage(bool firstPage) override {
        if (!firstPage && !m_printer->newPage())
            return Status::Failed(
                "printer " + PrinterDisplayName(*m_printer) + " cannot start a new page", "");
        return Status::Done();
    }
    // The file the engine writes: the output's temporary file, or the scratch file of a stream.
    const std::string& EngineFile() const {
        return m_file.IsStream() ? m_scratch.WritePath() : m_file.WritePath();
    }
    void RestoreFileName() {
        if (!m_givenName.isEmpty())
            m_printer->setOutputFileName(m_givenName);
        m_givenName.clear();
    }

    std::unique_ptr<QPrinter> m_owned;
    QPrinter* m_printer;
    QString m_requestedName;
    bool m_submits = false; // the job goes to the print system (not to a file)
    COutputFile m_file;     // the file of a run to a file, until it is in its place
    COutputFile m_scratch;  // a run to a stream: what the engine writes, until it is copied
    QString m_givenName;    // while the engine writes the temporary file: the name chosen
};
} // namespace

bool PrintsToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

std::string PrinterDisplayName(const QPrinter& printer) {
    const QString name = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                       : printer.printerName();
    return name.isEmpty() ? std::string("(none)") : name.toStdString();
}

std::unique_ptr<CPageOutput> MakePrinterOutput(QPrinter* printer) {
    return std::make_unique<CPrinterPageOutput>(printer, nullptr, QString());
}

std::unique_ptr<CPageOutput> MakePrinterOutput(const std::string& printerName, PaperSize paper) {
    return MakePrinterOutput(printerName, ToQPageSize(paper));
}

std::unique_ptr<CPageOutput> MakePrinterOutput(const std::string& printerName,
                                               const QPageSize& paper) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QString name = QString::fromStdString(PrintSystemName(printerName));
    printer->setOutputFormat(QPrinter::NativeFormat);
    printer->setPrinterName(name);
    // Qt takes a queue's colour mode from its PPD, and a queue without one (a raw or driverless
    // queue) as grey: labels print in their colours unless the user asks otherwise, so the
    // mode is set after the name, as the program's print route sets it.
    printer->setColorMode(QPrinter::Color);
    printer->setPageSize(paper);
    QPrinter* raw = printer.get();
    return std::make_unique<CPrinterPageOutput>(raw, std::move(printer), name);
}

std::optional<PrintableOffset> PrinterPrintableOffset(const std::string& printerName,
                                                      PaperSize paper) {
    const QString name = QString::fromStdString(PrintSystemName(printerName));
    if (name.isEmpty() || QPrinterInfo::printerInfo(name).isNull())
        return std::nullopt;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(name);
    if (printer.printerName() != name)
        return std::nullopt;
    printer.setPageSize(ToQPageSize(paper));
    printer.setFullPage(false);
    const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    return PrintableOffset{paint.left(), paint.top()};
}

bool PrinterHasPaper(const std::string& printerName, PaperSize paper) {
    const QString name = QString::fromStdString(PrintSystemName(printerName));
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (name.isEmpty() || info.isNull())
        return true;
    const QList<QPageSize> papers = info.supportedPageSizes();
    const QSizeF wanted(paper.width * 0.254, paper.height * 0.254); // 1/100 inch to mm
    auto near = [](double a, double b) { return std::fabs(a - b) <= 1.0; };
    for (const QPageSize& p : papers) {
        const QSizeF mm = p.size(QPageSize::Millimeter);
        if ((near(mm.width(), wanted.width()) && near(mm.height(), wanted.height())) ||
            (near(mm.width(), wanted.height()) && near(mm.height(), wanted.width())))
            return true;
    }
    return papers.isEmpty();
}
