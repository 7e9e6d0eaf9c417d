// zadavivi-print: prints a title's run of pages to a CUPS printer or to PDF, SVG or PNG files,
// with the program's own view and print loop. It opens the profile read-only: nothing it does
// writes the file, and --title changes "CurTitle" only in what this run reads.
#include "platform/gdi/PageCorrection.h"
#include "platform/gdi/PageOutput.h"
#include "platform/text/CodePage.h"
#include "platform/ui/PrintLoop.h"
#include "platform/ui/WinApp.h"
#include "render/CalibrationPageView.h"
#include "render/VylcardView.h"
#include "settings/KeySchema.h"
#include "settings/PrinterCalibration.h"
#include "tools/print/BatchProgress.h"
#include "tools/print/Options.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Report(int status, const std::string& message) {
    std::fprintf(stderr, "zadavivi-print: %s\n", message.c_str());
    return status;
}

PaperSize PaperOf(const std::string& name) {
    if (name == "B5")
        return kPaperB5;
    if (name == "Letter")
        return kPaperLetter;
    return kPaperA4;
}

// The correction the run's pages go through: the printer's own on --printer, printer NAME's on
// --calibration NAME (whose absence is an error), none for the calibration page.
std::optional<CPageCorrection> g_correction;

std::unique_ptr<CPageOutput> MakeUncorrectedOutput(const PrintOptions& o, int pageCount) {
    if (o.printer)
        return MakePrinterOutput(*o.printer, PaperOf(o.paper));
    switch (o.format) {
    case PrintOptions::Format::Pdf:
        return MakePdfOutput(o.output, PaperOf(o.paper));
    case PrintOptions::Format::Svg:
        return MakeSvgOutput(o.output, PaperOf(o.paper), pageCount);
    case PrintOptions::Format::Png:
        return MakePngOutput(o.output, PaperOf(o.paper), o.dpi, pageCount);
    case PrintOptions::Format::None:
        break;
    }
    return nullptr;
}

std::unique_ptr<CPageOutput> MakeOutput(const PrintOptions& o, int pageCount) {
    std::unique_ptr<CPageOutput> output = MakeUncorrectedOutput(o, pageCount);
    return g_correction ? MakeCorrectedOutput(std::move(output), *g_correction) : std::move(output);
}

// The calibration page on the printer (or in the file), as the program's calibration dialog
// prints it; it needs no profile.
int PrintCalibrationPage(const PrintOptions& o) {
    CCalibrationPageView page;
    if (o.printer)
        page.m_strPrinterName = Utf8ToCp932(PrintSystemName(*o.printer)).value_or(CString());
    CPrintInfo info;
    info.m_bDirect = TRUE;
    std::unique_ptr<CPageOutput> output = MakeUncorrectedOutput(o, 1);
    const PrintResult result = RunPrintJob(&page, info, *output, "calibration page");
    if (result.status != PrintStatus::Printed)
        return Report(kExitFailed, result.error.empty()
                                       ? std::string("the calibration page was not printed")
                                       : result.error);
    return kExitOk;
}

// The main window's drawing on one page: the screen's serial numbers, and with --guides the
// single label with its guide grid.
int DrawView(CVylcardView& view, const PrintOptions& o, const std::string& jobTitle) {
    view.m_bItemDlgOpen = o.guides ? TRUE : FALSE;
    std::unique_ptr<CPageOutput> output = MakeOutput(o, 1);
    if (!output->BeginJob(jobTitle))
        return Report(kExitFailed, output->LastError());
    CDC* dc = output->BeginPage(1, false);
    if (dc == nullptr) {
        output->AbortJob();
        return Report(kExitFailed, output->LastError());
    }
    view.OnPrepareDC(dc, nullptr);
    view.OnDraw(dc);
    if (!output->EndPage() || !output->EndJob())
        return Report(kExitFailed, output->LastError());
    return kExitOk;
}

