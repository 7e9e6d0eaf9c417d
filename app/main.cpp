#include "app/VylcardApp.h"
#include "platform/ui/Translation.h"

#include <cstdio>
#include <string_view>

// The one application object; the framework runs it.
CVylcardApp theApp;

namespace {
constexpr const char* kHelp =
    "Usage: zadavivi [-h | --help] [-V | --version]\n"
    "The floppy and MO disk label designer and printer (フロッピーラベル印刷ソフト VYL Raziza).\n"
    "Without an option it opens its window; the labels and settings are kept in\n"
    "$XDG_CONFIG_HOME/ZADAVIVI.INI (~/.config/ZADAVIVI.INI). Other arguments are ignored.\n"
    "\n"
    "  -h, --help     show this help\n"
    "  -V, --version  show the version\n"
    "\n"
    "Batch printing to a printer, PDF, SVG or PNG: zadavivi-print --help\n";
} // namespace

int main(int argc, char** argv) {
    // The window takes nothing from the command line; these two answer on the terminal and
    // need no display.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            // In the user's language: Japanese under a Japanese locale, else English.
            std::fputs(AfxTranslatedText("zadavivi", "usage", kHelp).c_str(), stdout);
            return 0;
        }
        if (arg == "-V" || arg == "--version") {
            std::puts("zadavivi " ZADAVIVI_VERSION);
            return 0;
        }
    }
    return AfxWinMain(argc, argv);
}
