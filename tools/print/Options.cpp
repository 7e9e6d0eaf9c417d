/*
 * Turns the argument vector into a filled PrintOptions or one line of error text. Qt's parser
 * splits the arguments by the kOptions table; ParseOptions then converts and range-checks the
 * values one after another and finally refuses combinations that do not go together, so the first
 * problem met is the one reported. When Qt itself refuses the arguments, ExplainParseError works
 * out the cause from the raw arguments and the same table. Text enters Qt through ArgToQString and
 * leaves through QStringToArg, so file names that are not UTF-8 keep their bytes. No state is kept
 * between calls.
 */
#include "tools/print/Options.h"

#include "tools/print/ArgText.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <array>
#include <string_view>

namespace {
// A whole decimal number from 1 to max; nothing else.
std::optional<int> ParsePositive(std::string_view text, int max) {
    // Nine digits give at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow. Leading zeros count towards the nine: "007" gives 7, but ten digits are refused
    // whatever their value.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        // Signs and spaces fail here too, so "+5", "-5" and " 5" are not numbers.
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // "0" and "000" get this far and are refused, which leaves 0 free to mean "not given" in
    // PrintOptions.
    if (value < 1 || value > max)
        return std::nullopt;
    return value;
}

// Changes ASCII letters only and does not depend on the locale; the bytes of a multi-byte
// character pass through untouched.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Only the last extension counts, in either letter case: "a.b.PDF" is a PDF. None tells the caller
// to refuse the name.
PrintOptions::Format FormatOf(const std::string& path) {
    if (path == "-")
        return PrintOptions::Format::Pdf;
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: in "out.v2/labels" the dot is at 3 and
    // the slash at 6, so the file has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return PrintOptions::Format::None;
    // A name ending in a dot gives an empty extension, which matches nothing below and ends as
    // None.
    const std::string ext = Lower(path.substr(dot + 1));
    if (ext == "pdf")
        return PrintOptions::Format::Pdf;
    if (ext == "svg")
        return PrintOptions::Format::Svg;
    if (ext == "png")
        return PrintOptions::Format::Png;
    return PrintOptions::Format::None;
}

// The largest page number a title can have: "MaxPage" is a 16-bit signed number.
constexpr int kMaxPageNumber = 32767;

// Every option: its short form (or none), its long name, and for an option with a value what
// is said when the value is missing or empty.
struct OptionRow {
    // Must not be null: MakeOption reads its first character and FindOption compares it as a
    // string.
    const char* shortName; // "" when there is none
    const char* name;
    // Decides more than a message: a non-null text is also what makes MakeOption declare the
    // option as taking a value.
    const char* needs; // nullptr for a flag
};
// The size must equal the number of rows. A spare element would hold null names, which FindOption
// would then compare as strings.
constexpr std::array<OptionRow, 19> kOptions{{
    {"h", "help", nullptr},
    {"V", "version", nullptr},
    {"", "profile", "--profile needs a file"},
    {"t", "title", "--title needs a name"},
    {"", "pages", "--pages needs FROM or FROM-TO"},
    {"", "view", nullptr},
    {"", "guides", nullptr},
    {"o", "output", "--output needs a file"},
    {"", "paper", "--paper needs A4, B5 or Letter"},
    {"", "dpi", "--dpi needs a number"},
    {"p", "printer", "--printer needs a printer name (or 'default')"},
    {"", "calibration-page", nullptr},
    {"", "calibration", "--calibration needs a printer name"},
    {"", "data", "--data needs a file"},
    {"", "list-sheets", nullptr},
    {"", "first", "--first needs a label number"},
    {"", "continue", nullptr},
    {"", "strict", nullptr},
    {"", "sheet", "--sheet needs a sheet's name, \"BRAND PART\" (see --list-sheets)"},
}};

// Takes a long name or a single short letter, without dashes. The length test keeps an empty name
// from matching the rows whose short form is "". The pointer leads into the static table, so it
// stays valid.
const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : kOptions)
        if (name == row.name || (name.size() == 1 && name == row.shortName))
            return &row;
    return nullptr;
}

// Qt takes an option to have a value when its value name is not empty, so "value" serves as that
// switch; the word is not shown, since the help text is written by hand.
QCommandLineOption MakeOption(const OptionRow& row) {
    QStringList names;
    if (*row.shortName != '\0')
        names << QString::fromLatin1(row.shortName);
    names << QString::fromLatin1(row.name);
    return row.needs ? QCommandLineOption(names, QString(), QStringLiteral("value"))
                     : QCommandLineOption(names);
}