int PrintRun(CWinApp& app, CVylcardView& view, const PrintOptions& o, const std::string& titleText,
             const std::string& jobTitle) {
    CPrintInfo info;
    info.m_bDirect = TRUE;
    if (o.fromPage > 0)
        info.SetPageRange(static_cast<std::uint16_t>(o.fromPage), static_cast<std::uint16_t>(o.toPage));
    if (!view.OnPreparePrinting(&info) || !info.HasPages()) {
        const int maxPage = static_cast<std::int16_t>(info.GetMaxPage());
        return Report(kExitFailed, "title '" + titleText + "' has no pages to print (MaxPage " +
                                       std::to_string(maxPage) + ")");
    }
    if (o.fromPage > 0 && o.toPage > info.GetMaxPage())
        return Report(kExitUsage, "pages " + std::to_string(o.fromPage) + "-" + std::to_string(o.toPage) +
                                      " are outside the run of title '" + titleText + "' (pages 1-" +
                                      std::to_string(info.GetMaxPage()) + ")");
    const int count = info.PageCount();
    std::unique_ptr<CPageOutput> output = MakeOutput(o, count);
    CBatchProgress progress(app.Profile(), count > 1 && StandardErrorIsTerminal());
    const PrintResult result = PrintPreparedJob(&view, info, *output, jobTitle, &progress);
    progress.Finish();
    if (result.status == PrintStatus::OutputFailed)
        return Report(kExitFailed, result.error);
    if (result.status != PrintStatus::Printed)
        return Report(kExitFailed, "the run stopped after " + std::to_string(result.pagesPrinted) + " pages");
    return kExitOk;
}
} // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.options)
        return Report(kExitUsage, parsed.error);
    const PrintOptions& o = *parsed.options;
    if (o.help) {
        std::fputs(UsageText(), stdout);
        return kExitOk;
    }
    if (o.version) {
        std::puts("zadavivi-print 1.10");
        return kExitOk;
    }

    // Titles are code page 932 in the profile; the command line is UTF-8.
    std::optional<CString> title;
    if (o.title) {
        title = Utf8ToCp932(*o.title);
        if (!title)
            return Report(kExitUsage, "the title '" + *o.title + "' has characters that code page 932 cannot hold");
    }

    if (o.calibrationPage) {
        CGraphicsSession session(argc, argv);
        return PrintCalibrationPage(o);
    }

    const std::string profilePath = o.profile ? *o.profile : DefaultProfilePath("zadavivi");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(profilePath, ec))
        return Report(kExitFailed, "cannot read the profile " + profilePath + ": " +
                                       (ec ? ec.message() : std::string("no such file")));
    if (std::FILE* probe = std::fopen(profilePath.c_str(), "rb"))
        std::fclose(probe);
    else
        return Report(kExitFailed, "cannot read the profile " + profilePath);

    CGraphicsSession session(argc, argv);
    CWinApp app("zadavivi-print");
    app.SetProfilePath(profilePath, CProfileStore::Access::ReadOnly);
    if (title)
        app.Profile().SetReadOverride(kSectionOption, kKeyCurTitle, *title);
    if (o.printer || o.calibration) {
        const std::string name = o.printer ? PrintSystemName(*o.printer) : *o.calibration;
        const std::optional<CString> key = Utf8ToCp932(name);
        if (key)
            g_correction = CPrinterCalibration::Load(app.Profile(), *key);
        if (o.calibration && !g_correction)
            return Report(kExitFailed,
                          "the profile holds no calibration of printer '" + name + "'");
    }
    const CString current = app.GetProfileString(kSectionOption, kKeyCurTitle, kDefaultCurTitle);
    const std::string titleText = Cp932ToUtf8(current);

    CVylcardView view;
    view.OnInitialUpdate();
    return o.view ? DrawView(view, o, titleText) : PrintRun(app, view, o, titleText, titleText);
}
