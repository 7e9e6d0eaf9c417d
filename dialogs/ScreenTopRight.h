#pragma once
// Where the item input and decoration line dialogs open: against the screen's top right corner,
// out of the way of the sheet the main window shows.

#include "platform/ui/AfxRes.h"
#include "platform/ui/Wnd.h"

inline void MoveToScreenTopRight(CWnd& window) {
    RECT rect;
    window.GetWindowRect(&rect);
    const int width = rect.right - rect.left;
    window.MoveWindow(GetSystemMetrics(SM_CXSCREEN) - width, 0, width, rect.bottom - rect.top);
}
