#include "platform/gdi/PageOutputQt.h"
#include "platform/gdi/SvgDC.h"

#include "platform/gdi/OutputFile.h"

#include <vector>

namespace {
// One SVG file per page, at 300 dots per inch of the page (the file's width and height carry
// the paper's real size). Each file holds each glyph's outline once (SvgDC.h).
class CSvgPageOutput final : public CPageOutput {
public:
    CSvgPageOutput(std::string path, PaperSize paper, int pageCount)
        : m_path(std::move(path)), m_paper(paper), m_pageCount(pageCount) {}
    ~CSvgPageOutput() override { AbortJob(); }

    Status BeginJob(const std::string& jobTitle) override {
        m_title = QString::fromUtf8(jobTitle.c_str());
        m_job = std::make_unique<CSvgDC>(kResolution, true);
        return Status::Done();
    }
    CDC* JobDC() override { return m_job.get(); }
    Result<CDC*> BeginPage(int pageNumber, bool printing) override {
        m_currentName = PageFileName(m_path, pageNumber, m_pageCount);
        // The file is written whole when the page ends; a folder that cannot take it is told now.
        m_file = std::make_unique<COutputFile>();
        if (Status opened = m_file->Open(m_currentName); !opened)
            return opened;
        m_page = std::make_unique<CSvgDC>(kResolution, printing);
        m_page->SetPageSize(m_paper.width, m_paper.height);
        return m_page.get();
    }
    Status EndPage() override {
        if (!m_page || !m_file)
            return Status::Failed("no page is open for " + m_path, "");
        const QByteArray document = m_page->Document(m_paper.width, m_paper.height, m_title);
        m_page.reset();
        Status written =
            m_file->Write(document.constData(), static_cast<std::size_t>(document.size()));
        if (written)
            written = m_file->Finish();
        if (written)
            m_written.push_back(std::move(*m_file));
        m_file.reset();
        return written;
    }
    // The pages go in their places together: a run stopped before leaves the pages that were
    // there before it, and none of its own.
    Status EndJob() override {
        m_job.reset();
        return CommitTogether(m_written);
    }
    void AbortJob() override {
        m_page.reset();
        m_file.reset();
        m_job.reset();
        m_written.clear(); // each removes its temporary file
    }

private:
    static constexpr int kResolution = 300;
    std::string m_path;
    PaperSize m_paper;
    int m_pageCount;
    QString m_title;
    std::string m_currentName;
    std::vector<COutputFile> m_written; // the pages of this run so far, not yet in place
    std::unique_ptr<CSvgDC> m_job;
    std::unique_ptr<CSvgDC> m_page;
    std::unique_ptr<COutputFile> m_file;
};
} // namespace

std::unique_ptr<CPageOutput> MakeSvgOutput(const std::string& path, PaperSize paper,
                                           int pageCount) {
    return std::make_unique<CSvgPageOutput>(path, paper, pageCount);
}
