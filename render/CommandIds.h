#pragma once
// The program's own commands and the context menu's resource. The view handles the commands, the
// application's resources (app/Resource.h) name them in its menus and toolbar.

#include "platform/WinTypes.h"

inline constexpr UINT ID_ITEM_INPUT = 32768;
inline constexpr UINT ID_OPTIONS = 32769;
// The view's context menu: one popup with item input, options and print.
inline constexpr UINT IDR_CONTEXTMENU = 108;
