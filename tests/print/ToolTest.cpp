// zadavivi-print as a user runs it: options and exit statuses, the files it writes, and the
// profile it never writes.
#include "tests/print/PageRaster.h"
#include "tests/print/PrintFixture.h"
#include "tests/print/ToolRun.h"

#include <algorithm>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace printtest;

namespace {

// Drives the command-line printer as a child process and judges it by its exit status, its two
// output streams and the files it leaves. A typical test puts a profile into the fixture's
// directory, runs the tool through RunTool or RunCommand, then reads the PDF back with pdfinfo and
// pdftotext or as a raster. The serial numbers on the labels show which pages were printed: the
// sample sheet has six labels a page and numbers 1 to 20, so page 4 holds only 19 and 20.
// PrintToolStatus sends a table of command lines through one common check; the other tests follow
// single features. SetUp must come before Run, PdfText and PdfPages, which put their error files
// into m_dir.
class PrintTool : public ProfileFixture {
protected:
    // The base SetUp goes first because the lines after it already use the inherited m_dir and
    // m_profile. A test that needs another profile writes over m_profile in its own body.
    void SetUp() override {
        ProfileFixture::SetUp();
        WriteProfile(m_profile, SerialSheet());
        m_err = m_dir + "/stderr.txt";
        ASSERT_EQ(::mkfifo((m_dir + "/fifo.ini").c_str(), 0600), 0); // opened, it would wait
    }
    // The arguments are quoted one by one by RunTool, so spaces, empty strings and shell signs
    // reach the tool unchanged. Tests that need a pipe, a redirection or environment words build
    // their own line for RunCommand instead.
    ToolResult Run(std::vector<std::string> args) { return RunTool(args, m_err); }
    // pdftotext of one page (0: all).
    std::string PdfText(const std::string& pdf, int page = 0) {
        // The closing "-" sends the text to standard output, where RunCommand collects it. Only
        // that text is returned and the exit status is dropped, so a PDF that cannot be read gives
        // an empty string. A test that expects no text therefore has to check the page count
        // first.
        std::string line = "pdftotext";
        if (page > 0)
            line += " -f " + std::to_string(page) + " -l " + std::to_string(page);
        return RunCommand(line + " " + Quote(pdf) + " -", m_dir + "/pdftotext.err").out;
    }
    // Takes the number after "Pages:" in pdfinfo's report, and gives -1 when there is no such
    // line, as for a missing or broken PDF, so that no expected count can match.
    int PdfPages(const std::string& pdf) {
        // The report needs a name of its own: the matches in m point into this string, and
        // regex_search does not accept a temporary string together with a match result.
        const std::string info = RunCommand("pdfinfo " + Quote(pdf), m_dir + "/pdfinfo.err").out;
        std::smatch m;
        return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
    }
    // The shell redirection empties and refills this file on each run that uses it. RunCommand has
    // copied the content into ToolResult::err by then, so earlier results stay valid.
    std::string m_err;
};

// The serial numbers in a page's text, in order.
std::vector<int> SerialsInText(const std::string& text) {
    std::vector<int> out;
    // The minus sign is optional so that a number below zero is read as such and not missed. The
    // iterator keeps a pointer to the regex, which therefore has to be a variable that outlives
    // the loop.
    const std::regex number("No\\.(-?\\d+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
         it != std::sregex_iterator(); ++it)
        out.push_back(std::stoi((*it)[1]));
    // pdftotext gives the labels in its own reading order, which need not be the order of
    // numbering. Sorting lets the result be compared with Range(1, 6) whatever the layout.
    // Duplicates are kept, so a number drawn twice makes the comparison fail.
    std::sort(out.begin(), out.end());
    return out;
}

// One command line with its expected outcome. The last three fields have defaults, so a plain case
// stops after the message. To give a later field, the ones before it must be written out, if only
// as "".
struct UsageCase {
    const char* name;
    std::vector<std::string> args; // "@P" is the test's profile, "@D" its directory
    // Compared exactly. A run ended by a signal shows up as -1 or as the shell's value above 128,
    // so a crash cannot pass for one of the expected refusals.
    int status;
    const char* message;    // part of the one line on standard error; with status 0 it stays empty
    // Only the start is compared, since the body of a PDF or of the help is not fixed here. The
    // empty default is a strict check: standard output must then hold nothing at all.
    const char* out = "";   // how standard output starts; "" when nothing is written there
    // These words go to the shell unquoted, as assignments need, and stand directly before the
    // tool's path. They apply to the tool alone, not to the cat that feeds it.
    const char* env = "";   // NAME=VALUE words for the command's environment ("@D" replaced)
    const char* input = ""; // a file piped to standard input ("@P" replaced)
};

// Replaces the marks wherever they stand in a word, so "-o@D/out.pdf" works as well as
// "@D/out.pdf". The search goes on behind the inserted value: with the directory "/tmp/t",
// "@D/o.pdf" becomes "/tmp/t/o.pdf" and the next search starts at index 6. Without that step a
// value that contained its own mark would be replaced forever.
std::string Substitute(std::string text, const std::string& profile, const std::string& dir) {
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"@P", profile}, {"@D", dir}})
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    return text;
}

