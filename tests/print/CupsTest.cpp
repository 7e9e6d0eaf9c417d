// Printing through a real print system: the private cupsd of scripts/cups-test-queue.sh, whose
// queue writes every job it receives to a file of its own. Skipped when it is not running.
#include "platform/gdi/PageOutput.h"
#include "platform/ui/PrintSeam.h"
#include "render/VylcardView.h"
#include "settings/Calibration.h"
#include "settings/PrinterCalibration.h"
#include "tests/print/InkSupport.h"
#include "tests/print/PageRaster.h"
#include "tests/print/PrintFixture.h"
#include "tests/print/QueueLock.h"
#include "tests/print/ToolRun.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

using namespace printtest;

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::set<std::string> JobFiles(const std::string& dir) {
    std::set<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().filename().string().rfind("job-", 0) == 0)
            files.insert(entry.path().string());
    return files;
}

class CupsQueue : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        m_queue = Env("ZADAVIVI_TEST_QUEUE");
        m_jobs = Env("ZADAVIVI_TEST_QUEUE_DIR");
        if (Env("CUPS_SERVER").empty() || m_queue.empty() || m_jobs.empty())
            GTEST_SKIP() << "no test print queue: run `eval \"$(scripts/cups-test-queue.sh "
                            "start)\"` and export "
                            "CUPS_SERVER, ZADAVIVI_TEST_QUEUE and ZADAVIVI_TEST_QUEUE_DIR";
        if (RunCommand("lpstat -r", m_dir + "/lpstat.err").out.find("is running") ==
            std::string::npos)
            GTEST_SKIP() << "the test print system at " << Env("CUPS_SERVER") << " is not running";
        // One test at a time on the queue: each counts the jobs that arrive while it runs.
        m_lock = std::make_unique<CQueueLock>();
        ASSERT_TRUE(m_lock->Held());
        m_before = JobFiles(m_jobs);
    }
    void TearDown() override {
        m_lock.reset();
        ProfileFixture::TearDown();
    }

    // The job files that arrived since SetUp, waiting until the queue is idle again.
    std::vector<std::string> NewJobs(std::size_t expected) {
        std::vector<std::string> fresh;
        for (int i = 0; i < 200; ++i) {
            fresh.clear();
            for (const auto& f : JobFiles(m_jobs))
                if (!m_before.count(f))
                    fresh.push_back(f);
            if (fresh.size() >= expected &&
                RunCommand("lpstat -o " + Quote(m_queue), m_dir + "/lpstat.err").out.empty())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return fresh;
    }

    std::vector<int> PageSerials(const std::string& pdf, int page) {
        const std::string text = RunCommand("pdftotext -f " + std::to_string(page) + " -l " +
                                                std::to_string(page) + " " + Quote(pdf) + " -",
                                            m_dir + "/pdftotext.err")
                                     .out;
        std::vector<int> out;
        const std::regex number("No\\.(\\d+)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
             it != std::sregex_iterator(); ++it)
            out.push_back(std::stoi((*it)[1]));
        std::sort(out.begin(), out.end());
        return out;
    }
    int Pages(const std::string& pdf) {
        const std::string info = RunCommand("pdfinfo " + Quote(pdf), m_dir + "/pdfinfo.err").out;
        std::smatch m;
        return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
    }
    void ExpectTheFourPageRun(const std::string& job) {
        ASSERT_EQ(Pages(job), 4);
        EXPECT_EQ(PageSerials(job, 1), Range(1, 6));
        EXPECT_EQ(PageSerials(job, 2), Range(7, 12));
        EXPECT_EQ(PageSerials(job, 3), Range(13, 18));
        EXPECT_EQ(PageSerials(job, 4), (std::vector<int>{19, 20}));
    }

    std::string m_queue;
    std::string m_jobs;
    std::set<std::string> m_before;
    std::unique_ptr<CQueueLock> m_lock;
};

