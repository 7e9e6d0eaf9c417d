#pragma once
// Whether this machine can draw the program's labels: the free fonts that the old platform's
// faces map to (FontMapper), and any font with Japanese glyphs at all. Asked of fontconfig
// before the toolkit starts, so it needs no display.

#include <string>
#include <vector>

struct FontCheck {
    std::vector<std::string>
        missingFamilies;      // of the program's own fonts, in the face table's order
    bool anyJapanese = false; // some installed font covers Japanese

    // Without a Japanese font every label would come out as empty boxes.
    bool Usable() const { return anyJapanese; }
    // The missing families, joined with ", ".
    std::string MissingList() const;
    // One line for standard error: what is missing and how to install it.
    std::string Message() const;
};

FontCheck CheckProgramFonts();

// The program's own fonts and the Debian packages that hold them.
const std::vector<std::string>& ProgramFontFamilies();
inline constexpr const char* kFontInstallCommand =
    "apt install fonts-ipafont-gothic fonts-ipafont-mincho";
