#pragma once
// What a print run would get wrong, found before it prints: a text that runs past its label's
// edge (into the next label or off the paper), a serial range that leaves labels without a
// number, a sheet that does not fit its paper. CVylcardView::Preflight finds them; the print
// dialog lists them and lets the user print anyway, the main window shows them quietly and
// the batch printer warns on standard error (or refuses with --strict).

#include "platform/text/String.h"

#include <string>
#include <vector>

struct CPreflightWarning {
    enum class Kind { TextPastEdge, SerialRunsOut, SheetOffPaper };
    enum class Edge { Left, Right, Top, Bottom };
    Kind kind = Kind::TextPastEdge;
    CString item;            // the item's name (code page 932); empty for the sheet
    Edge edge = Edge::Right; // TextPastEdge, SheetOffPaper: the edge passed (the farthest)
    int over = 0;            // by how much, in hundredths of an inch
    int labels = 0;          // SerialRunsOut: labels left without a number

    bool operator==(const CPreflightWarning&) const = default;
};

// What a run is: its pages, the labels its first page leaves blank, and the paper it goes on
// (hundredths of a millimetre; a catalogue sheet's own paper counts instead).
struct CPreflightRun {
    int pages = 1;
    int skipLabels = 0;
    int paperWidth = 21000;
    int paperHeight = 29700;
};

// One line for the user, in Japanese (code page 932), naming the item and the amount in mm and
// in 1/100 inch; and one in English (UTF-8) for the batch printer's standard error.
CString PreflightText(const CPreflightWarning& w);
std::string PreflightTextEnglish(const CPreflightWarning& w);
