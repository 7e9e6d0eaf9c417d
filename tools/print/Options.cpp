#include "tools/print/Options.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {
// A whole decimal number from 1 to max; nothing else.
std::optional<int> ParsePositive(std::string_view text, int max) {
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > max)
        return std::nullopt;
    return value;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

PrintOptions::Format FormatOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return PrintOptions::Format::None;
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
} // namespace

const char* UsageText() {
    return "Usage: zadavivi-print [OPTION]... (--output FILE | --printer NAME)\n"
           "Print a title's labels with the same drawing as the program, never writing the "
           "profile.\n"
           "\n"
           "  --profile FILE     read this profile instead of the program's own\n"
           "  --title NAME       print this title as if it were current (\"CurTitle\" is not "
           "changed)\n"
           "  --pages FROM[-TO]  the pages of the run (default: 1 to the title's \"MaxPage\")\n"
           "  --view             draw what the main window shows: one sheet, the screen's serial "
           "numbers\n"
           "  --guides           with --view: one label with its guide grid, as while the item "
           "dialog is open\n"
           "  --output FILE      write FILE.pdf (all pages), FILE.svg or FILE.png (one file per "
           "page,\n"
           "                     \"-N\" before the extension when there is more than one page)\n"
           "  --paper SIZE       A4 (default), B5 or Letter, for files\n"
           "  --dpi N            resolution of PNG files (default 300)\n"
           "  --printer NAME     send the run to this CUPS printer as one job (\"default\": the "
           "default one),\n"
           "                     through the printer's calibration when the profile holds one\n"
           "  --calibration-page print the calibration page (never corrected) instead of a title\n"
           "  --calibration NAME with --output: draw the file through printer NAME's calibration\n"
           "  --help             show this help\n"
           "  --version          show the version\n"
           "\n"
           "Exit status: 0 when everything was written or sent, 1 when the profile, the output or "
           "the\n"
           "printer failed, 2 for a usage error.\n";
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    PrintOptions o;
    auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };
    bool pagesGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            const std::size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        auto value = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        auto flag = [&](bool& out) -> bool {
            if (inlineValue)
                return false;
            out = true;
            return true;
        };
        std::string v;
        if (arg == "--help") {
            if (!flag(o.help))
                return fail("--help takes no value");
        } else if (arg == "--version") {
            if (!flag(o.version))
                return fail("--version takes no value");
        } else if (arg == "--view") {
            if (!flag(o.view))
                return fail("--view takes no value");
        } else if (arg == "--guides") {
            if (!flag(o.guides))
                return fail("--guides takes no value");
        } else if (arg == "--calibration-page") {
            if (!flag(o.calibrationPage))
                return fail("--calibration-page takes no value");
        } else if (arg == "--calibration") {
            if (!value(v) || v.empty())
                return fail("--calibration needs a printer name");
            o.calibration = v;
        } else if (arg == "--profile") {
            if (!value(v) || v.empty())
                return fail("--profile needs a file");
            o.profile = v;
        } else if (arg == "--title") {
            if (!value(v) || v.empty())
                return fail("--title needs a name");
            o.title = v;
        } else if (arg == "--pages") {
            if (!value(v))
                return fail("--pages needs FROM or FROM-TO");
            const std::size_t dash = v.find('-');
            const auto from = ParsePositive(std::string_view(v).substr(0, dash), kMaxPageNumber);
            const auto to = dash == std::string::npos ? from
                                                      : ParsePositive(std::string_view(v).substr(dash + 1), kMaxPageNumber);
            if (!from || !to || *to < *from)
                return fail("bad page range '" + v + "': give FROM or FROM-TO with 1 <= FROM <= TO <= 32767");
            o.fromPage = *from;
            o.toPage = *to;
            pagesGiven = true;
        } else if (arg == "--output") {
            if (!value(v) || v.empty())
                return fail("--output needs a file");
            o.output = v;
            o.format = FormatOf(v);
            if (o.format == PrintOptions::Format::None)
                return fail("cannot tell the format of '" + v + "': the file name must end in .pdf, .svg or .png");
        } else if (arg == "--printer") {
            if (!value(v) || v.empty())
                return fail("--printer needs a printer name (or 'default')");
            o.printer = v;
        } else if (arg == "--paper") {
            if (!value(v))
                return fail("--paper needs A4, B5 or Letter");
            const std::string p = Lower(v);
            if (p == "a4")
                o.paper = "A4";
            else if (p == "b5")
                o.paper = "B5";
            else if (p == "letter")
                o.paper = "Letter";
            else
                return fail("unknown paper '" + v + "': give A4, B5 or Letter");
        } else if (arg == "--dpi") {
            if (!value(v))
                return fail("--dpi needs a number");
            const auto dpi = ParsePositive(v, 2400);
            if (!dpi || *dpi < 10)
                return fail("bad resolution '" + v + "': give 10 to 2400 dots per inch");
            o.dpi = *dpi;
        } else {
            return fail("unknown option '" + std::string(argv[i]) + "' (see --help)");
        }
    }
    if (o.help || o.version)
        return {o, {}};
    if (o.output.empty() == !o.printer.has_value())
        return fail(o.output.empty() ? "give --output FILE or --printer NAME"
                                     : "give --output or --printer, not both");
    if (o.guides && !o.view)
        return fail("--guides goes with --view");
    if (o.view && pagesGiven)
        return fail("--pages does not go with --view (it draws one sheet)");
    if (o.calibrationPage && (o.view || pagesGiven || o.title))
        return fail(
            "--calibration-page prints the calibration page alone (no --view, --pages or --title)");
    if (o.calibration && o.printer)
        return fail(
            "--calibration goes with --output (a printer prints through its own calibration)");
    if (o.calibration && o.calibrationPage)
        return fail(
            "--calibration does not go with --calibration-page (the page is never corrected)");
    return {o, {}};
}
