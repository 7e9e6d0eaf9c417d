// zadavivi-print: prints a title's run of pages to a CUPS printer or to PDF, SVG or PNG files,
// with the program's own view and print loop. It opens the profile read-only: nothing it does
// writes the file, and --title changes "CurTitle" only in what this run reads.
#include "platform/gdi/FontCheck.h"
#include "platform/gdi/MeasureSurface.h"
#include "platform/gdi/PageCorrection.h"
#include "platform/gdi/PageOutput.h"
#include "platform/gdi/PrinterName.h"
#include "platform/text/CodePage.h"
#include "platform/ui/PrintLoop.h"
#include "platform/ui/Translation.h"
#include "platform/ui/WinApp.h"
#include "render/CalibrationPageView.h"
#include "render/VylcardView.h"
#include "settings/DataBinding.h"
#include "settings/DataSource.h"
#include "settings/KeySchema.h"
#include "settings/PrinterCalibration.h"
#include "settings/TitleList.h"
#include "tools/print/ArgText.h"
#include "tools/print/BatchProgress.h"
#include "tools/print/Options.h"
#include "tools/print/ScratchFile.h"
#include "tools/print/SheetRun.h"
#include "tools/print/StandardStreams.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

// Where the pages go: the printer, the file named by --output, or for "-o -" the scratch file
// that is copied to standard output once the job has ended.
// The pages go through `correction` when it is set: the printer's own on --printer, printer
// NAME's on --calibration NAME; never for the calibration page.
struct Destination {
    const PrintOptions& options;
    const CScratchFile* pdfForStandardOutput = nullptr;
    std::optional<CPageCorrection> correction;
    std::optional<PaperSize> paper; // a catalogue sheet's own paper, unless --paper was given
};

std::unique_ptr<CPageOutput> MakeUncorrectedOutput(const Destination& d, int pageCount) {
    const PrintOptions& o = d.options;
    const PaperSize paper = d.paper.value_or(PaperOf(o.paper));
    if (o.printer)
        return MakePrinterOutput(*o.printer, paper);
    switch (o.format) {
    case PrintOptions::Format::Pdf:
        return MakePdfOutput(d.pdfForStandardOutput ? d.pdfForStandardOutput->Path() : o.output,
                             paper);
    case PrintOptions::Format::Svg:
        return MakeSvgOutput(o.output, paper, pageCount);
    case PrintOptions::Format::Png:
        return MakePngOutput(o.output, paper, o.dpi, pageCount);
    case PrintOptions::Format::None:
        break;
    }
    return nullptr;
}

std::unique_ptr<CPageOutput> MakeOutput(const Destination& d, int pageCount) {
    std::unique_ptr<CPageOutput> output = MakeUncorrectedOutput(d, pageCount);
    return d.correction ? MakeCorrectedOutput(std::move(output), *d.correction) : std::move(output);
}

// A file drawn through printer NAME's calibration shows that printer's page: the drawing starts
// at the corner of the printer's printable area, as on that printer, then the correction moves
// and scales it as there. A printer the print system does not know is told, and the file then
// starts at the paper's corner.
CPageCorrection WithPrintableOffset(CPageCorrection correction, const std::string& printer,
                                    const std::string& paper) {
    const std::optional<PrintableOffset> offset = PrinterPrintableOffset(printer, PaperOf(paper));
    if (!offset) {
        std::fprintf(stderr,
                     "zadavivi-print: printer '%s' is not known to the print system: the file "
                     "leaves out its printable-area offset\n",
                     PrintableArg(printer).c_str());
        return correction;
    }
    correction.offsetX += correction.scaleX * offset->x;
    correction.offsetY += correction.scaleY * offset->y;
    return correction;
}

