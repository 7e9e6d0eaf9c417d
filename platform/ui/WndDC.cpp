#include "platform/ui/Wnd.h"

#include "platform/gdi/MeasureSurface.h"
#include "platform/ui/WndImpl.h"

// GetDC gives a surface for measuring text on the window at the screen's resolution: extents
// come out as the window's own painting draws them. Without a window there is no surface, as
// the old platform gave no context for a window that did not exist.

CDC* CWnd::GetDC() {
    QWidget* w = WidgetOf(this);
    if (!w)
        return nullptr;
    m_clientDC = CreateMeasureDC(w->logicalDpiX());
    return m_clientDC.get();
}

int CWnd::ReleaseDC(CDC* dc) {
    if (!dc || dc != m_clientDC.get())
        return 0;
    m_clientDC.reset();
    return 1;
}
