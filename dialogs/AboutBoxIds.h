#pragma once
// The control ids of the about box (template 100), for the template and the dialog.
// Their numbers are the old template's and stay as they are.

#include "platform/WinTypes.h"

inline constexpr UINT IDC_ABOUT_NOTICE = 101;  // the about box's notice text
inline constexpr UINT IDC_ABOUT_VERSION = 102; // the about box's version line