// The calibration page on the printer (or in the file), as the program's calibration dialog
// prints it; it needs no profile.
int PrintCalibrationPage(const Destination& d) {
    CCalibrationPageView page;
    if (d.options.printer)
        page.m_strPrinterName =
            Utf8ToCp932(PrintSystemName(*d.options.printer)).value_or(CString());
    CPrintInfo info;
    info.m_bDirect = TRUE;
    std::unique_ptr<CPageOutput> output = MakeUncorrectedOutput(d, 1);
    const PrintResult result = RunPrintJob(&page, info, *output, "calibration page");
    const std::string why = result.output.Text();
    if (result.status != PrintStatus::Printed)
        return Report(kExitFailed, why.empty() ? "the calibration page was not printed" : why);
    return kExitOk;
}

// The main window's drawing on one page: the screen's serial numbers, and with --guides the
// single label with its guide grid.
int DrawView(CVylcardView& view, const Destination& d, const std::string& jobTitle) {
    view.m_bItemDlgOpen = d.options.guides ? TRUE : FALSE;
    std::unique_ptr<CPageOutput> output = MakeOutput(d, 1);
    if (Status begun = output->BeginJob(jobTitle); !begun)
        return Report(kExitFailed, begun.Text());
    const Result<CDC*> dc = output->BeginPage(1, false);
    if (!dc) {
        output->AbortJob();
        return Report(kExitFailed, dc.GetStatus().Text());
    }
    view.OnPrepareDC(dc.Value(), nullptr);
    view.OnDraw(dc.Value());
    Status ended = output->EndPage();
    if (ended)
        ended = output->EndJob();
    if (!ended)
        return Report(kExitFailed, ended.Text());
    return kExitOk;
}

int PrintRun(CVylcardView& view, const Destination& d, const std::string& titleText,
             const std::string& jobTitle) {
    const PrintOptions& o = d.options;
    CPrintInfo info;
    info.m_bDirect = TRUE;
    info.m_nFirstLabel = o.firstLabel;
    info.m_bContinueNumbering = o.continueNumbering ? TRUE : FALSE;
    if (o.fromPage > 0)
        info.SetPageRange(static_cast<std::uint16_t>(o.fromPage),
                          static_cast<std::uint16_t>(o.toPage));
    if (!view.OnPreparePrinting(&info) || !info.HasPages()) {
        const int maxPage = static_cast<std::int16_t>(info.GetMaxPage());
        return Report(kExitFailed, "title '" + titleText + "' has no pages to print (MaxPage " +
                                       std::to_string(maxPage) + ")");
    }
    if (o.fromPage > 0 && o.toPage > info.GetMaxPage())
        return Report(kExitUsage, "pages " + std::to_string(o.fromPage) + "-" +
                                      std::to_string(o.toPage) + " are outside the run of title '" +
                                      titleText + "' (pages 1-" +
                                      std::to_string(info.GetMaxPage()) + ")");
    if (o.firstLabel > std::max(1, info.m_nLabelsPerPage))
        return Report(kExitUsage, "label " + std::to_string(o.firstLabel) +
                                      " is not on a page of title '" + titleText + "' (labels 1-" +
                                      std::to_string(info.m_nLabelsPerPage) + ")");
    const int count = info.PageCount();
    // What the run would print wrong, measured as the pages will be drawn.
    {
        const PaperSize paper = d.paper.value_or(PaperOf(o.paper));
        CPreflightRun run;
        run.pages = count;
        run.skipLabels = o.firstLabel - 1;
        run.paperWidth = static_cast<int>(std::lround(paper.width * 25.4));
        run.paperHeight = static_cast<int>(std::lround(paper.height * 25.4));
        const std::unique_ptr<CDC> measure = CreateMeasureDC(o.printer ? 300 : o.dpi);
        const std::vector<CPreflightWarning> warnings = view.Preflight(measure.get(), run);
        for (const CPreflightWarning& w : warnings)
            Report(kExitOk, "warning: title '" + titleText + "': " + PreflightTextEnglish(w));
        if (o.strict && !warnings.empty())
            return Report(kExitFailed, "nothing was printed (--strict)");
    }
    std::unique_ptr<CPageOutput> output = MakeOutput(d, count);
    CBatchProgress progress(count > 1 && StandardErrorIsTerminal());
    const PrintResult result = PrintPreparedJob(&view, info, *output, jobTitle, &progress);
    progress.Finish();
    if (result.status == PrintStatus::OutputFailed)
        return Report(kExitFailed, result.output.Text());
    if (result.status != PrintStatus::Printed)
        return Report(kExitFailed,
                      "the run stopped after " + std::to_string(result.pagesPrinted) + " pages");
    if (o.continueNumbering && view.m_bWriteBackFailed)
        return Report(kExitFailed, "the next number could not be written back to the profile");
    return kExitOk;
}

