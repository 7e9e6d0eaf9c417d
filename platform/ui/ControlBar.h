#pragma once
// Styles of the frame's control bars (toolbar and status bar), the old platform's values.

#include "platform/WinTypes.h"

inline constexpr DWORD AFX_WS_CHILD = 0x40000000;
inline constexpr DWORD AFX_WS_VISIBLE = 0x10000000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x1000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x4000;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | 0x0800;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | 0x0200;

// The window styles under their usual names, unless another header of the platform already
// named them.
#ifndef AFX_HAVE_WS_STYLES
inline constexpr DWORD WS_CHILD = AFX_WS_CHILD;
inline constexpr DWORD WS_VISIBLE = AFX_WS_VISIBLE;
#endif