// The arguments before "--", as typed.
std::vector<std::string> OptionArgs(int argc, const char* const* argv) {
    // Starts after the program's name: for "prog -o x -- y" the result is "-o", "x". What follows
    // "--" is left out so that ExplainParseError does not mistake an operand for an option.
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        if (arg == "--")
            break;
        out.push_back(arg);
    }
    return out;
}

// The parser's complaint in this program's words: the option as it was typed, and what a
// value-taking option needs.
std::string ExplainParseError(const QCommandLineParser& parser,
                              const std::vector<std::string>& args) {
    // The causes are tried in order: an unknown option, a flag with a value, a missing value, and
    // last Qt's own wording.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        // Qt names it without its dashes: "--x" and "-x" are told apart by what was typed.
        const std::string name = QStringToArg(unknown.front());
        // In the compacted mode a single dash introduces single letters, so a longer name must
        // have had two dashes. A one-letter name is looked up in the arguments: "--x" or "--x=3"
        // makes it long, otherwise it is shown as "-x".
        bool typedLong = name.size() > 1;
        for (const std::string& arg : args)
            typedLong = typedLong || arg == "--" + name || arg.rfind("--" + name + "=", 0) == 0;
        const std::string typed = (typedLong ? "--" : "-") + name;
        return "unknown option '" + PrintableArg(typed) + "' (see --help)";
    }
    // A flag given a value ("--view=yes").
    for (const std::string& arg : args) {
        if (arg.rfind("--", 0) != 0 || arg.find('=') == std::string::npos)
            continue;
        // For "--view=yes" the sign is at 6, so the 4 characters from 2 on give "view".
        const std::string name = arg.substr(2, arg.find('=') - 2);
        // A one-letter name is passed over, because FindOption would match it as a short form;
        // "--h=1" is left to the parser's own message.
        if (const OptionRow* row = FindOption(name); row && !row->needs && name.size() > 1)
            return "--" + name + " takes no value";
    }
    // The parser takes the next argument as a value whatever it holds, so only the last
    // option can lack its value: "--pages" or the last letter of "-Vo".
    if (!args.empty()) {
        // "--pages" gives "pages" and "-Vo" gives "o", which FindOption resolves to the output
        // row. A lone "-" leaves the name empty and finds no row.
        const std::string& last = args.back();
        std::string name;
        if (last.rfind("--", 0) == 0)
            name = last.substr(2);
        else if (last.size() > 1 && last[0] == '-')
            name = last.substr(last.size() - 1);
        if (const OptionRow* row = FindOption(name); row && row->needs)
            return row->needs;
    }
    // Qt writes a full sentence; dropping the final stop and lowering the first letter fits it to
    // the other messages, so "Missing value." would become "missing value".
    std::string text = QStringToArg(parser.errorText());
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return PrintableArg(text);
}
} // namespace

// The text contains "%{COLUMN}", so it must be written as plain data and not used as a printf
// format. Options and defaults are spelled out by hand: a change to kOptions or to the defaults in
// PrintOptions (A4, 300) has to be made here as well.
const char* UsageText() {
    return "Usage: zadavivi-print [OPTION]... (-o FILE | -p NAME)\n"
           "Print a title's labels with the same drawing as the program, never writing the "
           "profile.\n"
           "\n"
           "      --profile FILE     read this profile instead of the program's own (\"-\": "
           "standard input)\n"
           "  -t, --title NAME       print this title as if it were current (\"CurTitle\" is not "
           "changed)\n"
           "      --pages FROM[-TO]  the pages of the run (default: 1 to the title's \"MaxPage\")\n"
           "      --view             draw what the main window shows: one sheet, the screen's "
           "serial numbers\n"
           "      --guides           with --view: one label with its guide grid, as while the item "
           "dialog is open\n"
           "  -o, --output FILE      write FILE.pdf (all pages), FILE.svg or FILE.png (one file "
           "per page,\n"
           "                         \"-N\" before the extension when there is more than one "
           "page);\n"
           "                         \"-\": the PDF goes to standard output\n"
           "      --paper SIZE       A4 (default), B5 or Letter, for files\n"
           "      --dpi N            resolution of PNG files (default 300)\n"
           "  -p, --printer NAME     send the run to this CUPS printer as one job (\"default\": "
           "the default one),\n"
           "                         through the printer's calibration when the profile holds one\n"
           "      --calibration-page print the calibration page (never corrected) instead of a "
           "title\n"
           "      --calibration NAME with --output: draw the file as printer NAME prints it: "
           "from the corner\n"
           "                         of its printable area, through its calibration\n"
           "      --data FILE        one label a row of this CSV or TSV file (its first line "
           "names the columns),\n"
           "                         %{COLUMN} in a text showing the row's value (default: the "
           "title's DataFile)\n"
           "      --sheet \"BRAND PART\" print with this catalogue sheet in place of the title's "
           "own\n"
           "                         sheet settings (the profile is not changed)\n"
           "      --first N          start the first page at label N (row by row from the top "
           "left);\n"
           "                         the labels before it stay blank, later pages are full\n"
           "      --continue         after a run that printed, write the title's \"Initial\" back "
           "as the\n"
           "                         number after the last one printed (the one change to the "
           "profile)\n"
           "      --strict           a warning of the check before printing (a text past its "
           "label's edge,\n"
           "                         labels without a number, a sheet off its paper) ends the "
           "run, unwritten\n"
           "      --list-sheets [WORD]...  list the catalogue's label sheets (glabels-data), "
           "those holding\n"
           "                         every WORD (letter case aside): name, then tab-separated "
           "description,\n"
           "                         paper, columns x rows, label size\n"
           "  -h, --help             show this help\n"
           "  -V, --version          show the version\n"
           "\n"
           "Without --profile, the program's own profile is read; when there is none yet, the "
           "default\n"
           "sheet is printed, as the program shows it on its first start.\n"
           "\n"
           "Before printing, what would come out wrong is told on standard error, naming the "
           "item.\n"
           "\n"
           "Exit status: 0 when everything was written or sent, 1 when the profile, the data file, "
           "the fonts,\n"
           "the output or the printer failed (or, with --strict, the check before printing "
           "warned),\n"
           "2 for a usage error or a column that the data file lacks.\n";
}

