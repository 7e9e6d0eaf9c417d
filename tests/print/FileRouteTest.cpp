// Files from every route: the drawing's origin is the paper's corner on a PDF from the print
// dialog as on batch printing's PDF, SVG and PNG files; a desktop without a print system prints
// to a PDF file from the print dialog; a run to a file that is cancelled or fails leaves no
// partial file behind.

#include "platform/ui/PrintPrinter.h"
#include "platform/ui/PrintSeam.h"
#include "platform/ui/PrintSetup.h"
#include "render/VylcardView.h"
#include "tests/print/PrintFixture.h"
#include "tests/print/ToolRun.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTimer>

#include <cups/cups.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

using namespace printtest;

namespace {

// The top-left corner of the ink of a picture: pixels clearly darker than the paper (a thin line
// of a 300 dpi SVG drawn at 100 dpi is a light grey).
QPoint InkCorner(const QImage& picture) {
    int left = INT_MAX, top = INT_MAX;
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x)
            if (gray.constScanLine(y)[x] < 224) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    return {left, top};
}

// The documents folder (home when there is none) and the title's name with ".pdf".
QString ExpectedPdfPath(const char* title) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QString::fromUtf8(title) + QStringLiteral(".pdf"));
}

class FileRoutes : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        ResetPrintSeams();
        SetPrintMessageAnswer([this](const CString& text, bool) {
            m_messages.push_back(Cp932ToUtf8(text));
            return true;
        });
        UseProfile(SerialSheet());
        WriteProfile(m_profile, SerialSheet());
    }
    void TearDown() override {
        QPrinter& printer = CurrentPrinter();
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setOutputFileName(QString());
        ResetPrintSeams();
        ProfileFixture::TearDown();
    }
    // The print command with the print dialog answered "PDF file" at path, pages from-to.
    void PrintFromTheDialogToPdf(const std::string& path, int from = 0, int to = 0,
                                 std::function<void(int)> onPage = nullptr) {
        CVylcardView view;
        view.OnInitialUpdate();
        QPrinter& printer = CurrentPrinter();
        SetPrintDialogAnswer([&](PrintDialogRequest& request) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(path));
            if (from > 0) {
                request.fromPage = from;
                request.toPage = to;
            }
            return true;
        });
        QTimer watch;
        if (onPage) {
            // The printing dialog names the page being printed; the watch answers it.
            watch.setInterval(0);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* progress = qobject_cast<QProgressDialog*>(w);
                        progress && progress->isVisible())
                        onPage(progress->value());
            });
            watch.start();
        }
        view.OnFilePrint();
    }
    QImage Render(const std::string& file) {
        const std::string out = m_dir + "/render";
        const std::string ext = std::filesystem::path(file).extension().string();
        ToolResult r;
        if (ext == ".pdf")
            r = RunCommand("pdftoppm -r 100 -png -singlefile -f 1 -l 1 " + Quote(file) + " " +
                               Quote(out),
                           m_dir + "/render.err");
        else if (ext == ".svg")
            r = RunCommand("rsvg-convert -d 100 -p 100 -b white -o " + Quote(out + ".png") + " " +
                               Quote(file),
                           m_dir + "/render.err");
        else
            return QImage(QString::fromStdString(file));
        EXPECT_EQ(r.status, 0) << r.err;
        return QImage(QString::fromStdString(out + ".png"));
    }

    std::vector<std::string> m_messages;
    // The messages but the check before printing (the sheet's numbers 1 to 20 leave 4 of its 24
    // labels without a number, which the print dialog tells before it prints).
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const std::string& m : m_messages)
            if (m.rfind("印刷する前に確かめたところ", 0) != 0)
                errors.push_back(m);
        return errors;
    }
};

struct OriginCase {
    const char* name;
    const char* file; // in the test's folder
    bool fromDialog;  // else batch printing's --output
};

class FileOrigin : public FileRoutes, public ::testing::WithParamInterface<OriginCase> {};

// The first cut line of the sheet is drawn at (10, 5) hundredths of an inch from the origin: at
// 100 dpi, pixel (10, 5) of the page from every route.
TEST_P(FileOrigin, FirstCutLineIsAtTheSheetsOffsetFromThePapersCorner) {
    const OriginCase& c = GetParam();
    const std::string file = m_dir + "/" + c.file;
    if (c.fromDialog) {
        PrintFromTheDialogToPdf(file, 1, 1);
        EXPECT_TRUE(Errors().empty()) << Errors().front();
    } else {
        const ToolResult r =
            RunTool({"--profile", m_profile, "--pages", "1", "--dpi", "100", "--output", file},
                    m_dir + "/tool.err");
        ASSERT_EQ(r.status, 0) << r.err;
    }
    const QImage page = Render(file);
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 827, 1) << "an A4 page at 100 dpi";
    EXPECT_NEAR(page.height(), 1169, 1);
    EXPECT_EQ(InkCorner(page), QPoint(10, 5));
}

