// The PDF output leaves out the white fills of opaque texts that cover nothing: its pages, drawn
// at 100 dpi, are pixel for pixel the pages of a PDF drawn with every fill, for designs whose
// texts lie over nothing, over decoration lines, over each other, on a coloured background, in
// bold italic and turned.

#include "platform/gdi/PageOutputQt.h"
#include "platform/ui/PrintLoop.h"
#include "render/VylcardView.h"
#include "tests/print/PrintFixture.h"
#include "tests/print/ToolRun.h"

#include "platform/gdi/PdfPaintDevice.h"
#include "tests/gdi/PdfTestFiles.h"

#include <QImage>

#include <fstream>

#include <fcntl.h>
#include <unistd.h>

using namespace printtest;

namespace {

// Every page's drawing with every fill, as the PDF output drew before it kept an ink map.
class EveryFillPdf final : public CPageOutput {
public:
    explicit EveryFillPdf(std::string path) : m_path(std::move(path)) {}
    // The painter has to be running on the writer before a CQtDC is made, because the job DC and
    // every page DC draw through this one painter. A file that cannot be opened, or a painter that
    // does not begin, ends the job here with a failed Status and no DC.
    Status BeginJob(const std::string&) override {
        m_writer = std::make_unique<CPdfPaintDevice>(QPageSize(QPageSize::A4).sizePoints(), 1200);
        if (!OpenOn(*m_writer, m_path) || !m_painter.begin(m_writer.get()))
            return Status::Failed("cannot write " + m_path, "");
        m_jobDC = std::make_unique<CQtDC>(&m_painter, 1200, 1200, true);
        return Status::Done();
    }
    CDC* JobDC() override { return m_jobDC.get(); }
    Result<CDC*> BeginPage(int, bool printing) override {
        // The first page uses the sheet the writer starts with, so a run of two pages calls
        // NewPage once, when m_pages is already 1.
        if (m_pages++ > 0)
            m_writer->NewPage();
        // Paired with the restore in EndPage, so what one page does to the painter's state does
        // not reach the next page.
        m_painter.save();
        m_page = std::make_unique<CQtDC>(&m_painter, 1200, 1200, printing); // no ink map
        return m_page.get();
    }
    Status EndPage() override {
        // The page's DC goes before the restore, while the painter is still in the state that DC
        // drew with.
        m_page.reset();
        m_painter.restore();
        return Status::Done();
    }
    Status EndJob() override {
        // The order matters: the DC that points at the painter goes first, then the painter ends,
        // and only then can the writer finish the file.
        m_jobDC.reset();
        if (!m_painter.end())
            return Status::Failed("cannot write " + m_path, "the painter did not end");
        return m_writer->Finish(QStringLiteral("full"), QStringLiteral("test"));
    }
    void AbortJob() override {}

private:
    std::string m_path;
    // Members are destroyed from the last to the first, so the DCs go before the painter and the
    // painter before the writer it paints on. Keep this order.
    std::unique_ptr<CPdfPaintDevice> m_writer;
    QPainter m_painter;
    std::unique_ptr<CQtDC> m_jobDC;
    std::unique_ptr<CQtDC> m_page;
    int m_pages = 0;
};

struct DesignCase {
    // Also the suffix of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    TitleKeys changes;
    bool colouredPicture = false; // a filled picture under the serial number's text
};

class PdfSameDrawing : public ProfileFixture, public ::testing::WithParamInterface<DesignCase> {
protected:
    // Each call makes its own view, so the second run takes over nothing from the first one's
    // view.
    void Print(CPageOutput& output) {
        CVylcardView view;
        view.OnInitialUpdate();
        CPrintInfo info;
        info.m_bDirect = TRUE;
        info.SetPageRange(1, 2);
        const PrintResult result = RunPrintJob(&view, info, output, "Disk");
        ASSERT_EQ(result.status, PrintStatus::Printed) << result.output.Text();
    }
};

TEST_P(PdfSameDrawing, PagesAt100DpiAreTheEveryFillPages) {
    TitleKeys keys = SerialSheet();
    for (const auto& [k, v] : GetParam().changes)
        keys[k] = v;
    if (GetParam().colouredPicture) {
        const std::string picture = m_dir + "/background.svg";
        // The stream is a temporary: it is closed at the end of this statement, so the file is
        // complete before a print run reads it.
        std::ofstream(picture) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" "
                                  "height=\"40\"><rect width=\"300\" height=\"40\" "
                                  "fill=\"#ffd040\"/></svg>\n";
        keys["Image1"] = picture;
        keys["Image1xpos"] = "0";
        keys["Image1ypos"] = "90";
        keys["Image1Width"] = "290";
        keys["Image1Height"] = "40";
    }
    UseProfile(keys);
    const std::string fast = m_dir + "/fast.pdf", full = m_dir + "/full.pdf";
    auto output = MakePdfOutput(fast, kPaperA4);
    Print(*output);
    EveryFillPdf reference(full);
    Print(reference);
    for (int page = 1; page <= 2; ++page) {
        std::vector<QImage> pictures;
        for (const std::string& pdf : {fast, full}) {
            // With -singlefile pdftoppm adds only ".png", so the page number is put in here: page
            // 2 of fast.pdf becomes fast.pdf-2.png.
            const std::string png = pdf + "-" + std::to_string(page);
            const ToolResult r =
                RunCommand("pdftoppm -r 100 -png -singlefile -f " + std::to_string(page) + " -l " +
                               std::to_string(page) + " " + Quote(pdf) + " " + Quote(png),
                           m_dir + "/ppm.err");
            ASSERT_EQ(r.status, 0) << r.err;
            pictures.push_back(
                QImage(QString::fromStdString(png + ".png")).convertToFormat(QImage::Format_RGB32));
        }
        // Two null images compare equal, so a picture that did not load has to fail here.
        ASSERT_FALSE(pictures[0].isNull());
        EXPECT_TRUE(pictures[0] == pictures[1]) << GetParam().name << " page " << page;
        if (GetParam().colouredPicture) {
            // A background missing from both PDFs would also compare equal, so its exact colour,
            // #ffd040, is counted. In RGB32 a pixel reads as opaque, as qRgb gives it.
            int coloured = 0;
            for (int y = 0; y < pictures[0].height(); ++y)
                for (int x = 0; x < pictures[0].width(); ++x)
                    coloured += pictures[0].pixel(x, y) == qRgb(0xff, 0xd0, 0x40);
            EXPECT_GT(coloured, 1000) << "the background is drawn, page " << page;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, PdfSameDrawing,
    ::testing::Values(
        DesignCase{"Plain", {}},
        DesignCase{"TextOverALine",
                   {{"Line1sx", "0"},
                    {"Line1sy", "105"},
                    {"Line1ex", "290"},
                    {"Line1ey", "105"},
                    {"Line1Width", "3"},
                    {"Line1Col", "255"}}},
        DesignCase{"TextsOverEachOther",
                   {{"タイトル1ypos", "98"}, {"タイトル1", "重なる見出しの文字"}}},
        DesignCase{
            "ColouredBackground", {{"シリアルFont", "-20 0 0 0 400 0 0 0 128 0 0 0 0 0"}}, true},
        DesignCase{"BoldItalicUnderlined", {{"シリアルFont", "-20 0 0 0 700 1 1 0 128 0 0 0 0 0"}}},
        DesignCase{"Turned", {{"シリアルFont", "-20 0 450 0 700 1 1 0 128 0 0 0 0 0"}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
