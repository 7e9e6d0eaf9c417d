// The batch printer's command line over arbitrary arguments: no crash, and either sound options
// or an error, never both; sound options hold a page range inside 1..32767 (or none), a
// destination whose format is known, a resolution of 10 to 2400 dots per inch, and a printer's
// calibration only on files other than the calibration page.
#include "tools/print/Options.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
[[noreturn]] void Broken(const char* promise) {
    std::fprintf(stderr, "print options: %s\n", promise);
    std::abort();
}

// Words that reach the parser's branches quickly.
const char* const kWords[] = {"--profile",
                              "--title",
                              "--pages",
                              "--output",
                              "--printer",
                              "--paper",
                              "--dpi",
                              "--view",
                              "--guides",
                              "--help",
                              "--version",
                              "a.pdf",
                              "b.svg",
                              "c.png",
                              "1-2",
                              "default",
                              "A4",
                              "--pages=",
                              "-o",
                              "-t",
                              "-p",
                              "-h",
                              "-V",
                              "-",
                              "--",
                              "--calibration",
                              "--calibration-page"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Arguments separated by NUL bytes; a byte 0x01..0x1B alone stands for one of kWords.
    std::vector<std::string> args{"zadavivi-print"};
    std::string arg;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            if (arg.size() == 1 && arg[0] >= 1 && arg[0] <= static_cast<char>(std::size(kWords)))
                arg = kWords[arg[0] - 1];
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const ParsedOptions parsed = ParseOptions(static_cast<int>(args.size()), argv.data());
    if (!parsed.options) {
        if (parsed.error.empty())
            Broken("a refused command line without a reason");
        return 0;
    }
    if (!parsed.error.empty())
        Broken("sound options with an error");
    const PrintOptions& o = *parsed.options;
    if (o.help || o.version)
        return 0;
    const bool noRange = o.fromPage == 0 && o.toPage == 0;
    if (!noRange && !(o.fromPage >= 1 && o.fromPage <= o.toPage && o.toPage <= 32767))
        Broken("a page range outside 1..32767");
    if (o.output.empty() == !o.printer.has_value())
        Broken("not exactly one destination");
    if (!o.output.empty() && o.format == PrintOptions::Format::None)
        Broken("an output of unknown format");
    if (o.OutputToStandardOutput() && o.format != PrintOptions::Format::Pdf)
        Broken("standard output that is not a PDF");
    if (o.title && o.title->empty())
        Broken("an empty title");
    if (o.dpi < 10 || o.dpi > 2400)
        Broken("a resolution outside 10..2400");
    if (o.calibration && (o.printer || o.calibrationPage))
        Broken("a printer's calibration applied to a printer or to the calibration page");
    if (o.calibrationPage && (o.view || !noRange || o.title))
        Broken("the calibration page with a title's options");
    return 0;
}
