#include "platform/gdi/OutputFile.h"
#include "platform/gdi/PageOutputQt.h"
#include "platform/gdi/PdfPaintDevice.h"

namespace {
// All pages in one PDF file of our own writing (PdfPaintDevice.h); every font is embedded once
// per document, as a subset.
class CPdfPageOutput final : public CPainterJobOutput {
public:
    CPdfPageOutput(std::string path, PaperSize paper) : m_path(std::move(path)), m_paper(paper) {}
    ~CPdfPageOutput() override { AbortJob(); }

    Status BeginJob(const std::string& jobTitle) override {
        // The writer writes to the output file's descriptor: the file's name stays the bytes it
        // was given, and the old file stays until the new one is whole (OutputFile.h).
        if (Status opened = m_file.Open(m_path); !opened)
            return opened;
        // Whole points, as the paper's size is given in PDF files (A4 is 595 x 842).
        m_writer =
            std::make_unique<CPdfPaintDevice>(ToQPageSize(m_paper).sizePoints(), kResolution);
        m_title = QString::fromUtf8(jobTitle.c_str());
        if (Status opened = m_writer->Open(m_file.Descriptor()); !opened) {
            AbortJob();
            return CannotWrite(opened);
        }
        if (!m_painter.begin(m_writer.get())) {
            AbortJob();
            return CannotWrite(Status::Failed("", "the PDF writer could not start"));
        }
        StartPages(kResolution, kResolution);
        return Status::Done();
    }
    Status EndJob() override {
        m_pages.Stop();
        Status written = m_writer->State();
        if (m_painter.isActive() && m_painter.end())
            written = m_writer->Finish(m_title, QStringLiteral("zadavivi"));
        else if (written)
            written = Status::Failed("", "the PDF writer could not end the job");
        m_writer.reset();
        if (!written) {
            m_file.Discard();
            return CannotWrite(written);
        }
        Status finished = m_file.Commit(); // flushed, then put in its place
        if (!finished)
            m_file.Discard();
        return finished;
    }
    // A run that stops leaves no file that looks like a whole run.
    void AbortJob() override {
        m_pages.Stop();
        if (m_painter.isActive())
            m_painter.end();
        m_writer.reset();
        m_file.Discard();
    }

private:
    Failure NoJobOpen() const override { return {"no job is open on " + m_path, ""}; }
    // A write that failed (a full disk) ends the run at the next page, not after the last.
    Status TurnPage(bool firstPage) override {
        if (!m_writer->State())
            return CannotWrite(m_writer->State());
        if (!firstPage)
            m_writer->NewPage();
        return Status::Done();
    }
    // The writer's failure, named by the file.
    Status CannotWrite(const Status& failed) const {
        return Status::Failed("cannot write " + m_path, failed.Error().reason,
                              failed.Error().error);
    }

private:
    static constexpr int kResolution = 1200;
    std::string m_path;
    PaperSize m_paper;
    std::unique_ptr<CPdfPaintDevice> m_writer;
    QString m_title;
    COutputFile m_file; // the file or stream the writer writes to
};
} // namespace

std::unique_ptr<CPageOutput> MakePdfOutput(const std::string& path, PaperSize paper) {
    return std::make_unique<CPdfPageOutput>(path, paper);
}
