#pragma once
// The program's own command ids; every other command uses the framework's standard ids
// (platform/ui/AfxRes.h). The view's message map and the application's resources share them.

#include "platform/WinTypes.h"

inline constexpr UINT ID_ITEM_INPUT = 32768;
inline constexpr UINT ID_OPTIONS = 32769;
inline constexpr UINT ID_VIEW_ZOOM_IN = 32770;
inline constexpr UINT ID_VIEW_ZOOM_OUT = 32771;
inline constexpr UINT ID_VIEW_ZOOM_ACTUAL = 32772;
inline constexpr UINT ID_VIEW_ZOOM_FIT = 32773;
// The view's context menu: one popup with item input, options and print.
inline constexpr UINT IDR_CONTEXTMENU = 108;
