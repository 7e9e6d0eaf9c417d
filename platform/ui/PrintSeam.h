#pragma once
// Where tests stand in for the user of the printing framework: they answer the print dialog and
// the printing messages, and may catch the print command's pages instead of the printer. Unset
// hooks leave the real dialogs, message boxes and printer in place.

#include "platform/gdi/PageOutput.h"
#include "platform/text/String.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct PrintDialogRequest {
    int minPage = 1;
    int maxPage = 1;
    // Filled in with the whole range; the answer may narrow it.
    int fromPage = 1;
    int toPage = 1;
    // The label the first page starts at (1 to labelsPerPage; no choice when that is 0) and
    // whether the run continues the numbering; the answer may change both.
    int firstLabel = 1;
    int labelsPerPage = 0;
    bool continueNumbering = false;
    // What the run would print wrong with a range and a first label (code page 932 lines);
    // the dialog lists them before it prints, and the user may print anyway.
    std::function<std::vector<CString>(int fromPage, int toPage, int firstLabel)> warnings;
};
// true: OK with the range in the request; false: Cancel.
using PrintDialogAnswer = std::function<bool(PrintDialogRequest&)>;
void SetPrintDialogAnswer(PrintDialogAnswer answer);

// Messages of the printing framework: code page 932 text, and whether the user is asked (Yes/No)
// or told (OK). The answer is true for Yes (and OK).
using PrintMessageAnswer = std::function<bool(const CString& text, bool question)>;
void SetPrintMessageAnswer(PrintMessageAnswer answer);

// The print command's pages go to this output instead of the chosen printer.
using PrintOutputFactory = std::function<std::unique_ptr<CPageOutput>()>;
void SetPrintOutputFactory(PrintOutputFactory factory);

// Clears every hook (between tests).
void ResetPrintSeams();
