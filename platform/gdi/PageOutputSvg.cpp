#include "platform/gdi/PageOutputQt.h"

#include <QFile>
#include <QSvgGenerator>

namespace {
// One SVG file per page, at 300 dots per inch of the page (the file's width and height carry
// the paper's real size).
class CSvgPageOutput final : public CPageOutput {
public:
    CSvgPageOutput(std::string path, PaperSize paper, int pageCount)
        : m_path(std::move(path)), m_paper(paper), m_pageCount(pageCount) {}
    ~CSvgPageOutput() override { AbortJob(); }

    bool BeginJob(const std::string& jobTitle) override {
        m_title = QString::fromUtf8(jobTitle.c_str());
        m_job = std::make_unique<CJobSurface>(kResolution);
        return true;
    }
    CDC* JobDC() override { return m_job ? m_job->DC() : nullptr; }
    CDC* BeginPage(int pageNumber, bool printing) override {
        const std::string name = PageFileName(m_path, pageNumber, m_pageCount);
        m_file = std::make_unique<QFile>(ToQPath(name));
        if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate))
            return FailPage("cannot write " + name + ": " + m_file->errorString().toStdString());
        m_generator = std::make_unique<QSvgGenerator>();
        m_generator->setOutputDevice(m_file.get());
        m_generator->setResolution(kResolution);
        const QSize size(m_paper.width * kResolution / 100, m_paper.height * kResolution / 100);
        m_generator->setSize(size);
        m_generator->setViewBox(QRect(QPoint(0, 0), size));
        m_generator->setTitle(m_title);
        if (!m_painter.begin(m_generator.get()))
            return FailPage("cannot write " + name);
        m_currentName = name;
        m_pages.Start(&m_painter, kResolution, kResolution);
        return m_pages.NewPage(printing);
    }
    bool EndPage() override {
        m_pages.Stop();
        const bool ended = m_painter.isActive() && m_painter.end();
        m_generator.reset();
        const bool flushed = m_file && m_file->flush() && m_file->error() == QFile::NoError;
        m_file.reset();
        if (!ended || !flushed)
            return Fail("cannot write " + m_currentName);
        return true;
    }
    bool EndJob() override {
        m_job.reset();
        return true;
    }
    void AbortJob() override {
        m_pages.Stop();
        if (m_painter.isActive())
            m_painter.end();
        m_generator.reset();
        m_file.reset();
    }

private:
    static constexpr int kResolution = 300;
    std::string m_path;
    PaperSize m_paper;
    int m_pageCount;
    QString m_title;
    std::string m_currentName;
    std::unique_ptr<CJobSurface> m_job;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QSvgGenerator> m_generator;
    QPainter m_painter;
    CPainterPages m_pages;
};
} // namespace

std::unique_ptr<CPageOutput> MakeSvgOutput(const std::string& path, PaperSize paper, int pageCount) {
    return std::make_unique<CSvgPageOutput>(path, paper, pageCount);
}
