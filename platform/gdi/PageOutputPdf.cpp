#include "platform/gdi/OutputFile.h"
#include "platform/gdi/PageOutputQt.h"
#include "platform/gdi/PdfPaintDevice.h"

namespace {
// All pages in one PDF file of our own writing (PdfPaintDevice.h); every font is embedded once
// per document, as a subset.
class CPdfPageOutput final : public CPageOutput {
public:
    CPdfPageOutput(std::string path, PaperSize paper) : m_path(std::move(path)), m_paper(paper) {}
    ~CPdfPageOutput() override { AbortJob(); }

    bool BeginJob(const std::string& jobTitle) override {
        // The writer writes to the output file's descriptor: the file's name stays the bytes it
        // was given, and the old file stays until the new one is whole (OutputFile.h).
        std::string error;
        if (!m_file.Open(m_path, error))
            return Fail(error);
        // Whole points, as the paper's size is given in PDF files (A4 is 595 x 842).
        m_writer =
            std::make_unique<CPdfPaintDevice>(ToQPageSize(m_paper).sizePoints(), kResolution);
        m_title = QString::fromUtf8(jobTitle.c_str());
        if (!m_writer->Open(m_file.Descriptor())) {
            const std::string why = m_writer->Error();
            AbortJob();
            return Fail("cannot write " + m_path + ": " + why);
        }
        if (!m_painter.begin(m_writer.get())) {
            AbortJob();
            return Fail("cannot write " + m_path + ": the PDF writer could not start");
        }
        m_pages.Start(&m_painter, kResolution, kResolution);
        m_pagesBegun = 0;
        return true;
    }
    CDC* JobDC() override { return m_pages.JobDC(); }
    CDC* BeginPage(int, bool printing) override {
        if (!m_painter.isActive())
            return FailPage("no job is open on " + m_path);
        // A write that failed (a full disk) ends the run at the next page, not after the last.
        if (!m_writer->Error().empty())
            return FailPage("cannot write " + m_path + ": " + m_writer->Error());
        if (m_pagesBegun > 0)
            m_writer->NewPage();
        ++m_pagesBegun;
        return m_pages.NewPage(printing);
    }
    bool EndPage() override {
        m_pages.EndPage();
        return true;
    }
    bool EndJob() override {
        m_pages.Stop();
        const bool ended = m_painter.isActive() && m_painter.end();
        const bool written = ended && m_writer->Finish(m_title, QStringLiteral("zadavivi"));
        const std::string why = m_writer->Error();
        m_writer.reset();
        if (!written) {
            m_file.Discard();
            return Fail("cannot write " + m_path + (why.empty() ? "" : ": " + why));
        }
        std::string error;
        if (!m_file.Finish(error) || !m_file.Commit(error)) {
            m_file.Discard();
            return Fail(error);
        }
        return true;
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
    static constexpr int kResolution = 1200;
    std::string m_path;
    PaperSize m_paper;
    std::unique_ptr<CPdfPaintDevice> m_writer;
    QString m_title;
    QPainter m_painter;
    CPainterPages m_pages;
    int m_pagesBegun = 0;
    COutputFile m_file; // the file or stream the writer writes to
};
} // namespace

std::unique_ptr<CPageOutput> MakePdfOutput(const std::string& path, PaperSize paper) {
    return std::make_unique<CPdfPageOutput>(path, paper);
}
