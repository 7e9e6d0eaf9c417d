#pragma once
// Platform-private: what the toolbar and the status bar do alike once their widget exists:
// shown by the style, bound to their CWnd, and added to the frame's bars.

#include "platform/ui/ControlBar.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WndImpl.h"

#include <memory>

inline void AttachControlBar(CWnd& bar, QWidget* widget, CFrameWnd& frame, DWORD style, UINT id) {
    widget->setVisible((style & AFX_WS_VISIBLE) != 0);
    bar.AttachImpl(std::make_unique<CWndImpl>(widget));
    bar.SetParentWnd(&frame);
    bar.SetDlgCtrlID(id);
    frame.AddControlBar(&bar);
}
