#include "platform/gdi/PageOutputQt.h"
#include "platform/gdi/SvgDC.h"

#include <QFile>
#include <QSaveFile>

#include <vector>

namespace {
// One SVG file per page, at 300 dots per inch of the page (the file's width and height carry
// the paper's real size). Each file holds each glyph's outline once (SvgDC.h).
class CSvgPageOutput final : public CPageOutput {
public:
    CSvgPageOutput(std::string path, PaperSize paper, int pageCount)
        : m_path(std::move(path)), m_paper(paper), m_pageCount(pageCount) {}
    ~CSvgPageOutput() override { AbortJob(); }

    bool BeginJob(const std::string& jobTitle) override {
        m_title = QString::fromUtf8(jobTitle.c_str());
        m_job = std::make_unique<CSvgDC>(kResolution, true);
        return true;
    }
    CDC* JobDC() override { return m_job.get(); }
    CDC* BeginPage(int pageNumber, bool printing) override {
        m_currentName = PageFileName(m_path, pageNumber, m_pageCount);
        // The file is written whole when the page ends; a folder that cannot take it is told now.
        m_file = std::make_unique<QSaveFile>(ToQPath(m_currentName));
        if (!m_file->open(QIODevice::WriteOnly))
            return FailPage("cannot write " + m_currentName + ": " +
                            m_file->errorString().toStdString());
        m_page = std::make_unique<CSvgDC>(kResolution, printing);
        m_page->SetPageSize(m_paper.width, m_paper.height);
        return m_page.get();
    }
    bool EndPage() override {
        if (!m_page || !m_file)
            return Fail("no page is open for " + m_path);
        const QByteArray document = m_page->Document(m_paper.width, m_paper.height, m_title);
        m_page.reset();
        const bool written = m_file->write(document) == document.size() && m_file->commit();
        const std::string why = m_file->errorString().toStdString();
        m_file.reset();
        if (!written)
            return Fail("cannot write " + m_currentName + ": " + why);
        m_written.push_back(m_currentName);
        return true;
    }
    bool EndJob() override {
        m_job.reset();
        m_written.clear();
        return true;
    }
    // A run that stops takes back the pages it wrote; the page begun was never written.
    void AbortJob() override {
        m_page.reset();
        if (m_file)
            m_file->cancelWriting();
        m_file.reset();
        m_job.reset();
        for (const std::string& name : m_written)
            QFile::remove(ToQPath(name));
        m_written.clear();
    }

private:
    static constexpr int kResolution = 300;
    std::string m_path;
    PaperSize m_paper;
    int m_pageCount;
    QString m_title;
    std::string m_currentName;
    std::vector<std::string> m_written; // the pages of this run so far
    std::unique_ptr<CSvgDC> m_job;
    std::unique_ptr<CSvgDC> m_page;
    std::unique_ptr<QSaveFile> m_file;
};
} // namespace

std::unique_ptr<CPageOutput> MakeSvgOutput(const std::string& path, PaperSize paper,
                                           int pageCount) {
    return std::make_unique<CSvgPageOutput>(path, paper, pageCount);
}