INSTANTIATE_TEST_SUITE_P(Routes, FileOrigin,
                         ::testing::Values(OriginCase{"PrintDialogPdf", "dialog.pdf", true},
                                           OriginCase{"BatchPdf", "batch.pdf", false},
                                           OriginCase{"BatchSvg", "batch.svg", false},
                                           OriginCase{"BatchPng", "batch.png", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a print system the print command still opens the print dialog, with PDF output and a
// file named after the job chosen; what the user accepts there is printed.
TEST_F(FileRoutes, WithoutAPrintSystemTheDialogOffersAPdfFile) {
    cupsSetServer("127.0.0.1:9"); // nothing answers there: no printer at all
    ASSERT_FALSE(AnyPrinterAvailable());
    const std::string pdf = m_dir + "/chosen.pdf";
    bool found = false;
    QString offered;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QPrintDialog*>(w); dialog && dialog->isVisible()) {
                found = true;
                offered = dialog->printer()->outputFileName();
                EXPECT_EQ(dialog->printer()->outputFormat(), QPrinter::PdfFormat);
                for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
                    if (edit->text() == offered)
                        edit->setText(QString::fromStdString(pdf));
                dialog->accept();
            }
    });
    CVylcardView view;
    view.OnInitialUpdate();
    view.OnFilePrint();
    cupsSetServer(nullptr);
    ASSERT_TRUE(found) << "the print dialog opened";
    EXPECT_EQ(offered, ExpectedPdfPath("Disk")) << "named after the current title";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find("シリアル: 番号の範囲が足りず、4 枚のラベルに番号が付きません"),
              std::string::npos)
        << m_messages[0];
    const std::string info = RunCommand("pdfinfo " + Quote(pdf), m_dir + "/pdfinfo.err").out;
    EXPECT_NE(info.find("Pages:           4"), std::string::npos) << info;
}

// With a printer, switching to the file output in the print dialog proposes the same file as
// without one: the current title's name in the documents folder, not "print.pdf".
TEST_F(FileRoutes, WithAPrinterTheDialogsFileOutputIsNamedAfterTheTitle) {
    if (!AnyPrinterAvailable())
        GTEST_SKIP() << "no printer here to choose";
    bool found = false;
    QString proposed;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            found = true;
            EXPECT_EQ(dialog->printer()->outputFormat(), QPrinter::NativeFormat);
            if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                proposed = field->text();
            dialog->reject();
        }
    });
    CVylcardView view;
    view.OnInitialUpdate();
    view.OnFilePrint();
    ASSERT_TRUE(found) << "the print dialog opened";
    EXPECT_EQ(proposed, ExpectedPdfPath("Disk"));
}

// Cancel in the printing dialog at page 2 of a run to a PDF file: the file is gone.
TEST_F(FileRoutes, CancelledRunToAFileLeavesNoFile) {
    const std::string pdf = m_dir + "/cancelled.pdf";
    bool cancelled = false;
    PrintFromTheDialogToPdf(pdf, 0, 0, [&](int value) {
        if (value >= 1 && !cancelled)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<QProgressDialog*>(w);
                    progress && progress->isVisible()) {
                    progress->cancel();
                    cancelled = true;
                }
    });
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// The print dialog's PDF file over an old one: a cancelled run leaves the old file byte for byte
// and no temporary file; a finished one replaces it through its link, which stays a link.
TEST_F(FileRoutes, PrintToAnOldFileKeepsItUntilTheRunIsWhole) {
    const std::string real = m_dir + "/real.pdf";
    const std::string link = m_dir + "/link.pdf";
    std::ofstream(real, std::ios::binary) << "old PDF";
    ASSERT_EQ(::symlink("real.pdf", link.c_str()), 0);
    auto others = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            if (entry.path().filename().string().find(".part-") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    };
    bool cancelled = false;
    PrintFromTheDialogToPdf(link, 0, 0, [&](int value) {
        if (value >= 1 && !cancelled)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<QProgressDialog*>(w);
                    progress && progress->isVisible()) {
                    progress->cancel();
                    cancelled = true;
                }
    });
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(ReadFile(real), "old PDF");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(others().empty()) << others().front();
    EXPECT_EQ(CurrentPrinter().outputFileName().toStdString(), link) << "the name chosen stays";

    m_messages.clear();
    PrintFromTheDialogToPdf(link);
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(real).rfind("%PDF", 0), 0u);
    const std::string info = RunCommand("pdfinfo " + Quote(real), m_dir + "/pdfinfo.err").out;
    EXPECT_NE(info.find("Pages:           4"), std::string::npos) << info;
    EXPECT_TRUE(others().empty()) << others().front();
}