// The profile to open: the named file (which must be a readable regular file), the program's
// own (missing: the default sheet of a first start), or standard input kept in a scratch file.
struct ProfileSource {
    std::string path;
    std::unique_ptr<CScratchFile> fromStandardInput;
};

std::string ProfileError(const std::string& path, const std::string& why) {
    return "cannot read the profile " + path + ": " + why;
}

std::optional<std::string> CheckProfileFile(const std::string& path, bool missingIsDefault) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT && missingIsDefault)
            return std::nullopt;
        return ProfileError(path, errno == ENOENT ? "no such file" : std::strerror(errno));
    }
    // A FIFO or a device would block the read or never end; a directory is no profile.
    if (!S_ISREG(st.st_mode))
        return ProfileError(path, "not a regular file");
    if (::access(path.c_str(), R_OK) != 0)
        return ProfileError(path, std::strerror(errno));
    return std::nullopt;
}

std::optional<std::string> OpenProfileSource(const PrintOptions& o, ProfileSource& source) {
    if (o.ProfileFromStandardInput()) {
        Result<std::unique_ptr<CScratchFile>> made = CScratchFile::Create("profile");
        if (!made)
            return "cannot keep the profile from standard input: " + made.GetStatus().Text();
        source.fromStandardInput = std::move(made.Value());
        if (Status filled =
                source.fromStandardInput->FillFrom(STDIN_FILENO, profile::kMaxProfileBytes);
            !filled)
            return "cannot read the profile from standard input: " + filled.Text();
        source.path = source.fromStandardInput->Path();
        return std::nullopt;
    }
    source.path = o.profile ? *o.profile : DefaultProfilePath("zadavivi");
    if (source.path.empty())
        return "cannot find the profile: HOME is not set and the user has no password entry";
    return CheckProfileFile(source.path, !o.profile);
}

// A title named on the command line must be one the profile knows: in the title list, or with
// a section of its own. A misspelt name would print a sheet of empty labels.
std::optional<std::string> CheckTitleKnown(CProfileStore& profile, const CString& title,
                                           const std::string& typed) {
    const std::vector<CString> titles =
        SplitTitleList(profile.GetStringUncut(kSectionCurSetting, kKeyTitles, kDefaultTitles));
    for (const CString& t : titles)
        if (t == title)
            return std::nullopt;
    if (profile.HasSection(title))
        return std::nullopt;
    // The current title counts too when it has a section, listed or not.
    std::vector<CString> known = titles;
    const CString current = profile.GetString(kSectionOption, kKeyCurTitle, kDefaultCurTitle);
    if (std::find(known.begin(), known.end(), current) == known.end() &&
        profile.HasSection(current))
        known.push_back(current);
    std::string names;
    for (const CString& t : known)
        names += (names.empty() ? "'" : ", '") + PrintableArg(Cp932ToUtf8(t)) + "'";
    return "the profile has no title '" + typed + "'; its titles are " +
           (names.empty() ? "none" : names);
}

// A length in 1/100 inch as millimetres with one decimal ("210.0").
std::string FormatMm(int hundredthsInch) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", hundredthsInch * 0.254);
    return text;
}

// The stored value is shown as the profile holds it, in code page 932.
std::string UnreadableCalibration(const std::string& printer, const CString& stored) {
    constexpr std::size_t kShown = 40; // a hand edit may be a line of any length
    const std::string& bytes = stored.bytes();
    const std::string shown = PrintableArg(Cp932ToUtf8(CString(bytes.substr(0, kShown)))) +
                              (bytes.size() > kShown ? "..." : "");
    return "the stored calibration of printer '" + PrintableArg(printer) + "' is unreadable ('" +
           shown + "')";
}