// Adds to the PrintTool fixture the files that only the table's cases name: the font configuration
// for NoFontAtAll and the FIFO for ProfileIsAFifo.
class PrintToolStatus : public PrintTool, public ::testing::WithParamInterface<UsageCase> {
protected:
    void SetUp() override {
        PrintTool::SetUp();
        // A font configuration that knows no font, and a FIFO where a profile could be.
        std::ofstream(m_dir + "/no-fonts.conf")
            << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
        // Opening a FIFO for reading normally blocks until a writer comes, and here none does. The
        // case passes only if the tool looks at the kind of file before it waits on it.
        ASSERT_EQ(::mkfifo((m_dir + "/fifo").c_str(), 0600), 0);
    }
};

TEST_P(PrintToolStatus, ExitStatusOutputAndOneLineMessage) {
    const UsageCase& c = GetParam();
    // With no environment words the line just starts with a blank, which the shell ignores.
    std::string line = Substitute(c.env, m_profile, m_dir) + " " + Quote(ToolPath());
    for (const std::string& a : c.args)
        line += " " + Quote(Substitute(a, m_profile, m_dir));
    // In a pipeline the exit status is that of the last command, and the " 2>" that RunCommand
    // appends belongs to the last command too. Both therefore describe the tool and not cat, which
    // matters for /dev/zero, where cat is cut off once the tool stops reading.
    if (*c.input)
        line = "cat " + Quote(Substitute(c.input, m_profile, m_dir)) + " | " + line;
    ToolResult r = RunCommand(line, m_err);
    EXPECT_EQ(r.status, c.status) << r.err;
    // The fixture's numbers 1 to 20 leave 4 of its 24 labels without one: the check before
    // printing says so first (PreflightTest has its own cases).
    r.err = WithoutPreflight(r.err);
    // This looks at what is left after the warnings were filtered out, so a run that warns and
    // succeeds counts as silent, and a run that warns and then fails still has to show a single
    // line of its own.
    if (c.status == 0) {
        EXPECT_EQ(r.err, "");
    } else {
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // One newline means one complete line: a message without its line end fails just like a
        // message of two lines.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // Searching backwards from position 0 can match only at position 0, so this asks whether
        // the text starts with the prefix without scanning the rest.
        EXPECT_EQ(r.err.rfind("zadavivi-print: ", 0), 0u) << r.err;
    }
    if (*c.out)
        EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << r.out.substr(0, 200);
    else
        EXPECT_EQ(r.out, "");
}

