#include "platform/gdi/OutputDevice.h"
#include "platform/gdi/OutputFile.h"
#include "platform/gdi/PageOutputQt.h"

#include <QPdfWriter>

#include <malloc.h>

namespace {
// The PDF engine deflates every page's content through two fresh 16 MB buffers, which the
// allocator maps from the system and hands back at every page, faulting their pages in again
// each time. Blocks up to 32 MB come from the heap instead, and the heap keeps up to 64 MB free
// for reuse; set once, for the whole process.
void KeepDeflateMemory() {
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)kept;
}

// All pages in one PDF file; Qt's PDF engine embeds every font once per document, as a subset.
class CPdfPageOutput final : public CPageOutput {
public:
    CPdfPageOutput(std::string path, PaperSize paper) : m_path(std::move(path)), m_paper(paper) {}
    ~CPdfPageOutput() override { AbortJob(); }

    bool BeginJob(const std::string& jobTitle) override {
        KeepDeflateMemory();
        // The writer writes to a device: the file's name stays the bytes it was given, and the
        // old file stays until the new one is whole (OutputFile.h).
        std::string error;
        if (!m_file.Open(m_path, error))
            return Fail(error);
        m_device = std::make_unique<COutputDevice>(m_file);
        m_device->open(QIODevice::WriteOnly);
        m_writer = std::make_unique<QPdfWriter>(m_device.get());
        m_writer->setPageSize(ToQPageSize(m_paper));
        m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
        m_writer->setResolution(kResolution);
        m_writer->setTitle(QString::fromUtf8(jobTitle.c_str()));
        m_writer->setCreator(QStringLiteral("zadavivi"));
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
        if (m_device->Failed())
            return FailPage(m_device->Error());
        if (m_pagesBegun > 0 && !m_writer->newPage())
            return FailPage(m_device->Failed() ? m_device->Error()
                                               : "cannot add a page to " + m_path);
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
        m_writer.reset();
        // The writer does not say when its writes fail; the device keeps the system's reason.
        const bool flushed = m_device && m_device->Flush();
        const std::string why = m_device ? m_device->Error() : std::string();
        m_device.reset();
        std::string error;
        if (!ended || !flushed) {
            m_file.Discard();
            return Fail(flushed ? "cannot write " + m_path + ": the PDF writer could not finish"
                                : why);
        }
        if (!m_file.Commit(error))
            return Fail(error);
        return true;
    }
    // A run that stops leaves no file that looks like a whole run.
    void AbortJob() override {
        m_pages.Stop();
        if (m_painter.isActive())
            m_painter.end();
        m_writer.reset();
        m_device.reset();
        m_file.Discard();
    }

private:
    static constexpr int kResolution = 1200;
    std::string m_path;
    PaperSize m_paper;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    CPainterPages m_pages;
    int m_pagesBegun = 0;
    COutputFile m_file; // the file or stream the device writes to
    std::unique_ptr<COutputDevice> m_device;
};
} // namespace

std::unique_ptr<CPageOutput> MakePdfOutput(const std::string& path, PaperSize paper) {
    return std::make_unique<CPdfPageOutput>(path, paper);
}