// The print engine tells no failed write: a file cut short (here by a file-size limit, as by a
// full disk) is found by its missing trailer, told, and the old file stays.
TEST_F(FileRoutes, APrintToFileCutShortIsToldAndKeepsTheOldFile) {
    const std::string pdf = m_dir + "/old.pdf";
    std::ofstream(pdf, std::ios::binary) << "old PDF";
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{2048, before.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    PrintFromTheDialogToPdf(pdf);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find(pdf + ": the file was not written whole"), std::string::npos)
        << m_messages[0];
    EXPECT_EQ(ReadFile(pdf), "old PDF");
    for (const auto& entry : std::filesystem::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos)
            << entry.path();
}

// A stream chosen as the PDF file (a device, a FIFO) gets the whole PDF or a message: the engine
// writes a scratch file that is checked whole first, and a write the stream refuses is told
// rather than counted as printed.
TEST_F(FileRoutes, APrintToAStreamArrivesWholeOrIsTold) {
    const std::string full = m_dir + "/full.pdf";
    std::filesystem::create_symlink("/dev/full", full);
    PrintFromTheDialogToPdf(full);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find(full + ": " + std::strerror(ENOSPC)), std::string::npos)
        << m_messages[0];

    m_messages.clear();
    const std::string fifo = m_dir + "/pipe.pdf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), {});
    });
    PrintFromTheDialogToPdf(fifo);
    reader.join();
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
    EXPECT_EQ(received.rfind("%PDF", 0), 0u);
    EXPECT_NE(received.find("%%EOF", received.size() > 64 ? received.size() - 64 : 0),
              std::string::npos);

    const char* tmp = std::getenv("TMPDIR");
    for (const auto& entry : std::filesystem::directory_iterator(tmp && *tmp ? tmp : "/tmp"))
        EXPECT_EQ(
            entry.path().filename().string().find(".zadavivi-print-" + std::to_string(::getpid())),
            std::string::npos)
            << "scratch file left: " << entry.path();
}

// Print preview shows the page where it comes out: from the paper's corner for a PDF file, from
// the printable area's corner (inside the page's margins) on a printer.
TEST_F(FileRoutes, PreviewOriginFollowsTheOutput) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(m_dir + "/x.pdf"));
    printer.setPageMargins(QMarginsF(0.25, 0.5, 0.25, 0.5), QPageLayout::Inch);
    EXPECT_EQ(DrawingOriginInches(printer), QPointF(0, 0));
    printer.setOutputFormat(QPrinter::NativeFormat);
    if (printer.outputFormat() != QPrinter::NativeFormat)
        GTEST_SKIP() << "no print system here: a printer cannot be set up";
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(0.25, 0.5, 0.25, 0.5), QPageLayout::Inch);
    const QPointF origin = DrawingOriginInches(printer);
    EXPECT_NEAR(origin.x(), 0.25, 0.01);
    EXPECT_NEAR(origin.y(), 0.5, 0.01);
}

// A printer chosen in printer set-up ends the print to a PDF file that the print dialog chose.
TEST_F(FileRoutes, PrinterSetUpEndsAPrintToFile) {
    if (!AnyPrinterAvailable())
        GTEST_SKIP() << "no printer here to choose";
    QPrinter& printer = AfxAppPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(m_dir + "/x.pdf"));
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    QString chosen;
    ASSERT_TRUE(AfxRunPrintSetupDialog(nullptr, QString(), chosen));
    EXPECT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
    EXPECT_EQ(printer.printerName(), chosen);
}

struct FailCase {
    const char* name;
    const char* file;
    const char* blocked; // made a directory beforehand, so that this page cannot be written
    std::vector<const char*> gone;
};

class FailedRun : public FileRoutes, public ::testing::WithParamInterface<FailCase> {};

// A batch run whose page 2 cannot be written ends with status 1 and takes back what it wrote.
TEST_P(FailedRun, LeavesNoPartOfTheRunBehind) {
    const FailCase& c = GetParam();
    std::filesystem::create_directory(m_dir + "/" + c.blocked);
    const ToolResult r =
        RunTool({"--profile", m_profile, "--dpi", "50", "--output", m_dir + "/" + c.file},
                m_dir + "/tool.err");
    EXPECT_EQ(r.status, 1) << r.err;
    for (const char* name : c.gone)
        EXPECT_FALSE(std::filesystem::exists(m_dir + "/" + name)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FailedRun,
    ::testing::Values(FailCase{"Png", "run.png", "run-2.png", {"run-1.png", "run-3.png"}},
                      FailCase{"Svg", "run.svg", "run-3.svg", {"run-1.svg", "run-2.svg"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
