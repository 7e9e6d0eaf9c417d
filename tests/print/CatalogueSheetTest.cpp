// Catalogue sheets in batch printing and on paper: the listing, a run with a sheet in place of
// the title's own settings, and cut lines on the template's label edges, from the paper's
// corner, in files and on a printer with margins.
#include "platform/gdi/QtDC.h"
#include "platform/ui/PrintPrinter.h"
#include "platform/ui/PrintSeam.h"
#include "render/VylcardView.h"
#include "settings/SheetGeometry.h"
#include "tests/print/PageRaster.h"
#include "tests/print/PrintFixture.h"
#include "tests/print/QueueLock.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace printtest;

namespace {
constexpr const char* kPapers = R"(<?xml version="1.0"?>
<Glabels-paper-sizes>
  <Paper-size id="A4" _name="A4" width="210mm" height="297mm"/>
  <Paper-size id="US-Letter" _name="US Letter" width="8.5in" height="11in"/>
</Glabels-paper-sizes>
)";
constexpr const char* kMaker = R"(<?xml version="1.0"?>
<Glabels-templates xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Test" part="5196" size="US-Letter" _description="Diskette Labels">
    <Label-rectangle id="0" width="2.75in" height="2.75in" round="0.0625in">
      <Layout nx="3" ny="3" x0="0.125in" y0="0.5in" dx="2.75in" dy="3in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Test" part="5197" equiv="5196"/>
  <Template brand="Test" part="A-40" size="A4" _description="Address labels">
    <Label-rectangle id="0" width="48.5mm" height="25.4mm">
      <Layout nx="4" ny="10" x0="8mm" y0="21.5mm" dx="48.5mm" dy="25.4mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Test" part="R-6" size="A4" _description="Round stickers">
    <Label-round id="0" radius="30mm">
      <Layout nx="2" ny="3" x0="30mm" y0="40mm" dx="90mm" dy="80mm"/>
    </Label-round>
  </Template>
</Glabels-templates>
)";

class CatalogueSheet : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        m_templates = m_dir + "/templates";
        std::filesystem::create_directories(m_templates);
        std::ofstream(m_templates + "/paper-sizes.xml") << kPapers;
        std::ofstream(m_templates + "/test-templates.xml") << kMaker;
    }
    ToolResult Tool(const std::vector<std::string>& args, const std::string& folder = "") {
        std::string line = "ZADAVIVI_TEMPLATE_DIR=" + Quote(folder.empty() ? m_templates : folder) +
                           " " + Quote(ToolPath());
        for (const std::string& a : args)
            line += " " + Quote(a);
        return RunCommand(line, m_dir + "/tool.err");
    }
    // Lines of the first page at 600 dpi, in millimetres from the paper's top-left corner.
    std::pair<std::vector<double>, std::vector<double>> LinesMm(const std::string& pdf) {
        const PageLines lines = LinesOfFirstPage(pdf, kDpi, m_dir);
        auto mm = [](std::vector<double> v) {
            for (double& x : v)
                x = (x + 0.5) * 25.4 / kDpi;
            return v;
        };
        return {mm(lines.x), mm(lines.y)};
    }
    static void ExpectOnEdges(const std::vector<double>& found, const std::vector<double>& edges,
                              const char* what) {
        ASSERT_EQ(found.size(), edges.size()) << what;
        for (std::size_t i = 0; i < edges.size(); ++i)
            EXPECT_NEAR(found[i], edges[i], kToleranceMm) << what << " edge " << i;
    }
    static constexpr int kDpi = 600;
    static constexpr double kToleranceMm = 0.15;
    std::string m_templates;
};

