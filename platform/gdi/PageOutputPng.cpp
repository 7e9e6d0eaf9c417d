#include "platform/gdi/PageOutputQt.h"

#include "platform/gdi/OutputFile.h"
#include "platform/gdi/PngFile.h"

#include <vector>

namespace {
// One PNG image per page at the chosen resolution, white paper.
class CPngPageOutput final : public CPageOutput {
public:
    CPngPageOutput(std::string path, PaperSize paper, int dpi, int pageCount)
        : m_path(std::move(path)), m_paper(paper), m_dpi(dpi), m_pageCount(pageCount) {}
    ~CPngPageOutput() override { AbortJob(); }

    Status BeginJob(const std::string&) override {
        m_job = std::make_unique<CJobSurface>(m_dpi);
        return Status::Done();
    }
    CDC* JobDC() override { return m_job ? m_job->DC() : nullptr; }
    Result<CDC*> BeginPage(int pageNumber, bool printing) override {
        m_currentName = PageFileName(m_path, pageNumber, m_pageCount);
        const long long width = static_cast<long long>(m_paper.width) * m_dpi / 100;
        const long long height = static_cast<long long>(m_paper.height) * m_dpi / 100;
        // One image serves every page of the run: a page of 600 dpi is 105 MB that the system
        // would otherwise hand out and take back at every page. Its pixels are 24-bit, as the
        // file's are: a quarter less than the toolkit's usual 32, and the file is written from
        // it row by row, never copied whole (PngFile.h).
        if (m_image.width() != width || m_image.height() != height)
            m_image =
                QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB888);
        if (m_image.isNull())
            return Status::Failed("cannot make a page of " + std::to_string(width) + " x " +
                                      std::to_string(height) + " pixels for " + m_currentName,
                                  "");
        m_image.fill(Qt::white);
        const int dotsPerMeter = static_cast<int>(m_dpi / 0.0254 + 0.5);
        m_image.setDotsPerMeterX(dotsPerMeter);
        m_image.setDotsPerMeterY(dotsPerMeter);
        if (!m_painter.begin(&m_image))
            return Status::Failed("cannot draw on " + m_currentName, "");
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
        m_pages.Start(&m_painter, m_dpi, m_dpi);
        return m_pages.NewPage(printing);
    }
    Status EndPage() override {
        m_pages.Stop();
        if (m_painter.isActive())
            m_painter.end();
        // Each page waits beside its name until the whole run is written.
        COutputFile file;
        if (Status opened = file.Open(m_currentName); !opened)
            return opened;
        if (Status written = WritePng(m_image, file.Descriptor()); !written)
            return Failure{"cannot write " + m_currentName, written.Error().reason,
                           written.Error().error};
        if (Status finished = file.Finish(); !finished)
            return finished;
        m_written.push_back(std::move(file));
        return Status::Done();
    }
    // The pages go in their places together: a run stopped before leaves the pages that were
    // there before it, and none of its own.
    Status EndJob() override {
        m_job.reset();
        m_image = QImage();
        return CommitTogether(m_written);
    }
    void AbortJob() override {
        m_pages.Stop();
        if (m_painter.isActive())
            m_painter.end();
        m_job.reset();
        m_image = QImage();
        m_written.clear(); // each removes its temporary file
    }

private:
    std::string m_path;
    PaperSize m_paper;
    int m_dpi;
    int m_pageCount;
    std::string m_currentName;
    std::vector<COutputFile> m_written; // the pages of this run so far, not yet in place
    std::unique_ptr<CJobSurface> m_job;
    QImage m_image;
    QPainter m_painter;
    CPainterPages m_pages;
};
} // namespace

std::unique_ptr<CPageOutput> MakePngOutput(const std::string& path, PaperSize paper, int dpi,
                                           int pageCount) {
    return std::make_unique<CPngPageOutput>(path, paper, dpi, pageCount);
}
