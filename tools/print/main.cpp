// zadavivi-print: prints a title's run of pages to a CUPS printer or to PDF, SVG or PNG files,
// with the program's own view and print loop. It opens the profile read-only: nothing it does
// writes the file, and --title changes "CurTitle" only in what this run reads.
#include "platform/gdi/PageOutput.h"
#include "platform/text/CodePage.h"
#include "platform/ui/PrintLoop.h"
#include "platform/ui/WinApp.h"
#include "render/VylcardView.h"
#include "settings/KeySchema.h"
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

std::unique_ptr<CPageOutput> MakeOutput(const PrintOptions& o, int pageCount) {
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

    const std::string profilePath = o.profile ? *o.profile : DefaultProfilePath("zadavivi");
    if (profilePath.empty())
        return Report(
            kExitFailed,
            "cannot find the profile: HOME is not set and the user has no password entry");
    std::error_code ec;
    // Only a regular file: a FIFO would wait for a writer and a device might never end.
    const auto type = std::filesystem::status(profilePath, ec).type();
    if (type != std::filesystem::file_type::regular)
        return Report(kExitFailed, "cannot read the profile " + profilePath + ": " +
                                       (type == std::filesystem::file_type::not_found
                                            ? std::string("no such file")
                                        : ec ? ec.message()
                                             : std::string("not a regular file")));
    if (std::FILE* probe = std::fopen(profilePath.c_str(), "rb"))
        std::fclose(probe);
    else
        return Report(kExitFailed, "cannot read the profile " + profilePath);

    CGraphicsSession session(argc, argv);
    CWinApp app("zadavivi-print");
    app.SetProfilePath(profilePath, CProfileStore::Access::ReadOnly);
    // What the store refuses to read (another user's link in a shared folder, a node put there
    // since the check above) would print empty labels.
    if (const auto& unusable = app.Profile().UnusableFile())
        return Report(kExitFailed,
                      "cannot read the profile " + profilePath + ": " +
                          (unusable->fault == profile::Fault::ForeignLink
                               ? std::string("a link of another user in a shared folder")
                           : unusable->fault == profile::Fault::NotRegularFile
                               ? std::string("not a regular file")
                               : unusable->reason));
    if (title)
        app.Profile().SetReadOverride(kSectionOption, kKeyCurTitle, *title);
    const CString current = app.GetProfileString(kSectionOption, kKeyCurTitle, kDefaultCurTitle);
    const std::string titleText = Cp932ToUtf8(current);

    CVylcardView view;
    view.OnInitialUpdate();
    return o.view ? DrawView(view, o, titleText) : PrintRun(app, view, o, titleText, titleText);
}
