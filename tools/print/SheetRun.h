#pragma once
// The batch printer's catalogue sheets: listing them (--list-sheets) and printing a title with
// one in place of its own sheet settings (--sheet), which changes only what this run reads.

#include "settings/SheetCatalogue.h"

#include <optional>
#include <string>
#include <vector>

class CProfileStore;
class CString;

// One line of the listing: "BRAND PART", then tab-separated description, paper, columns x rows
// and label size.
std::string SheetListLine(const CSheet& sheet);

// Prints the sheets holding every word, one a line, to standard output; a note on standard
// error when the package is missing. Exit status 0.
int ListSheets(const std::vector<std::string>& words);

// The named sheet's geometry read into the title for this run; an error (a usage error: the
// sheet is unknown, with the nearest names) otherwise. `note` gets a remark for the user when
// the sheet has several layouts.
std::optional<std::string> OverrideSheet(CProfileStore& profile, const CString& title,
                                         const std::string& name, std::string& note);

// The paper a title's catalogue sheet is printed on, when it has one: its size in hundredths of
// an inch, and for A4 and US Letter the print system's own paper.
struct CSheetPaper {
    std::string name; // "A4", "Letter" or empty for a size of its own
    int width = 0, height = 0;
};
std::optional<CSheetPaper> TitleSheetPaper(const CString& title);
