#include "platform/gdi/PageOutputQt.h"
#include "platform/gdi/PartialFiles.h"

#include <QFile>
#include <QFileInfo>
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

// Why a PDF file cannot be opened for writing, in the system's words ("No such file or
// directory", "Permission denied"): the PDF writer itself tells no reason. Asked only after
// the writer has failed to open the file, so it creates nothing the writer could not.
std::string WhyNotWritable(const std::string& path) {
    QFile file(ToQPath(path));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        file.close();
        return "the PDF writer could not start";
    }
    return file.errorString().toStdString();
}

// All pages in one PDF file; Qt's PDF engine embeds every font once per document, as a subset.
class CPdfPageOutput final : public CPageOutput {
public:
    CPdfPageOutput(std::string path, PaperSize paper) : m_path(std::move(path)), m_paper(paper) {}
    ~CPdfPageOutput() override { AbortJob(); }

    bool BeginJob(const std::string& jobTitle) override {
        KeepDeflateMemory();
        m_writer = std::make_unique<QPdfWriter>(ToQPath(m_path));
        m_writer->setPageSize(ToQPageSize(m_paper));
        m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
        m_writer->setResolution(kResolution);
        m_writer->setTitle(QString::fromUtf8(jobTitle.c_str()));
        m_writer->setCreator(QStringLiteral("zadavivi"));
        if (!m_painter.begin(m_writer.get())) {
            m_writer.reset();
            return Fail("cannot write " + m_path + ": " + WhyNotWritable(m_path));
        }
        m_pages.Start(&m_painter, kResolution, kResolution);
        m_pagesBegun = 0;
        m_file.Begin(m_path);
        return true;
    }
    CDC* JobDC() override { return m_pages.JobDC(); }
    CDC* BeginPage(int, bool printing) override {
        if (!m_painter.isActive())
            return FailPage("no job is open on " + m_path);
        if (m_pagesBegun > 0 && !m_writer->newPage())
            return FailPage("cannot add a page to " + m_path);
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
        if (!ended || QFileInfo(ToQPath(m_path)).size() <= 0) {
            m_file.Remove();
            return Fail("cannot write " + m_path);
        }
        m_file.Keep();
        return true;
    }
    // A run that stops leaves no file that looks like a whole run.
    void AbortJob() override {
        m_pages.Stop();
        if (m_painter.isActive())
            m_painter.end();
        m_writer.reset();
        m_file.Remove();
    }

private:
    static constexpr int kResolution = 1200;
    std::string m_path;
    PaperSize m_paper;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    CPainterPages m_pages;
    int m_pagesBegun = 0;
    CBegunFile m_file; // ours and not yet complete
};
} // namespace

std::unique_ptr<CPageOutput> MakePdfOutput(const std::string& path, PaperSize paper) {
    return std::make_unique<CPdfPageOutput>(path, paper);
}