TEST_F(CatalogueSheet, ListsSheetsFilteredByEveryWord) {
    struct Case {
        std::vector<std::string> words;
        std::string out;
    } const cases[] = {
        {{},
         "Test 5196\tDiskette Labels\tUS Letter\t3 x 3\t69.85 x 69.85 mm\n"
         "Test 5197\tDiskette Labels\tUS Letter\t3 x 3\t69.85 x 69.85 mm\n"
         "Test A-40\tAddress labels\tA4\t4 x 10\t48.5 x 25.4 mm\n"
         "Test R-6\tRound stickers\tA4\t2 x 3\t60 x 60 mm round\n"},
        {{"DISKETTE", "5197"}, "Test 5197\tDiskette Labels\tUS Letter\t3 x 3\t69.85 x 69.85 mm\n"},
        {{"a4", "round"}, "Test R-6\tRound stickers\tA4\t2 x 3\t60 x 60 mm round\n"},
        {{"a4", "diskette"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--list-sheets"};
        args.insert(args.end(), c.words.begin(), c.words.end());
        const ToolResult r = Tool(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(CatalogueSheet, WithoutThePackageTheProgramsOwnSheetsAndHowToGetTheRest) {
    const ToolResult r = Tool({"--list-sheets", "FD"}, m_dir + "/none");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("glabels-data"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "VYL FD-MO\tFD･MO共用\tA4\t2 x 3\t69.85 x 69.85 mm\n"
                     "VYL FD\tFD専用\tA4\t2 x 3\t69.85 x 50.8 mm\n");
}

TEST_F(CatalogueSheet, AnUnknownSheetIsAUsageErrorNamingTheNearest) {
    WriteProfile(m_profile, SerialSheet());
    const ToolResult r =
        Tool({"--profile", m_profile, "--sheet", "Test 5169", "-o", m_dir + "/x.pdf"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("unknown sheet 'Test 5169'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("'Test 5196'"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/x.pdf"));
}

// The sheet replaces the title's own for the run: on its paper, its cut lines on the template's
// label edges; the profile keeps every byte.
TEST_F(CatalogueSheet, ARunWithASheetPutsEveryCutLineOnTheTemplatesEdges) {
    WriteProfile(m_profile, SerialSheet());
    const std::string before = ReadFile(m_profile);
    struct Case {
        const char* sheet;
        const char* pageSize; // pdfinfo's
        std::vector<double> x, y;
    } const cases[] = {
        // No gap across: neighbouring labels share an edge. 0.25 inch down between rows.
        {"Test 5196",
         "612 x 792 pts",
         {3.175, 73.025, 142.875, 212.725},
         {12.7, 82.55, 88.9, 158.75, 165.1, 234.95}},
        {"test a-40",
         "595 x 842 pts (A4)",
         {8, 56.5, 105, 153.5, 202},
         {21.5, 46.9, 72.3, 97.7, 123.1, 148.5, 173.9, 199.3, 224.7, 250.1, 275.5}},
    };
    for (const Case& c : cases) {
        const std::string pdf = m_dir + "/sheet.pdf";
        const ToolResult r =
            Tool({"--profile", m_profile, "--sheet", c.sheet, "--pages", "1", "-o", pdf});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string info = RunCommand("pdfinfo " + Quote(pdf), m_dir + "/pdfinfo.err").out;
        EXPECT_NE(info.find(c.pageSize), std::string::npos) << c.sheet << "\n" << info;
        const auto [x, y] = LinesMm(pdf);
        ExpectOnEdges(x, c.x, c.sheet);
        ExpectOnEdges(y, c.y, c.sheet);
    }
    EXPECT_EQ(ReadFile(m_profile), before);
}

// A title that holds the sheet prints the same without --sheet; --paper still wins for files.
TEST_F(CatalogueSheet, AStoredSheetPrintsOnItsOwnPaper) {
    TitleKeys keys = SerialSheet();
    const CSheetCatalogue cat = CSheetCatalogue::Load(m_templates);
    for (const auto& [key, value] : SheetGeometryKeys(GeometryOf(*cat.Find("Test 5196"))))
        keys[key] = value;
    WriteProfile(m_profile, keys);
    const std::string pdf = m_dir + "/stored.pdf";
    ASSERT_EQ(Tool({"--profile", m_profile, "--pages", "1", "-o", pdf}).status, 0);
    std::string info = RunCommand("pdfinfo " + Quote(pdf), m_dir + "/pdfinfo.err").out;
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
    const auto [x, y] = LinesMm(pdf);
    ExpectOnEdges(x, {3.175, 73.025, 142.875, 212.725}, "stored");
    ExpectOnEdges(y, {12.7, 82.55, 88.9, 158.75, 165.1, 234.95}, "stored");

    ASSERT_EQ(Tool({"--profile", m_profile, "--pages", "1", "--paper", "A4", "-o", pdf}).status, 0);
    info = RunCommand("pdfinfo " + Quote(pdf), m_dir + "/pdfinfo.err").out;
    EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
}

// A printer's origin is its printable area: a catalogue sheet is still placed from the paper's
// corner. A printer object writing PDF with margins of 12 mm left and 7 mm top stands in for it.
TEST_F(CatalogueSheet, OnAPrinterWithMarginsTheSheetStandsFromThePapersCorner) {
    TitleKeys keys = SerialSheet();
    const CSheetCatalogue cat = CSheetCatalogue::Load(m_templates);
    for (const auto& [key, value] : SheetGeometryKeys(GeometryOf(*cat.Find("Test A-40"))))
        keys[key] = value;
    UseProfile(keys);
    const std::string pdf = m_dir + "/printer.pdf";
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Margins that leave every edge of the sheet printable: a printer cannot print in its
        // margins, and the surface does not draw there (lines are cut to what it shows).
        printer.setPageMargins(QMarginsF(5, 7, 5, 7), QPageLayout::Millimeter);
        printer.setFullPage(false);
        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer));
        CQtDC dc(&painter, printer.resolution(), printer.resolution(), true);
        ASSERT_GT(dc.GetDeviceCaps(PHYSICALOFFSETX), 0);
        CVylcardView view;
        view.OnInitialUpdate();
        view.OnPrepareDC(&dc, nullptr);
        view.OnDraw(&dc);
        ASSERT_TRUE(painter.end());
    }
    const auto [x, y] = LinesMm(pdf);
    ExpectOnEdges(x, {8, 56.5, 105, 153.5, 202}, "printer");
    ExpectOnEdges(y, {21.5, 46.9, 72.3, 97.7, 123.1, 148.5, 173.9, 199.3, 224.7, 250.1, 275.5},
                  "printer");
}

// Round labels: the grid is the template's and the cut line is the circle itself.
TEST_F(CatalogueSheet, ARoundLabelsCutLineIsItsCircle) {
    WriteProfile(m_profile, SerialSheet());
    const std::string pdf = m_dir + "/round.pdf";
    ASSERT_EQ(
        Tool({"--profile", m_profile, "--sheet", "Test R-6", "--pages", "1", "-o", pdf}).status, 0);
    const PageRaster page = RasterOfFirstPage(pdf, kDpi, m_dir);
    ASSERT_GT(page.width, 4000);
    auto px = [](double mm) { return static_cast<int>(std::lround(mm / 25.4 * kDpi)); };
    auto darkNear = [&](double xmm, double ymm) {
        const double tolerance = kToleranceMm / 25.4 * kDpi;
        for (int dy = -int(tolerance) - 1; dy <= int(tolerance) + 1; ++dy)
            for (int dx = -int(tolerance) - 1; dx <= int(tolerance) + 1; ++dx)
                if (page.Dark(px(xmm) + dx, px(ymm) + dy))
                    return true;
        return false;
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            const double cx = 30 + 30 + 90 * c;
            const double cy = 40 + 30 + 80 * r;
            for (int deg = 0; deg < 360; deg += 15) {
                const double a = deg * 3.14159265358979 / 180;
                EXPECT_TRUE(darkNear(cx + 30 * std::cos(a), cy + 30 * std::sin(a)))
                    << "label " << r << "," << c << " at " << deg << " degrees";
            }
            // The square around the disc is not cut.
            EXPECT_FALSE(darkNear(cx - 29, cy - 29)) << "corner of label " << r << "," << c;
            EXPECT_FALSE(darkNear(cx - 30, cy + 20)) << "side of label " << r << "," << c;
        }
}
} // namespace

namespace {
// The print command with "print to file" chosen in the print dialog: a catalogue sheet's title
// is printed on its own paper, and the printer's set-up is the user's again afterwards.
TEST_F(CatalogueSheet, ThePrintCommandUsesTheSheetsPaperForTheJobOnly) {
    TitleKeys keys = SerialSheet();
    const CSheetCatalogue cat = CSheetCatalogue::Load(m_templates);
    for (const auto& [key, value] : SheetGeometryKeys(GeometryOf(*cat.Find("Test 5196"))))
        keys[key] = value;
    UseProfile(keys);
    const std::string pdf = m_dir + "/command.pdf";
    QPrinter& printer = CurrentPrinter();
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString name = printer.printerName();
    QPageSize inDialog;
    SetPrintDialogAnswer([&](PrintDialogRequest& request) {
        inDialog = printer.pageLayout().pageSize();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        request.toPage = 1;
        return true;
    });
    CVylcardView view;
    view.OnInitialUpdate();
    view.OnFilePrint();
    ResetPrintSeams();
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(name);

    EXPECT_EQ(inDialog.id(), QPageSize::Letter);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    const std::string info = RunCommand("pdfinfo " + Quote(pdf), m_dir + "/pdfinfo.err").out;
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
    const auto [x, y] = LinesMm(pdf);
    ExpectOnEdges(x, {3.175, 73.025, 142.875, 212.725}, "print command");
    ExpectOnEdges(y, {12.7, 82.55, 88.9, 158.75, 165.1, 234.95}, "print command");
}
// A printer whose print system lists its papers and no A4 (a label printer's driver): a run of an
// A4 catalogue sheet on it is told so on standard error, as the print dialog tells it, and goes on.
TEST_F(CatalogueSheet, APrinterWithoutTheSheetsPaperIsTold) {
    const char* server = std::getenv("CUPS_SERVER");
    const char* jobs = std::getenv("ZADAVIVI_TEST_QUEUE_DIR");
    if (!server || !*server || !jobs || !*jobs)
        GTEST_SKIP() << "no test print queue (scripts/test.sh starts one)";
    CQueueLock lock; // the run's job lands beside the other tests' jobs
    const std::string queue = "zadavivi-labels-only";
    ASSERT_EQ(RunCommand("lpadmin -p " + queue + " -E -v " + Quote(std::string("capture:") + jobs) +
                             " -m drv:///sample.drv/dymo.ppd",
                         m_dir + "/lpadmin.err")
                  .status,
              0)
        << "the print system's sample label printer driver";
    EXPECT_FALSE(PrinterHasPaper(queue, kPaperA4));
    EXPECT_TRUE(PrinterHasPaper("no-such-printer-here", kPaperA4)) << "nothing known, nothing told";
    WriteProfile(m_profile, SerialSheet());
    const ToolResult r =
        Tool({"--profile", m_profile, "--sheet", "Test A-40", "--pages", "1", "--printer", queue});
    RunCommand("lpadmin -x " + queue, m_dir + "/lpadmin.err");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: printer '" + queue +
                         "' offers no A4 paper (210.1 x 296.9 mm) "
                         "for the sheet"),
              std::string::npos)
        << r.err;
}

} // namespace
