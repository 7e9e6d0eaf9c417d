#pragma once
// The program's dialog templates: 100 about box, 103 item input, 105 title list, 106 options,
// 107 decoration line, 108 printer calibration, 120 label sheet. RegisterDialogTemplates makes them
// known to CDialog; it may be called any number of times (the program's dialogs call it when they
// are constructed).

#include "platform/ui/DialogTemplate.h"

inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDD_ITEM_INPUT = 103;
inline constexpr UINT IDD_TITLE_LIST = 105;
inline constexpr UINT IDD_OPTIONS = 106;
inline constexpr UINT IDD_LINE = 107;
inline constexpr UINT IDD_CALIBRATION = 108;
inline constexpr UINT IDD_SHEET = 120; // choosing a label sheet from the catalogue

void RegisterDialogTemplates();

// The template id, once the program's templates are registered (for the dialogs' constructors).
UINT ProgramTemplate(UINT id);
