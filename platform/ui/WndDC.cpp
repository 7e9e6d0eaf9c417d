#include "platform/ui/Wnd.h"

#include "platform/gdi/QtDC.h"
#include "platform/ui/WndImpl.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

// GetDC gives a surface for measuring text at the screen's resolution; what is drawn on it is
// not shown (the program only measures on it).

namespace {
struct CMeasureImage {
    explicit CMeasureImage(int dpi) : image(8, 8, QImage::Format_ARGB32_Premultiplied) {
        const int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
        painter.begin(&image);
    }
    QImage image;
    QPainter painter;
};

class CWindowMeasureDC : private CMeasureImage, public CQtDC {
public:
    explicit CWindowMeasureDC(int dpi) : CMeasureImage(dpi), CQtDC(&painter, dpi, dpi, false) {}
    ~CWindowMeasureDC() override { painter.end(); }
};

int ScreenDpi(const CWnd* wnd) {
    if (QWidget* w = WidgetOf(wnd))
        return w->logicalDpiX();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return static_cast<int>(screen->logicalDotsPerInchX() + 0.5);
    return 96;
}
} // namespace

CDC* CWnd::GetDC() {
    m_clientDC = std::make_unique<CWindowMeasureDC>(ScreenDpi(this));
    return m_clientDC.get();
}

int CWnd::ReleaseDC(CDC* dc) {
    if (!dc || dc != m_clientDC.get())
        return 0;
    m_clientDC.reset();
    return 1;
}
