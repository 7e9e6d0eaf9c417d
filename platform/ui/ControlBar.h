#pragma once
// Styles of the frame's control bars (toolbar and status bar), the old platform's values. The
// window styles come with the dialog templates' (one definition for the whole platform).

#include "platform/WinTypes.h"
#include "platform/ui/DialogTemplate.h"

inline constexpr DWORD WS_CHILD = 0x40000000u;
inline constexpr DWORD AFX_WS_CHILD = WS_CHILD;
inline constexpr DWORD AFX_WS_VISIBLE = WS_VISIBLE;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x1000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x4000;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | 0x0800;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | 0x0200;