// Help and version win over the value checks, so "--help --dpi x" shows the help, but an unknown
// option or a stray argument is reported before them. Listing sheets comes next and also skips the
// remaining checks, including the need for an output.
ParsedOptions ParseOptions(int argc, const char* const* argv) {
    // A failure leaves the options unset and carries the text; the successful returns do the
    // reverse, with an empty text.
    auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };

    QStringList args;
    // Qt skips the first entry as the program's name. A fixed one stands in for argv[0], so the
    // result does not depend on how the program was started.
    args << QStringLiteral("zadavivi-print");
    for (int i = 1; i < argc; ++i)
        args << ArgToQString(argv[i] ? argv[i] : "");

    QCommandLineParser parser;
    // "-hV" is read as two flags and "-oFILE" as an output with its value, not as one long name.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    std::vector<QCommandLineOption> options;
    for (const OptionRow& row : kOptions)
        options.push_back(MakeOption(row));
    for (const QCommandLineOption& option : options)
        parser.addOption(option);
    // parse() only reports failure, where process() would print a message and end the program
    // itself.
    if (!parser.parse(args))
        return fail(ExplainParseError(parser, OptionArgs(argc, argv)));
    const bool listSheets = parser.isSet(QStringLiteral("list-sheets"));
    // Positional arguments are accepted only as the search words of --list-sheets.
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty() && !listSheets)
        return fail("unexpected argument '" + PrintableArg(QStringToArg(extra.front())) +
                    "' (see --help)");

    // The last of an option given twice counts.
    auto given = [&](const char* name) { return parser.isSet(QString::fromLatin1(name)); };
    auto value = [&](const char* name) {
        return QStringToArg(parser.value(QString::fromLatin1(name)));
    };
    // The name must be a value-taking row of kOptions: the lookup is not checked for null, and
    // fail() builds a string from the result.
    auto needs = [](const char* name) { return FindOption(name)->needs; };

    PrintOptions o;
    o.help = given("help");
    o.version = given("version");
    if (o.help || o.version)
        return {o, {}};
    if (listSheets) {
        o.listSheets = true;
        for (const QString& word : parser.positionalArguments())
            o.sheetWords.push_back(QStringToArg(word));
        return {o, {}};
    }
    if (given("sheet")) {
        o.sheet = value("sheet");
        // Qt reports a value that is absent but accepts one that is empty, as in "--sheet=", so
        // each string value is tested again here and below.
        if (o.sheet->empty())
            return fail(needs("sheet"));
        // Only the sheet and the title must be UTF-8; file and printer names are kept as raw
        // bytes.
        if (!IsWellFormedUtf8(*o.sheet))
            return fail("the sheet '" + PrintableArg(*o.sheet) + "' is not valid UTF-8");
    }
    o.view = given("view");
    o.guides = given("guides");
    if (given("profile")) {
        o.profile = value("profile");
        if (o.profile->empty())
            return fail(needs("profile"));
    }
    if (given("title")) {
        o.title = value("title");
        if (o.title->empty())
            return fail(needs("title"));
        if (!IsWellFormedUtf8(*o.title))
            return fail("the title '" + PrintableArg(*o.title) + "' is not valid UTF-8");
    }
    const bool pagesGiven = given("pages");
    if (pagesGiven) {
        const std::string v = value("pages");
        // "3-7" splits at 1 into "3" and "7". Without a dash the whole text is the first page and
        // the last page equals it, so "5" prints page 5 alone. "3-", "-4" and "1-2-3" fail because
        // one part is empty or still holds a dash.
        const std::size_t dash = v.find('-');
        const auto from = ParsePositive(std::string_view(v).substr(0, dash), kMaxPageNumber);
        const auto to = dash == std::string::npos
                            ? from
                            : ParsePositive(std::string_view(v).substr(dash + 1), kMaxPageNumber);
        if (!from || !to || *to < *from)
            return fail("bad page range '" + PrintableArg(v) +
                        "': give FROM or FROM-TO with 1 <= FROM <= TO <= 32767");
        o.fromPage = *from;
        o.toPage = *to;
    }
    if (given("output")) {
        o.output = value("output");
        if (o.output.empty())
            return fail(needs("output"));
        // The format is settled here, so a name with no usable extension fails before any printing
        // starts.
        o.format = FormatOf(o.output);
        if (o.format == PrintOptions::Format::None)
            return fail("cannot tell the format of '" + PrintableArg(o.output) +
                        "': the file name must end in .pdf, .svg or .png");
    }
    if (given("printer")) {
        o.printer = value("printer");
        if (o.printer->empty())
            return fail(needs("printer"));
    }
    o.calibrationPage = given("calibration-page");
    if (given("calibration")) {
        o.calibration = value("calibration");
        if (o.calibration->empty())
            return fail(needs("calibration"));
    }
    if (given("data")) {
        o.data = value("data");
        if (o.data->empty())
            return fail(needs("data"));
    }
    if (given("paper")) {
        const std::string v = value("paper");
        const std::string p = Lower(v);
        // Set even for an explicit "A4", which could not otherwise be told from the default. The
        // value itself is stored in one spelling, so "a4" and "A4" give the same result.
        o.paperGiven = true;
        if (p == "a4")
            o.paper = "A4";
        else if (p == "b5")
            o.paper = "B5";
        else if (p == "letter")
            o.paper = "Letter";
        else
            return fail("unknown paper '" + PrintableArg(v) + "': give A4, B5 or Letter");
    }
    if (given("first")) {
        const std::string v = value("first");
        // Only the number's range is checked; whether the sheet has that many labels is not known
        // at this point.
        const auto n = ParsePositive(v, 32767);
        if (!n)
            return fail("bad label number '" + PrintableArg(v) +
                        "': give the label the first page starts at, from 1");
        o.firstLabel = *n;
    }
    o.continueNumbering = given("continue");
    o.strict = given("strict");
    if (given("dpi")) {
        const std::string v = value("dpi");
        const auto dpi = ParsePositive(v, 2400);
        // ParsePositive has a fixed lower bound of 1, so the minimum of 10 is tested separately:
        // "9" parses and fails here, "2401" does not parse.
        if (!dpi || *dpi < 10)
            return fail("bad resolution '" + PrintableArg(v) + "': give 10 to 2400 dots per inch");
        o.dpi = *dpi;
    }
    // Exactly one destination is required. With neither, both sides are true; with both, both are
    // false; either way they are equal and the run is refused. An empty --output was refused
    // above, so an empty string here means it was not given.
    if (o.output.empty() == !o.printer.has_value())
        return fail(o.output.empty() ? "give --output FILE or --printer NAME"
                                     : "give --output or --printer, not both");
    if (o.guides && !o.view)
        return fail("--guides goes with --view");
    if (o.view && pagesGiven)
        return fail("--pages does not go with --view (it draws one sheet)");
    // The label number is compared with 1 instead of asking whether the option was given, so
    // "--first 1" passes with --view, being the same as the default.
    if ((o.firstLabel > 1 || o.continueNumbering) && (o.view || o.calibrationPage))
        return fail("--first and --continue go with a print run (no --view or --calibration-page)");
    if (o.continueNumbering && o.ProfileFromStandardInput())
        return fail("--continue writes the next number back: it needs a profile file, not "
                    "standard input");
    if (o.sheet && o.calibrationPage)
        return fail("--sheet does not go with --calibration-page");
    if (o.calibrationPage && (o.view || pagesGiven || o.title))
        return fail("--calibration-page prints the calibration page alone (no --view, --pages or "
                    "--title)");
    if (o.data && o.calibrationPage)
        return fail("--data does not go with --calibration-page");
    // Together with the single-destination check above, this means that a calibration name always
    // comes with an output file.
    if (o.calibration && o.printer)
        return fail("--calibration goes with --output (a printer prints through its own "
                    "calibration)");
    if (o.calibration && o.calibrationPage)
        return fail("--calibration does not go with --calibration-page (the page is never "
                    "corrected)");
    return {o, {}};
}