TEST_F(CupsQueue, BatchRunArrivesAsOneJobOfFourPages) {
    WriteProfile(m_profile, SerialSheet());
    const ToolResult r =
        RunTool({"--profile", m_profile, "--printer", m_queue}, m_dir + "/err.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> jobs = NewJobs(1);
    ASSERT_EQ(jobs.size(), 1u) << "one run is one job";
    ExpectTheFourPageRun(jobs[0]);
}

TEST_F(CupsQueue, DefaultPrinterIsTheServersDefault) {
    WriteProfile(m_profile, SerialSheet());
    const ToolResult r = RunTool({"--profile", m_profile, "--pages", "2", "--printer", "default"},
                                 m_dir + "/err.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> jobs = NewJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(Pages(jobs[0]), 1);
    EXPECT_EQ(PageSerials(jobs[0], 1), Range(7, 12));
}

// The print command of the program, with the print dialog answered, on the default printer.
TEST_F(CupsQueue, PrintCommandSendsTheRunAsOneJob) {
    UseProfile(SerialSheet());
    ResetPrintSeams();
    SetPrintDialogAnswer([](PrintDialogRequest&) { return true; });
    CVylcardView view;
    view.OnInitialUpdate();
    view.OnFilePrint();
    ResetPrintSeams();
    const std::vector<std::string> jobs = NewJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    ExpectTheFourPageRun(jobs[0]);
}

// Bold on paper: the job the print system receives, drawn at 300 dpi, holds bold text as much
// heavier than regular text as the screen shows it, in a face without a bold of its own.
TEST_F(CupsQueue, BoldOnPaperIsAsHeavyAsOnTheScreen) {
    using namespace inktest;
    for (bool bold : {false, true}) {
        auto output = MakePrinterOutput(m_queue, kPaperA4);
        const Status begun = output->BeginJob(bold ? "bold" : "regular");
        ASSERT_TRUE(begun) << begun.Text();
        const Result<CDC*> dc = output->BeginPage(1, true);
        ASSERT_TRUE(dc) << dc.GetStatus().Text();
        DrawText(dc.Value(), Font("IPAゴシック", bold));
        ASSERT_TRUE(output->EndPage());
        const Status ended = output->EndJob();
        ASSERT_TRUE(ended) << ended.Text();
    }
    const std::vector<std::string> jobs = NewJobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    double ink[2] = {};
    for (int i = 0; i < 2; ++i) {
        const std::string png = m_dir + "/job" + std::to_string(i);
        const ToolResult r =
            RunCommand("pdftoppm -r 300 -png -singlefile " + Quote(jobs[i]) + " " + Quote(png),
                       m_dir + "/ppm.err");
        ASSERT_EQ(r.status, 0) << r.err;
        ink[i] = Ink(TextArea(png + ".png", 300));
    }
    // The job files are numbered in the order the jobs arrived: regular first.
    auto number = [](const std::string& file) {
        std::smatch m;
        return std::regex_search(file, m, std::regex("job-(\\d+)")) ? std::stoi(m[1]) : -1;
    };
    const bool regularFirst = number(jobs[0]) < number(jobs[1]);
    const double onPaper = regularFirst ? ink[1] / ink[0] : ink[0] / ink[1];
    const double screen =
        Ink(OnScreen(Font("IPAゴシック", true))) / Ink(OnScreen(Font("IPAゴシック", false)));
    EXPECT_NEAR(onPaper / screen, 1.0, 0.10) << "paper " << onPaper << ", screen " << screen;
    std::printf("bold/regular on paper %.3f, screen %.3f\n", onPaper, screen);
}

// How many pixels of a job's first page are clearly red, and how many are a mid grey that a
// red drawn as grey becomes.
struct JobColours {
    long red = 0, grey = 0;
};
JobColours ColoursOfFirstPage(const std::string& pdf, const std::string& dir) {
    const std::string base = dir + "/colours";
    RunCommand("pdftoppm -r 50 -singlefile -f 1 -l 1 " + Quote(pdf) + " " + Quote(base),
               dir + "/pdftoppm.err");
    const std::string ppm = ReadFile(base + ".ppm");
    std::istringstream header(ppm);
    std::string magic;
    int w = 0, h = 0, maxValue = 0;
    header >> magic >> w >> h >> maxValue;
    JobColours out;
    if (magic != "P6" || w <= 0 || h <= 0 || !header)
        return out;
    const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
    for (std::size_t i = start; i + 2 < ppm.size(); i += 3) {
        const int r = static_cast<unsigned char>(ppm[i]);
        const int g = static_cast<unsigned char>(ppm[i + 1]);
        const int b = static_cast<unsigned char>(ppm[i + 2]);
        if (r > 200 && g < 80 && b < 80)
            ++out.red;
        else if (r == g && g == b && r > 20 && r < 200)
            ++out.grey;
    }
    return out;
}

// The test queue has no PPD, which Qt takes for a grey printer: a red line arrives red, from the
// batch printer as from the program's print command, and the two jobs carry the same red.
TEST_F(CupsQueue, ColoursArriveInColourOnBothRoutes) {
    TitleKeys sheet = SerialSheet();
    sheet.insert({{"Line1sx", "0"},
                  {"Line1sy", "50"},
                  {"Line1ex", "250"},
                  {"Line1ey", "50"},
                  {"Line1Width", "8"},
                  {"Line1Col", "255"}});
    WriteProfile(m_profile, sheet);
    const ToolResult r =
        RunTool({"--profile", m_profile, "--pages", "1", "--printer", m_queue}, m_dir + "/err.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> batch = NewJobs(1);
    ASSERT_EQ(batch.size(), 1u);
    m_before.insert(batch.begin(), batch.end());

    UseProfile(sheet);
    m_app->SetPrinterName(m_queue.c_str());
    ResetPrintSeams();
    SetPrintDialogAnswer([](PrintDialogRequest& request) {
        request.toPage = request.fromPage;
        return true;
    });
    CVylcardView view;
    view.OnInitialUpdate();
    view.OnFilePrint();
    ResetPrintSeams();
    const std::vector<std::string> gui = NewJobs(1);
    ASSERT_EQ(gui.size(), 1u);

    const JobColours fromBatch = ColoursOfFirstPage(batch[0], m_dir);
    const JobColours fromGui = ColoursOfFirstPage(gui[0], m_dir);
    EXPECT_GT(fromBatch.red, 100) << "grey pixels: " << fromBatch.grey;
    EXPECT_GT(fromGui.red, 100) << "grey pixels: " << fromGui.grey;
    EXPECT_NEAR(static_cast<double>(fromBatch.red), static_cast<double>(fromGui.red),
                0.05 * static_cast<double>(fromGui.red));
}

// A printer whose scan is 4 % wide and whose feed 3 % short, putting everything 2 mm left and
// 3 mm high: what a user reads on its calibration page, as the calibration dialog takes it. (Its
// correction moves the page right and down: nothing is drawn outside the printable area.)
struct MeasuredPrinter {
    double offsetX = -2.0, offsetY = -3.0, scaleX = 1.04, scaleY = 0.97;
    CCalibrationReadings readings{"18.8", "16.4", "174.8", "210.4", "248.9"};
};

// The correction those readings give, in the stored form the dialog writes.
std::string MeasuredCorrection() {
    const CCalibrationOutcome out = CCalibration::FromReadings(MeasuredPrinter{}.readings);
    return out.correction ? CCalibration::Format(*out.correction).bytes() : std::string();
}

class CupsCalibration : public CupsQueue {
protected:
    void SetUp() override {
        CupsQueue::SetUp();
        if (IsSkipped())
            return;
        const std::string stored = MeasuredCorrection();
        ASSERT_EQ(stored, "1.92 3.09 96.15 103.09") << "the two scales apart";
        m_correction = *CCalibration::Parse(CString(stored));
    }
    void WriteSheet(const std::string& calibrated, const std::string& value = {}) {
        WriteProfile(m_profile, SerialSheet());
        if (!calibrated.empty())
            std::ofstream(m_profile, std::ios::binary | std::ios::app)
                << "[PrinterCalibration]\r\n"
                << calibrated << "="
                << (value.empty() ? CCalibration::Format(m_correction).bytes() : value) << "\r\n";
    }
    // Corrected cut lines lie where the correction puts the plain ones, and the measured printer,
    // printing the corrected page, puts them back where the plain page means them.
    void ExpectCorrected(const PageLines& plain, const PageLines& corrected) {
        ExpectMovedBy(plain.x, corrected.x, m_correction.offsetX, m_correction.scaleX);
        ExpectMovedBy(plain.y, corrected.y, m_correction.offsetY, m_correction.scaleY);
        const MeasuredPrinter printer;
        ExpectMovedBy(corrected.x, plain.x, printer.offsetX, printer.scaleX, 1.5);
        ExpectMovedBy(corrected.y, plain.y, printer.offsetY, printer.scaleY, 1.5);
    }
    PageLines PrintAndRead(std::vector<std::string> args) {
        const ToolResult r = RunTool(args, m_dir + "/err.txt");
        EXPECT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> jobs = NewJobs(m_jobsSeen + 1);
        EXPECT_EQ(jobs.size(), m_jobsSeen + 1);
        if (jobs.size() != m_jobsSeen + 1)
            return {};
        std::string newest;
        for (const std::string& j : jobs)
            if (!m_seen.count(j))
                newest = j;
        m_seen.insert(newest);
        ++m_jobsSeen;
        return LinesOfFirstPage(newest, kDpi, m_dir);
    }
    static void ExpectMovedBy(const std::vector<double>& plain, const std::vector<double>& moved,
                              double offsetMm, double scale, double pixels = 1.0) {
        ASSERT_EQ(moved.size(), plain.size())
            << ::testing::PrintToString(plain) << " went to " << ::testing::PrintToString(moved);
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const double expected = offsetMm / 25.4 * kDpi + scale * plain[i];
            EXPECT_NEAR(moved[i], expected, pixels)
                << "line " << i << " at " << plain[i] << " went to " << moved[i];
        }
    }
    static constexpr int kDpi = 300;
    CPageCorrection m_correction;
    std::size_t m_jobsSeen = 0;
    std::set<std::string> m_seen;
};

// Every cut line of a job for the calibrated printer lies where the stored correction puts it,
// each axis at its own scale; a job for a printer without one is the plain page, and a stored
// line of the one-scale form scales both axes alike.
TEST_F(CupsCalibration, CutLinesMoveByTheStoredCorrectionOnlyOnTheCalibratedPrinter) {
    WriteSheet("");
    const PageLines plain = PrintAndRead({"--profile", m_profile, "--printer", m_queue});
    // 2 columns and 3 rows of labels 10 apart: each label has its own four cut lines.
    ASSERT_EQ(plain.x.size(), 4u);
    ASSERT_EQ(plain.y.size(), 6u);

    WriteSheet("another-printer");
    const PageLines other = PrintAndRead({"--profile", m_profile, "--printer", m_queue});
    EXPECT_EQ(other.x, plain.x);
    EXPECT_EQ(other.y, plain.y);

    WriteSheet(m_queue);
    const PageLines corrected = PrintAndRead({"--profile", m_profile, "--printer", m_queue});
    ExpectCorrected(plain, corrected);
    // "default" is the same printer, under its own name.
    const PageLines byDefault = PrintAndRead({"--profile", m_profile, "--printer", "default"});
    EXPECT_EQ(byDefault.x, corrected.x);
    EXPECT_EQ(byDefault.y, corrected.y);

    // 2.54 mm right and 5.08 mm down (a tenth and a fifth of an inch), both axes at 95 %.
    WriteSheet(m_queue, "2.54 5.08 95.00");
    const PageLines oneScale = PrintAndRead({"--profile", m_profile, "--printer", m_queue});
    ExpectMovedBy(plain.x, oneScale.x, 2.54, 0.95);
    ExpectMovedBy(plain.y, oneScale.y, 5.08, 0.95);
}

// A file drawn through a printer's calibration shows that printer's page: its cut lines lie where
// the printer's job puts them on the paper, printable-area offset and correction both.
TEST_F(CupsCalibration, ACalibratedFileShowsThePrintersPage) {
    WriteSheet(m_queue);
    const PageLines printed = PrintAndRead({"--profile", m_profile, "--printer", m_queue});
    const std::string file = m_dir + "/check.pdf";
    const ToolResult r = RunTool(
        {"--profile", m_profile, "--calibration", m_queue, "--output", file}, m_dir + "/err.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    const PageLines checked = LinesOfFirstPage(file, kDpi, m_dir);
    ASSERT_EQ(checked.x.size(), printed.x.size());
    ASSERT_EQ(checked.y.size(), printed.y.size());
    for (std::size_t i = 0; i < printed.x.size(); ++i)
        EXPECT_NEAR(checked.x[i], printed.x[i], 1.0) << "x line " << i;
    for (std::size_t i = 0; i < printed.y.size(); ++i)
        EXPECT_NEAR(checked.y[i], printed.y[i], 1.0) << "y line " << i;
    const std::optional<PrintableOffset> offset = PrinterPrintableOffset(m_queue, kPaperA4);
    ASSERT_TRUE(offset.has_value());
    std::printf("printable-area offset of the test queue: %.2f x %.2f mm\n", offset->x, offset->y);
}

// The program's print command on the calibrated printer, with the application keeping its
// corrections in the profile as the program's does.
TEST_F(CupsCalibration, PrintCommandDrawsThroughThePrintersCorrection) {
    class CCalibratedApp : public CWinApp {
    public:
        CCalibratedApp() : CWinApp("test") {}
        std::optional<CPageCorrection> GetPrinterCorrection(const CString& name) override {
            return CPrinterCalibration::Load(Profile(), name);
        }
    };
    CCalibratedApp app;
    auto printCommand = [&] {
        app.SetProfilePath(m_profile); // read the file as it is now
        app.SetPrinterName(m_queue.c_str());
        ResetPrintSeams();
        SetPrintDialogAnswer([](PrintDialogRequest& request) {
            request.toPage = 1;
            return true;
        });
        CVylcardView view;
        view.OnInitialUpdate();
        view.OnFilePrint();
        ResetPrintSeams();
        const std::vector<std::string> jobs = NewJobs(m_jobsSeen + 1);
        EXPECT_EQ(jobs.size(), m_jobsSeen + 1);
        std::string newest;
        for (const std::string& j : jobs)
            if (!m_seen.count(j))
                newest = j;
        m_seen.insert(newest);
        ++m_jobsSeen;
        return LinesOfFirstPage(newest, kDpi, m_dir);
    };
    WriteSheet("another-printer");
    const PageLines plain = printCommand();
    ASSERT_EQ(plain.x.size(), 4u);
    ASSERT_EQ(plain.y.size(), 6u);
    WriteSheet(m_queue);
    const PageLines corrected = printCommand();
    ExpectCorrected(plain, corrected);
}

// A catalogue sheet through the print system: placed from the paper's corner whatever the
// queue's printable area, every cut line on the template's label edges within 0.15 mm.
TEST_F(CupsCalibration, ACatalogueSheetsCutLinesStandOnTheTemplatesEdgesOnPaper) {
    const std::string templates = m_dir + "/templates";
    std::filesystem::create_directories(templates);
    std::ofstream(templates + "/paper-sizes.xml")
        << R"(<P><Paper-size id="A4" _name="A4" width="210mm" height="297mm"/></P>)";
    std::ofstream(templates + "/address-templates.xml") << R"(<G>
  <Template brand="Test" part="A-40" size="A4" _description="Address labels">
    <Label-rectangle width="48.5mm" height="25.4mm">
      <Layout nx="4" ny="10" x0="8mm" y0="21.5mm" dx="48.5mm" dy="25.4mm"/></Label-rectangle>
  </Template></G>)";
    ::setenv("ZADAVIVI_TEMPLATE_DIR", templates.c_str(), 1);
    WriteSheet("");
    const PageLines lines =
        PrintAndRead({"--profile", m_profile, "--printer", m_queue, "--sheet", "Test A-40"});
    ::unsetenv("ZADAVIVI_TEMPLATE_DIR");
    const std::vector<double> x{8, 56.5, 105, 153.5, 202};
    const std::vector<double> y{21.5,  46.9,  72.3,  97.7,  123.1, 148.5,
                                173.9, 199.3, 224.7, 250.1, 275.5};
    auto expect = [](const std::vector<double>& found, const std::vector<double>& edges) {
        ASSERT_EQ(found.size(), edges.size());
        for (std::size_t i = 0; i < edges.size(); ++i)
            EXPECT_NEAR((found[i] + 0.5) * 25.4 / kDpi, edges[i], 0.15) << "edge " << i;
    };
    expect(lines.x, x);
    expect(lines.y, y);
}
} // namespace