// The rows to merge: --data FILE, else the title's DataFile; none when neither names one. A file
// that cannot be read whole, or a text naming a column it lacks, prints nothing.
// `path` gets the file's name for later messages.
int OpenDataSource(const PrintOptions& o, const CString& title, std::unique_ptr<CDataSource>& data,
                   std::string& path) {
    if (o.data) {
        path = *o.data;
    } else {
        const CString stored = ReadDataFile(title);
        if (stored.IsEmpty())
            return kExitOk;
        path = Cp932ToUtf8(stored);
    }
    CDataProblem problem;
    data = CDataSource::Open(path, problem);
    if (!data)
        return Report(kExitFailed,
                      "cannot read the data file " + PrintableArg(path) + ": " + problem.Reason());
    if (const std::optional<CString> missing = MissingColumn(title, *data))
        return Report(kExitUsage, "the data file " + PrintableArg(path) + " has no column '" +
                                      PrintableArg(Cp932ToUtf8(*missing)) + "' that title '" +
                                      PrintableArg(Cp932ToUtf8(title)) + "' names with %{" +
                                      PrintableArg(Cp932ToUtf8(*missing)) + "}");
    return kExitOk;
}

} // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.options)
        return Report(kExitUsage, parsed.error);
    const PrintOptions& o = *parsed.options;
    if (o.help || o.version) {
        if (o.help)
            std::fputs(AfxTranslatedText("zadavivi-print", "usage", UsageText()).c_str(), stdout);
        else
            std::fputs("zadavivi-print " ZADAVIVI_VERSION "\n", stdout);
        if (Status flushed = FlushStandardOutput(); !flushed)
            return Report(kExitFailed, "write error: " + flushed.Text());
        return kExitOk;
    }
    const StandardStreams streams = GuardStandardStreams();
    if (streams.outputClosed && o.OutputToStandardOutput())
        return Report(kExitFailed, "cannot write the PDF to standard output: it is closed");
    if (streams.inputClosed && o.ProfileFromStandardInput())
        return Report(kExitFailed, "cannot read the profile from standard input: it is closed");
    // The listing needs neither the profile nor the toolkit.
    if (o.listSheets)
        return ListSheets(o.sheetWords);

    // Titles are code page 932 in the profile; the command line is UTF-8.
    std::optional<CString> title;
    if (o.title) {
        title = Utf8ToCp932(*o.title);
        if (!title)
            return Report(kExitUsage, "the title '" + *o.title +
                                          "' has characters that code page 932 cannot hold");
    }

    ProfileSource source;
    if (!o.calibrationPage)
        if (auto error = OpenProfileSource(o, source))
            return Report(kExitFailed, *error);

    // Before the toolkit starts: without fonts it would only complain in its own words.
    const FontCheck fonts = CheckProgramFonts();
    if (!fonts.Usable())
        return Report(kExitFailed, fonts.Message());

    std::unique_ptr<CScratchFile> pdfOut;
    if (o.OutputToStandardOutput()) {
        Result<std::unique_ptr<CScratchFile>> made = CScratchFile::Create("output");
        if (!made)
            return Report(kExitFailed,
                          "cannot write the PDF for standard output: " + made.GetStatus().Text());
        pdfOut = std::move(made.Value());
    }

    CGraphicsSession session(argc, argv);
    Destination destination{o, pdfOut.get(), std::nullopt, std::nullopt};
    auto finish = [&](int status) {
        if (status == kExitOk && pdfOut) {
            if (Status copied = pdfOut->CopyTo(STDOUT_FILENO); !copied)
                return Report(kExitFailed,
                              "cannot write the PDF to standard output: " + copied.Text());
        }
        return status;
    };
    if (o.calibrationPage)
        return finish(PrintCalibrationPage(destination));

    CWinApp app("zadavivi-print");
    // Read-only, unless the run is to write the next number back.
    app.SetProfilePath(source.path, o.continueNumbering ? CProfileStore::Access::ReadWrite
                                                        : CProfileStore::Access::ReadOnly);
    // What the store refuses to read (another user's link in a shared folder, a node put there
    // since the check above) would print empty labels.
    if (const auto& unusable = app.Profile().UnusableFile())
        return Report(kExitFailed,
                      ProfileError(source.path, unusable->fault == profile::Fault::ForeignLink
                                                    ? "a link of another user in a shared folder"
                                                : unusable->fault == profile::Fault::NotRegularFile
                                                    ? "not a regular file"
                                                    : unusable->reason));
    if (title) {
        if (auto error = CheckTitleKnown(app.Profile(), *title, *o.title))
            return Report(kExitFailed, *error);
        app.Profile().SetReadOverride(kSectionOption, kKeyCurTitle, *title);
    }
    if (o.printer || o.calibration) {
        const std::string name = o.printer ? PrintSystemName(*o.printer) : *o.calibration;
        CStoredCalibration stored;
        if (const std::optional<CString> key = Utf8ToCp932(name))
            stored = CPrinterCalibration::Read(app.Profile(), *key);
        destination.correction = stored.correction;
        if (stored.unreadable) {
            const std::string what = UnreadableCalibration(name, stored.text);
            if (o.calibration)
                return Report(kExitFailed, what);
            Report(kExitOk, "warning: " + what + "; printing without correction");
        }
        if (o.calibration && !destination.correction)
            return Report(kExitFailed, "the profile holds no calibration of printer '" +
                                           PrintableArg(name) + "'");
        if (o.calibration && !o.printer)
            destination.correction = WithPrintableOffset(*destination.correction, name, o.paper);
    }
    const CString current = app.GetProfileString(kSectionOption, kKeyCurTitle, kDefaultCurTitle);
    const std::string titleText = Cp932ToUtf8(current);
    if (o.sheet) {
        std::string note;
        if (auto error = OverrideSheet(app.Profile(), current, *o.sheet, note))
            return Report(kExitUsage, *error);
        if (!note.empty())
            Report(kExitOk, note);
    }
    // A catalogue sheet is printed on its own paper.
    const std::optional<CSheetPaper> sheetPaper = TitleSheetPaper(current);
    if (sheetPaper && !o.paperGiven)
        destination.paper = PaperSize{sheetPaper->name.empty() ? nullptr : sheetPaper->name.c_str(),
                                      sheetPaper->width, sheetPaper->height};
    // As the print dialog does, a printer that offers no such paper is told (the run goes on: a
    // user may have loaded the sheet in a tray the print system does not describe).
    if (sheetPaper && !o.paperGiven && o.printer &&
        !PrinterHasPaper(*o.printer, *destination.paper))
        Report(kExitOk, "warning: printer '" + PrintableArg(*o.printer) + "' offers no " +
                            (sheetPaper->name.empty() ? "paper" : sheetPaper->name) + " paper (" +
                            FormatMm(destination.paper->width) + " x " +
                            FormatMm(destination.paper->height) + " mm) for the sheet");

    CVylcardView view;
    view.OnInitialUpdate();
    std::unique_ptr<CDataSource> data;
    std::string dataPath;
    if (const int status = OpenDataSource(o, current, data, dataPath); status != kExitOk)
        return status;
    view.UseDataSource(data.get(), ReadDataCopies(current));
    int status = o.view ? DrawView(view, destination, titleText)
                        : PrintRun(view, destination, titleText, titleText);
    // Each item whose text its barcode kind cannot carry, once: the label has no code there.
    for (const CVylcardView::CDrawProblem& p : view.m_drawProblems) {
        Report(kExitFailed, "title '" + titleText + "', item '" + Cp932ToUtf8(p.item) +
                                "', text '" + PrintableArg(Cp932ToUtf8(p.text)) + "': " + p.reason);
        status = status == kExitOk ? kExitFailed : status;
    }
    if (status == kExitOk && data && data->Problem())
        status = Report(kExitFailed, "the data file " + PrintableArg(dataPath) + ": " +
                                         data->Problem().Reason());
    return finish(status);
}
