// What a Qt surface can show and what a text can touch on it: the bounds the sheet drawing uses
// to leave out labels that cannot be seen.
#include "platform/gdi/QtDC.h"

#include "platform/gdi/QtFont.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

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

// As DoText places it: the cell, every glyph's own bounds, underline and strike-out, turned and
// stretched about the snapped point. Hinting, emboldening and a slant the toolkit adds to a face
// that has none can put ink a little past a glyph's outline bounds: a quarter of the cell and
// two pixels more on every side hold them.
void QtTextDeviceBox(const CDC& dc, int x, int y, const CString& text, double& left, double& top,
                     double& right, double& bottom) {
    const QtFontEntry& font = QtFontForDC(dc);
    const ShapedText& shaped = font.Shape(text);
    const QPointF origin(SnapToPixel(dc.LogicalToDeviceX(x)), SnapToPixel(dc.LogicalToDeviceY(y)));
    // The glyphs' ink as shaping found it (made-up bold and slant included).
    QRectF local = QRectF(0, 0, shaped.advance, font.cellHeight) | shaped.ink;
    if (font.underline)
        local |= QRectF(0, font.underlineTop, shaped.advance, font.lineThickness);
    if (font.strikeOut)
        local |= QRectF(0, font.strikeOutTop, shaped.advance, font.lineThickness);
    const double slack = 2.0 + font.cellHeight / 4.0;
    local.adjust(-slack, -slack, slack, slack);
    QTransform place;
    place.translate(origin.x(), origin.y());
    if (font.escapement % 3600 != 0 || font.xScale != 1.0) {
        place.rotate(-font.escapement / 10.0);
        place.scale(font.xScale, 1.0);
    }
    const QRectF box = place.mapRect(local);
    left = box.left();
    top = box.top();
    right = box.right();
    bottom = box.bottom();
}

void CQtDC::DoTextBox(int x, int y, const CString& text, double& left, double& top, double& right,
                      double& bottom) {
    QtTextDeviceBox(*this, x, y, text, left, top, right, bottom);
}