// Status 2 stands for a refused command line, 1 for a file, title, font or printer that fails the
// run. A page range outside the run counts as 2: "4-5" fails since the sheet has four pages. A3 is
// refused alone but passes when b5 follows, so only the last value of a repeated option is judged.
// "\xff" is split from "Disk" because D is a hexadecimal digit and would join the escape. The
// lambda at the end makes the case name part of the test name, so names must be unique and free of
// blanks and signs.
INSTANTIATE_TEST_SUITE_P(
    Options, PrintToolStatus,
    ::testing::Values(
        UsageCase{"Written", {"--profile", "@P", "--output", "@D/out.pdf"}, 0, ""},
        UsageCase{"ShortOutput", {"--profile", "@P", "-o", "@D/out.pdf"}, 0, ""},
        UsageCase{
            "ValuesAfterEquals", {"--profile=@P", "--pages=2-3", "--output=@D/out.pdf"}, 0, ""},
        UsageCase{"ShortValueJoined", {"--profile", "@P", "-o@D/out.pdf"}, 0, ""},
        UsageCase{"ShortTitle", {"--profile", "@P", "-t", "Disk", "-o", "@D/out.pdf"}, 0, ""},
        UsageCase{"LastOfARepeatedOptionCounts",
                  {"--profile", "@P", "--paper", "A3", "--paper", "b5", "-o", "@D/o.pdf"},
                  0,
                  ""},
        UsageCase{"DoubleDashEndsTheOptions", {"--profile", "@P", "-o", "@D/out.pdf", "--"}, 0, ""},
        UsageCase{"OptionAfterDoubleDash",
                  {"--profile", "@P", "-o", "@D/out.pdf", "--", "--view"},
                  2,
                  "unexpected argument '--view'"},
        UsageCase{"StrayArgument",
                  {"--profile", "@P", "-o", "@D/out.pdf", "extra"},
                  2,
                  "unexpected argument 'extra'"},
        UsageCase{"PdfToStandardOutput", {"--profile", "@P", "-o", "-"}, 0, "", "%PDF-"},
        UsageCase{"ViewToStandardOutput", {"--profile", "@P", "--view", "-o", "-"}, 0, "", "%PDF-"},
        UsageCase{"ProfileFromAPipe", {"--profile", "-", "-o", "@D/out.pdf"}, 0, "", "", "", "@P"},
        UsageCase{
            "ProfileAndPdfThroughPipes", {"--profile", "-", "-o", "-"}, 0, "", "%PDF-", "", "@P"},
        UsageCase{"DevStdinPipeIsNoRegularFile",
                  {"--profile", "/dev/stdin", "-o", "@D/out.pdf"},
                  1,
                  "/dev/stdin: not a regular file",
                  "",
                  "",
                  "@P"},
        UsageCase{"ProfileIsADevice",
                  {"--profile", "/dev/null", "-o", "@D/out.pdf"},
                  1,
                  "/dev/null: not a regular file"},
        UsageCase{"ProfileIsAFifo",
                  {"--profile", "@D/fifo", "-o", "@D/out.pdf"},
                  1,
                  "fifo: not a regular file"},
        UsageCase{"HelpShort", {"-h"}, 0, "", "Usage: zadavivi-print"},
        UsageCase{
            "HelpBeatsOtherOptions", {"--pages", "0", "--help"}, 0, "", "Usage: zadavivi-print"},
        UsageCase{"HelpInJapanese",
                  {"--help"},
                  0,
                  "",
                  "使い方: zadavivi-print [オプション]",
                  "LC_ALL=ja_JP.UTF-8"},
        UsageCase{"HelpInEnglishUnderAnotherLocale",
                  {"--help"},
                  0,
                  "",
                  "Usage: zadavivi-print",
                  "LC_ALL=fr_FR.UTF-8"},
        UsageCase{"VersionShort", {"-V"}, 0, "", "zadavivi-print " ZADAVIVI_VERSION "\n"},
        UsageCase{"FlagsRunTogether", {"-hV"}, 0, "", "Usage: zadavivi-print"},
        UsageCase{"UnknownOption",
                  {"--profile", "@P", "--colour", "--output", "@D/out.pdf"},
                  2,
                  "unknown option '--colour' (see --help)"},
        UsageCase{"UnknownShortOption",
                  {"--profile", "@P", "-x", "--output", "@D/out.pdf"},
                  2,
                  "unknown option '-x' (see --help)"},
        UsageCase{"UnknownLongOptionOfOneLetter",
                  {"--profile", "@P", "--x", "-o", "@D/out.pdf"},
                  2,
                  "unknown option '--x' (see --help)"},
        UsageCase{"FlagGivenAValue",
                  {"--profile", "@P", "--view=yes", "--output", "@D/out.pdf"},
                  2,
                  "--view takes no value"},
        UsageCase{"NoDestination", {"--profile", "@P"}, 2, "give --output FILE or --printer NAME"},
        UsageCase{"BothDestinations",
                  {"--profile", "@P", "--output", "@D/o.pdf", "--printer", "x"},
                  2,
                  "not both"},
        UsageCase{
            "BothDestinationsShort", {"--profile", "@P", "-o", "-", "-p", "x"}, 2, "not both"},
        UsageCase{"UnknownExtension",
                  {"--profile", "@P", "--output", "@D/out.txt"},
                  2,
                  "cannot tell the format"},
        UsageCase{"PagesReversed",
                  {"--profile", "@P", "--pages", "3-2", "--output", "@D/o.pdf"},
                  2,
                  "bad page range '3-2'"},
        UsageCase{"PagesZero",
                  {"--profile", "@P", "--pages", "0", "--output", "@D/o.pdf"},
                  2,
                  "bad page range '0'"},
        UsageCase{"PagesNotANumber",
                  {"--profile", "@P", "--pages", "2-x", "--output", "@D/o.pdf"},
                  2,
                  "bad page range"},
        UsageCase{"PagesBeyondTheRun",
                  {"--profile", "@P", "--pages", "4-5", "--output", "@D/o.pdf"},
                  2,
                  "outside the run"},
        UsageCase{"PagesMissingValue",
                  {"--profile", "@P", "--output", "@D/o.pdf", "--pages"},
                  2,
                  "--pages needs"},
        UsageCase{"ShortOutputMissingValue", {"--profile", "@P", "-o"}, 2, "--output needs a file"},
        UsageCase{
            "EmptyProfileName", {"--profile", "", "-o", "@D/o.pdf"}, 2, "--profile needs a file"},
        UsageCase{"GuidesWithoutView",
                  {"--profile", "@P", "--guides", "--output", "@D/o.pdf"},
                  2,
                  "--guides goes with --view"},
        UsageCase{"BadPaper",
                  {"--profile", "@P", "--paper", "A3", "--output", "@D/o.pdf"},
                  2,
                  "unknown paper 'A3'"},
        UsageCase{"BadDpi",
                  {"--profile", "@P", "--dpi", "0", "--output", "@D/o.png"},
                  2,
                  "bad resolution"},
        UsageCase{"TitleOutsideCodePage",
                  {"--profile", "@P", "--title", "😀", "--output", "@D/o.pdf"},
                  2,
                  "code page 932"},
        UsageCase{"EmptyTitle",
                  {"--profile", "@P", "-t", "", "-o", "@D/o.pdf"},
                  2,
                  "--title needs a name"},
        UsageCase{"TitleNotUtf8",
                  {"--profile", "@P", "-t",
                   "\xff"
                   "Disk",
                   "-o", "@D/o.pdf"},
                  2,
                  "the title '\\xFFDisk' is not valid UTF-8"},
        UsageCase{"TitleOverlongUtf8",
                  {"--profile", "@P", "-t", "\xc0\xaf", "-o", "@D/o.pdf"},
                  2,
                  "not valid UTF-8"},
        UsageCase{"TitleCodePage932Bytes",
                  {"--profile", "@P", "-t", "\x97\x5c\x94\xf5", "-o", "@D/o.pdf"},
                  2,
                  "not valid UTF-8"},
        UsageCase{"MisspeltTitle",
                  {"--profile", "@P", "-t", "Dsk", "-o", "@D/o.pdf"},
                  1,
                  "the profile has no title 'Dsk'; its titles are 'Default', 'Disk'"},
        UsageCase{"MissingProfile",
                  {"--profile", "@D/none.ini", "--output", "@D/o.pdf"},
                  1,
                  "cannot read the profile"},
        // An endless stream is read only up to the limit of a profile file, then refused.
        UsageCase{"EndlessProfileFromStandardInput",
                  {"--profile", "-", "-o", "@D/o.pdf"},
                  1,
                  "cannot read the profile from standard input: more than 268435456 bytes",
                  "",
                  "",
                  "/dev/zero"},
        UsageCase{"ProfileIsADirectory",
                  {"--profile", "@D", "--output", "@D/o.pdf"},
                  1,
                  "not a regular file"},
        UsageCase{"NoFontAtAll",
                  {"--profile", "@P", "-o", "@D/o.pdf"},
                  1,
                  "no font with Japanese glyphs is installed (missing: IPAGothic, IPAPGothic, "
                  "IPAMincho, IPAPMincho): "
                  "install them with 'apt install fonts-ipafont-gothic fonts-ipafont-mincho'",
                  "",
                  "FONTCONFIG_FILE=@D/no-fonts.conf"},
        UsageCase{"DefaultPrinterWithoutPrintSystem",
                  {"--profile", "@P", "-p", "default"},
                  1,
                  "the print system is not running",
                  "",
                  "CUPS_SERVER=@D/no-cups.sock"},
        UsageCase{"NamedPrinterWithoutPrintSystem",
                  {"--profile", "@P", "-p", "office"},
                  1,
                  "printer office is not available: the print system is not running",
                  "",
                  "CUPS_SERVER=@D/no-cups.sock"},
        UsageCase{"OutputCannotBeWritten",
                  {"--profile", "@P", "--output", "@D/no/such/dir/o.pdf"},
                  1,
                  "o.pdf: No such file or directory"},
        UsageCase{"SvgCannotBeWritten",
                  {"--profile", "@P", "--output", "@D/no/dir/o.svg"},
                  1,
                  "No such file or directory"},
        UsageCase{"PngCannotBeWritten",
                  {"--profile", "@P", "--pages", "1", "--output", "@D/no/dir/o.png"},
                  1,
                  "No such file or directory"},
        UsageCase{"UnknownPrinter",
                  {"--profile", "@P", "--printer", "no-such-printer-here"},
                  1,
                  "printer no-such-printer-here"},
        UsageCase{
            "CalibrationPageWritten", {"--calibration-page", "--output", "@D/page.pdf"}, 0, ""},
        UsageCase{"CalibrationPageReadsNoProfile",
                  {"--profile", "@D/none.ini", "--calibration-page", "-o", "-"},
                  0,
                  "",
                  "%PDF"},
        UsageCase{"CalibrationPageWithView",
                  {"--calibration-page", "--view", "--output", "@D/o.pdf"},
                  2,
                  "--calibration-page prints the calibration page alone"},
        UsageCase{"CalibrationPageWithTitle",
                  {"--calibration-page", "--title", "Disk", "--output", "@D/o.pdf"},
                  2,
                  "--calibration-page prints the calibration page alone"},
        UsageCase{"CalibrationPageTakesNoValue",
                  {"--calibration-page=yes", "--output", "@D/o.pdf"},
                  2,
                  "--calibration-page takes no value"},
        UsageCase{"CalibrationNeedsAName",
                  {"--profile", "@P", "--output", "@D/o.pdf", "--calibration"},
                  2,
                  "--calibration needs a printer name"},
        UsageCase{"CalibrationWithPrinter",
                  {"--profile", "@P", "--calibration", "x", "--printer", "x"},
                  2,
                  "--calibration goes with --output"},
        UsageCase{"CalibrationOfThePage",
                  {"--calibration-page", "--calibration", "x", "--output", "@D/o.pdf"},
                  2,
                  "the page is never corrected"},
        UsageCase{"CalibrationNotStored",
                  {"--profile", "@P", "--calibration", "nobody", "--output", "@D/o.pdf"},
                  1,
                  "the profile holds no calibration of printer 'nobody'"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

// Covers the long spellings; the table has the short ones. The version is compared as a whole
// here, while the table only checks how the output starts, so this is where extra output after the
// version line would be noticed.
TEST_F(PrintTool, HelpAndVersionGoToStandardOutput) {
    const ToolResult help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--pages FROM[-TO]"), std::string::npos);
    const ToolResult version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "zadavivi-print " ZADAVIVI_VERSION "\n");
}

// A file drawn through a printer's correction, for checking it: each cut line moves by exactly
// the stored offset and scale of its axis (a file's origin is the paper's corner), for a line of
// the one-scale form and one of two scales; the profile stays as it is.
TEST_F(PrintTool, CalibrationOfAPrinterAppliedToAFile) {
    // The stored text holds the offsets in millimetres and the scales in percent, and the four
    // doubles are what it must come to. With three numbers the one scale serves both axes, so
    // 104.00 gives 1.04 twice; with four, the last is the vertical scale.
    const struct {
        const char* printer;
        const char* stored;
        double ox, oy, sx, sy;
    } calibrations[] = {{"label-printer", "-1.27 2.54 104.00", -1.27, 2.54, 1.04, 1.04},
                        {"office", "-1.27 2.54 104.00 97.00", -1.27, 2.54, 1.04, 0.97}};
    {
        // Appending in binary mode leaves the existing bytes alone and writes the CR LF line ends
        // as given. The inner block closes the stream, so the section is on disk before the
        // profile is read back and the tool is started.
        std::ofstream profile(m_profile, std::ios::binary | std::ios::app);
        profile << "[PrinterCalibration]\r\n";
        for (const auto& c : calibrations)
            profile << c.printer << "=" << c.stored << "\r\n";
    }
    // Taken after the calibrations were added, so that the comparison at the end sees only changes
    // made by the tool's runs.
    const std::string before = ReadFile(m_profile);
    const std::string plainPdf = m_dir + "/plain.pdf", correctedPdf = m_dir + "/corrected.pdf";
    ASSERT_EQ(Run({"--profile", m_profile, "--pages", "1", "--output", plainPdf}).status, 0);
    // The uncorrected page is the measure for both calibrations. Positions are in pixels at 200
    // dpi, so the corrected pages have to be read at the same resolution.
    const PageLines plain = LinesOfFirstPage(plainPdf, 200, m_dir);
    // Two columns and three rows of separate labels have two edges each, which gives 4 vertical
    // and 6 horizontal cut lines. If lines were missed here, the comparison below would prove less
    // than it seems to.
    ASSERT_EQ(plain.x.size(), 4u);
    ASSERT_EQ(plain.y.size(), 6u);
    for (const auto& c : calibrations) {
        // Names the stored text in a failure message, since both rounds run the same checks on the
        // same output file.
        SCOPED_TRACE(c.stored);
        ASSERT_EQ(Run({"--profile", m_profile, "--pages", "1", "--calibration", c.printer,
                       "--output", correctedPdf})
                      .status,
                  0);
        const PageLines corrected = LinesOfFirstPage(correctedPdf, 200, m_dir);
        // The loops below use one index for both pages, so equal counts are needed before
        // corrected.x[i] and corrected.y[i] may be read.
        ASSERT_EQ(corrected.x.size(), plain.x.size());
        ASSERT_EQ(corrected.y.size(), plain.y.size());
        // The offset is turned from millimetres into pixels and added after scaling. -1.27 mm is
        // -10 pixels at 200 dpi, so a line at 100 must come out at -10 + 1.04 * 100 = 94. The
        // tolerance of one pixel is 0.127 mm.
        for (std::size_t i = 0; i < plain.x.size(); ++i)
            EXPECT_NEAR(corrected.x[i], c.ox / 25.4 * 200 + c.sx * plain.x[i], 1.0) << plain.x[i];
        // For "office" a line at 100 goes to 20 + 0.97 * 100 = 117. A tool that used the
        // horizontal scale here would give 124 and fail.
        for (std::size_t i = 0; i < plain.y.size(); ++i)
            EXPECT_NEAR(corrected.y[i], c.oy / 25.4 * 200 + c.sy * plain.y[i], 1.0) << plain.y[i];
        // The correction must not turn the page into an image: pdftotext still has to find the six
        // numbers of page 1.
        EXPECT_EQ(SerialsInText(PdfText(correctedPdf)), Range(1, 6)) << "the text stays text";
    }
    EXPECT_EQ(ReadFile(m_profile), before);
}

// The calibration page in a file: its crosshairs at 20 and 170 mm from the left edge and 20 and
// 220 mm from the top (at 254 dpi, ten pixels to the millimetre), its instructions as text.
TEST_F(PrintTool, CalibrationPageHasItsCrosshairsWhereTheReadingsExpectThem) {
    const std::string pdf = m_dir + "/page.pdf";
    ASSERT_EQ(Run({"--calibration-page", "--paper", "B5", "--output", pdf}).status, 0);
    EXPECT_NE(PdfText(pdf).find("位置補正ページ"), std::string::npos);
    const PageRaster page = RasterOfFirstPage(pdf, 254, m_dir);
    // The right crosshairs have their centres at x = 1700, so a narrower raster could not hold
    // them and the counts below would say nothing about their position.
    ASSERT_GT(page.width, 1700);
    for (const auto& [cx, cy] :
         std::vector<std::pair<int, int>>{{200, 200}, {1700, 200}, {200, 2200}, {1700, 2200}}) {
        // Counts the dark pixels along the horizontal and the vertical arm. The steps from -35 to
        // 35 cover 3.5 mm to either side of the centre.
        int across = 0, down = 0;
        for (int d = -35; d <= 35; ++d) {
            // The neighbouring rows count as well, so an arm may lie one pixel off through
            // rounding. The result is a bool, so a step adds at most 1 however many of the three
            // pixels are dark.
            across +=
                page.Dark(cx + d, cy) || page.Dark(cx + d, cy - 1) || page.Dark(cx + d, cy + 1);
            down += page.Dark(cx, cy + d) || page.Dark(cx - 1, cy + d) || page.Dark(cx + 1, cy + d);
        }
        // 71 is the full number of steps from -35 to 35, so a single gap fails. Both arms being
        // unbroken through the expected centre is what fixes the crosshair's position.
        EXPECT_EQ(across, 71) << cx << "," << cy;
        EXPECT_EQ(down, 71) << cx << "," << cy;
    }
}

// Six numbers fill a page, so 20 numbers need four pages and the last one has only 19 and 20, its
// other four labels staying without a number.
TEST_F(PrintTool, PdfHoldsEveryPageWithItsSerialNumbers) {
    const std::string pdf = m_dir + "/run.pdf";
    ASSERT_EQ(Run({"--profile", m_profile, "--output", pdf}).status, 0);
    // A hard stop, because pdftotext on a page that is not there would only give empty lists and
    // hide the real cause.
    ASSERT_EQ(PdfPages(pdf), 4);
    EXPECT_EQ(SerialsInText(PdfText(pdf, 1)), Range(1, 6));
    EXPECT_EQ(SerialsInText(PdfText(pdf, 2)), Range(7, 12));
    EXPECT_EQ(SerialsInText(PdfText(pdf, 3)), Range(13, 18));
    EXPECT_EQ(SerialsInText(PdfText(pdf, 4)), (std::vector<int>{19, 20}));
    // A Japanese text of the design must be found by pdftotext too, so it has to be stored as
    // readable text and not only look right.
    EXPECT_NE(PdfText(pdf, 1).find("見出し"), std::string::npos);
}

// The pages of the PDF count from 1 again while the serial numbers keep their place in the run:
// page 1 of the file is page 3 of the run and starts at 13, the number after two full pages of
// six.
TEST_F(PrintTool, PageRangeOfTheRun) {
    const std::string pdf = m_dir + "/range.pdf";
    ASSERT_EQ(Run({"--profile", m_profile, "--pages", "3-4", "--output", pdf}).status, 0);
    ASSERT_EQ(PdfPages(pdf), 2);
    EXPECT_EQ(SerialsInText(PdfText(pdf, 1)), Range(13, 18));
    EXPECT_EQ(SerialsInText(PdfText(pdf, 2)), (std::vector<int>{19, 20}));
}

// The number in the name is the page's place in the run, not its place in the chosen range: pages
// 2-3 give p-2 and p-3. The plain name must not appear beside them.
TEST_F(PrintTool, PagesOfSvgAndPngGetTheirNumberBeforeTheExtension) {
    ASSERT_EQ(Run({"--profile", m_profile, "--pages", "2-3", "--output", m_dir + "/p.svg"}).status,
              0);
    EXPECT_TRUE(std::filesystem::exists(m_dir + "/p-2.svg"));
    EXPECT_TRUE(std::filesystem::exists(m_dir + "/p-3.svg"));
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/p.svg"));
    // The page is A4 at 300 dots per inch, its texts drawn as glyph outlines.
    const std::string svg = ReadFile(m_dir + "/p-2.svg");
    EXPECT_NE(svg.find("viewBox=\"0 0 2481 3507\""), std::string::npos) << svg.substr(0, 300);
    EXPECT_NE(svg.find("<path"), std::string::npos);

    // Page 4 is chosen on purpose: a tool that numbered single pages too would write one-4.png,
    // and identify would then find no one.png. The paper is 8.5 by 11 inches, which gives the
    // expected size at 50 dpi.
    ASSERT_EQ(Run({"--profile", m_profile, "--pages", "4", "--dpi", "50", "--paper", "Letter",
                   "--output", m_dir + "/one.png"})
                  .status,
              0);
    // A single page keeps the name as given; Letter at 50 dpi is 425 x 550 pixels.
    const ToolResult id =
        RunCommand("identify -format '%w %h' " + Quote(m_dir + "/one.png"), m_dir + "/id.err");
    EXPECT_EQ(id.out, "425 550");
}

TEST_F(PrintTool, TitleIsDrawnAsIfCurrentAndTheProfileStaysAsItWas) {
    TitleKeys other = SerialSheet();
    WriteProfile(m_profile, SerialSheet(), "Disk", "Disk");
    // A second title with its own serial text, after the first.
    std::string text =
        ReadFile(m_profile) +
        Sjis("[予備]\r\nシリアル=Spare%i\r\nMaxPage=1\r\nInitial=40\r\nMax=99\r\n").bytes();
    // The old content was read into the string before this line, as opening with trunc empties the
    // file. The temporary stream is closed at the end of the statement, so the next read sees the
    // whole text.
    std::ofstream(m_profile, std::ios::binary | std::ios::trunc) << text;
    const std::string before = ReadFile(m_profile);
    const std::string pdf = m_dir + "/t.pdf";
    // The name is given as UTF-8, the only form the tool accepts for a title, while the section
    // name was written through Sjis. The title is found only if both are brought to one encoding.
    ASSERT_EQ(Run({"--profile", m_profile, "--title", "予備", "--output", pdf}).status, 0);
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::string page = PdfText(pdf);
    // Initial is 40 and one page has six labels, so the first and the last number are 40 and 45.
    EXPECT_NE(page.find("Spare40"), std::string::npos) << page;
    EXPECT_NE(page.find("Spare45"), std::string::npos) << page;
    // "No." is the text of the first title's labels; finding it would mean that the wrong title,
    // or a mixture of both, was drawn.
    EXPECT_EQ(page.find("No."), std::string::npos) << page;
    EXPECT_EQ(ReadFile(m_profile), before);
}

// The view is one sheet as on the screen and not the run, so it has one page where printing the
// same profile gives four.
TEST_F(PrintTool, ViewDrawsTheScreensSheetAndGuides) {
    const std::string pdf = m_dir + "/v.pdf";
    ASSERT_EQ(Run({"--profile", m_profile, "--view", "--output", pdf}).status, 0);
    EXPECT_EQ(PdfPages(pdf), 1);
    // The screen numbers from "Initial" up to "Max" (20): the sheet's six labels show 1 to 6.
    EXPECT_EQ(SerialsInText(PdfText(pdf)), Range(1, 6));

    const std::string guides = m_dir + "/g.pdf";
    ASSERT_EQ(Run({"--profile", m_profile, "--view", "--guides", "--output", guides}).status, 0);
    EXPECT_EQ(SerialsInText(PdfText(guides)), (std::vector<int>{1}))
        << "one label while the item dialog is open";
}

// An empty run is a failure with status 1 and not an empty PDF. The file must not exist
// afterwards, so the tool has to notice this before it creates the output.
TEST_F(PrintTool, TitleWithoutPagesFails) {
    TitleKeys keys = SerialSheet();
    keys["MaxPage"] = "0";
    WriteProfile(m_profile, keys);
    const ToolResult r = Run({"--profile", m_profile, "--output", m_dir + "/none.pdf"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("has no pages to print (MaxPage 0)"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/none.pdf"));
}

TEST_F(PrintTool, StandardInputAndOutputCarryTheRun) {
    // The profile through a pipe, the PDF back through another: pages 2 to 3 of the title.
    const ToolResult r = RunCommand("cat " + Quote(m_profile) + " | " + Quote(ToolPath()) +
                                        " --profile - --pages 2-3 -o -",
                                    m_err);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string pdf = m_dir + "/piped.pdf";
    // pdfinfo and pdftotext are given a path here, so the captured bytes go to disk first.
    // RunCommand appends by length, so zero bytes inside the PDF survive, and binary mode keeps
    // the line ends as they are.
    std::ofstream(pdf, std::ios::binary) << r.out;
    ASSERT_EQ(PdfPages(pdf), 2);
    EXPECT_EQ(SerialsInText(PdfText(pdf, 1)), Range(7, 12));
    EXPECT_EQ(SerialsInText(PdfText(pdf, 2)), Range(13, 18));
    // Nothing of the run stays behind in the temporary directory.
    const ToolResult left =
        RunCommand("TMPDIR=" + Quote(m_dir) + " sh -c " +
                       Quote("cat " + Quote(m_profile) + " | " + Quote(ToolPath()) +
                             " --profile - -o - >/dev/null; ls " + Quote(m_dir)),
                   m_err);
    // The PDF went to /dev/null, so this output is only the listing. ls prints the entries without
    // the directory's own path, so a match can come only from a file left behind. TMPDIR was set
    // for the inner shell and is inherited by the tool.
    EXPECT_EQ(left.out.find("zadavivi-print-"), std::string::npos) << left.out;
}

TEST_F(PrintTool, DefaultSheetWhenThereIsNoProfileYet) {
    // As on the program's first start: one page of the default title, and no file made.
    const std::string config = m_dir + "/fresh-config";
    // Without --profile the tool looks in the configuration directory, here one that does not
    // exist. The profile from SetUp lies elsewhere and must play no part.
    const ToolResult r = RunCommand("XDG_CONFIG_HOME=" + Quote(config) + " " + Quote(ToolPath()) +
                                        " -o " + Quote(m_dir + "/first.pdf"),
                                    m_err);
    ASSERT_EQ(r.status, 0) << r.err;
    // Compared without the filter for warnings: the default sheet must not even cause one from the
    // check before printing.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(PdfPages(m_dir + "/first.pdf"), 1);
    // The directory itself must still be missing, which is stricter than looking for the profile
    // alone.
    EXPECT_FALSE(std::filesystem::exists(config));
}

// A title may stand in the Titles list without a section of its own. It then prints as a new title
// would: one page and no serial numbers.
TEST_F(PrintTool, TitleOfTheListWithoutASectionPrintsItsDefaults) {
    WriteProfile(m_profile, SerialSheet());
    std::ofstream(m_profile, std::ios::binary | std::ios::app)
        << Sjis("[CurSetting]\r\nTitles=Disk|新規|\r\n").bytes();
    const ToolResult r = Run({"--profile", m_profile, "-t", "新規", "-o", m_dir + "/new.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Also shows that the PDF can be read, without which the empty list of numbers expected next
    // would prove nothing.
    EXPECT_EQ(PdfPages(m_dir + "/new.pdf"), 1);
    EXPECT_EQ(SerialsInText(PdfText(m_dir + "/new.pdf")), std::vector<int>{});
    // A name in neither the list nor a section is refused with the names there are.
    const ToolResult wrong = Run({"--profile", m_profile, "-t", "新", "-o", m_dir + "/none.pdf"});
    // The name asked for is the beginning of a title in the list, so this also shows that a
    // partial match is not accepted.
    EXPECT_EQ(wrong.status, 1);
    // The line end is part of the search, so the list of titles must stop after these two names.
    EXPECT_NE(wrong.err.find("no title '新'; its titles are 'Disk', '新規'\n"), std::string::npos)
        << wrong.err;
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/none.pdf"));
}

// The file is looked for as ZADAVIVI.INI directly under XDG_CONFIG_HOME. Asking for page 2 tells
// this profile from the default sheet, which has a single page and could not give the numbers 7 to
// 12.
TEST_F(PrintTool, DefaultProfileIsTheProgramsOwn) {
    const std::string config = m_dir + "/config";
    std::filesystem::create_directories(config);
    WriteProfile(config + "/ZADAVIVI.INI", SerialSheet());
    const ToolResult r = RunCommand("XDG_CONFIG_HOME=" + Quote(config) + " " + Quote(ToolPath()) +
                                        " --pages 2 --output " + Quote(m_dir + "/d.pdf"),
                                    m_err);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(SerialsInText(PdfText(m_dir + "/d.pdf")), Range(7, 12));
}

} // namespace

namespace {
// Progress goes to standard error only when it is a terminal (here a pseudo-terminal from
// script(1)); the run above with a plain pipe showed that it stays silent otherwise.
TEST_F(PrintTool, ProgressOnATerminal) {
    // "command -v" prints where the program is, or nothing when there is none, so empty output
    // means that script is missing.
    if (RunCommand("command -v script", m_dir + "/which.err").out.empty())
        GTEST_SKIP() << "script(1) is not installed";
    const std::string line = Quote(ToolPath()) + " --profile " + Quote(m_profile) + " --output " +
                             Quote(m_dir + "/tty.pdf");
    // Standard output goes to /dev/null inside the terminal, so only standard error is still
    // connected to it. script copies what the terminal shows to its own output, which is why the
    // progress is looked for in r.out and not in r.err. Its option e passes on the tool's exit
    // status, and the last /dev/null takes the place of the log file.
    const ToolResult r =
        RunCommand("script -qec " + Quote(line + " >/dev/null") + " /dev/null", m_err);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("zadavivi-print: page 4 (4 of 4)"), std::string::npos) << r.out;
}
// No $HOME and a user without a password entry: the batch printer does not guess a profile.
TEST_F(PrintTool, WithoutAHomeItRefusesToGuessTheProfile) {
    // Only root may change to another user id, so for other users the test is skipped and not
    // failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to become a uid without a password entry";
    const std::string pdf = m_dir + "/o.pdf";
    // The other user must be able to write into the directory. Otherwise the missing PDF checked
    // at the end could be due to permissions and not to the refusal.
    ASSERT_EQ(::chmod(m_dir.c_str(), 0777), 0);
    // XDG_CONFIG_HOME is removed as well as HOME, since it would be enough to name a place for the
    // profile.
    const ToolResult r =
        RunCommand("env -u HOME -u XDG_CONFIG_HOME setpriv --reuid=54321 --regid=54321 "
                   "--clear-groups " +
                       Quote(ToolPath()) + " --output " + Quote(pdf),
                   m_err);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("HOME is not set and the user has no password entry"), std::string::npos)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(::access(pdf.c_str(), F_OK), 0);
}

// Another user's link as the profile in a shared folder (sticky, writable by all): not followed,
// so nothing is printed from the file it points at.
// A profile file beyond the limit (sparse, so it costs no disk) is refused with its size and
// never read: the run neither aborts nor fills the memory.
TEST_F(PrintTool, AProfileBeyondTheSizeLimitIsRefusedWithItsSize) {
    // The first size is 268435457, one byte over the limit, and tests the boundary. The second is
    // 4294967296, which is 0 when cut to 32 bits, so a size held in too small a type would look
    // like an empty file and pass.
    for (const long long size : {(256LL << 20) + 1, 4LL << 30}) {
        const std::string huge = m_dir + "/huge.ini";
        // Opening the stream empties the file left by the round before; truncate then extends the
        // few bytes with a hole up to the wanted size.
        std::ofstream(huge) << "[Option]\r\n";
        ASSERT_EQ(::truncate(huge.c_str(), size), 0);
        const std::string pdf = m_dir + "/o.pdf";
        const ToolResult r = Run({"--profile", huge, "--output", pdf});
        EXPECT_EQ(r.status, 1) << r.err;
        // The message must hold the size in full digits, which also shows that the large value was
        // carried through without being cut.
        EXPECT_NE(r.err.find("cannot read the profile " + huge + ": the file holds " +
                             std::to_string(size) + " bytes, more than the limit of 268435456"),
                  std::string::npos)
            << r.err;
        EXPECT_NE(::access(pdf.c_str(), F_OK), 0);
    }
}

TEST_F(PrintTool, AnotherUsersLinkInASharedFolderIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the link to another user";
    const std::string shared = m_dir + "/shared";
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    // Set by chmod because the mode given to mkdir is reduced by the umask, which could remove the
    // write permission for others that the case depends on.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string link = shared + "/ZADAVIVI.INI";
    ASSERT_EQ(::symlink(m_profile.c_str(), link.c_str()), 0);
    // lchown changes the owner of the link itself; chown would follow it and change the profile.
    // The profile keeps its owner, so the owner of the link is the only thing that can lead to the
    // refusal.
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    const std::string pdf = m_dir + "/o.pdf";
    const ToolResult r = Run({"--profile", link, "--output", pdf});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("a link of another user in a shared folder"), std::string::npos) << r.err;
    // This has to be checked before the last run, which writes a PDF of the same name.
    EXPECT_NE(::access(pdf.c_str(), F_OK), 0);
    // The same link of the user's own is followed.
    ASSERT_EQ(::lchown(link.c_str(), 0, 0), 0);
    // Folder, link and target are the same as in the refused run and only the link's owner has
    // changed, so success here shows that links in shared folders are not refused in general.
    EXPECT_EQ(Run({"--profile", link, "--output", pdf}).status, 0);
}

} // namespace
