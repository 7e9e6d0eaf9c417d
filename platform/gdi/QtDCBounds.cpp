// What a Qt surface can show: the bound the sheet drawing uses to leave out labels that cannot be
// seen (what a text can touch is CQtTextDC's, QtTextDC.h).
#include "platform/gdi/QtDC.h"

#include <QPainter>
#include <QTransform>

// The painter's device in the painter's coordinates (which are this surface's device pixels: a
// preview scales and moves the painter), cut to the painter's clip when it has one.
bool CQtDC::DoDeviceClip(double& left, double& top, double& right, double& bottom) const {
    const QPaintDevice* device = m_painter->device();
    if (device == nullptr || !m_painter->isActive()) {
        left = top = right = bottom = 0;
        return true;
    }
    const QTransform toPainter = m_painter->worldTransform().inverted();
    QRectF box = toPainter.mapRect(QRectF(0, 0, device->width(), device->height()));
    if (m_painter->hasClipping())
        box &= m_painter->clipBoundingRect();
    left = box.left();
    top = box.top();
    right = box.right();
    bottom = box.bottom();
    return true;
}
