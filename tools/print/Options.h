#pragma once
// The command line of zadavivi-print. Parsing checks everything that does not need the profile:
// a usage error (exit status 2) is found here.

#include <optional>
#include <string>
#include <vector>

struct PrintOptions {
    enum class Format { None, Pdf, Svg, Png };

    std::optional<std::string> profile; // else the program's own profile; "-": standard input
    std::optional<std::string> title;   // UTF-8, as typed
    int fromPage = 0;                   // 0: the run's first page
    int toPage = 0;                     // 0: the title's last page ("MaxPage")
    bool view = false;
    bool guides = false;
    std::string output; // "-": a PDF on standard output
    Format format = Format::None;
    std::optional<std::string> printer;
    std::string paper = "A4";
    bool paperGiven = false; // else a title's catalogue sheet brings its own paper
    int dpi = 300;
    bool calibrationPage = false;           // print the calibration page, not a title
    std::optional<std::string> calibration; // a file drawn through this printer's correction
    std::optional<std::string> data;        // merge this data file (else the title's own)
    int firstLabel = 1;                     // --first: the label the first page starts at
    bool continueNumbering = false; // --continue: write "Initial" back after a run that printed
    bool strict = false;            // --strict: a preflight warning stops the run before output
    bool listSheets = false;        // list the catalogue's sheets instead of printing
    std::vector<std::string> sheetWords; // with listSheets: the words every listed sheet holds
    std::optional<std::string> sheet;    // "BRAND PART": print with this sheet, profile unchanged
    bool help = false;
    bool version = false;

    bool ProfileFromStandardInput() const { return profile && *profile == "-"; }
    bool OutputToStandardOutput() const { return output == "-"; }
};

struct ParsedOptions {
    std::optional<PrintOptions> options; // set when the command line is sound
    std::string error;                   // one line, without the program's name
};

// The usual conventions: "--name VALUE" or "--name=VALUE", short forms "-o FILE" or "-oFILE"
// and flags run together ("-hV"), "--" ends the options. Every argument is taken as bytes: file
// names need not be UTF-8.
ParsedOptions ParseOptions(int argc, const char* const* argv);

// The --help text.
const char* UsageText();
