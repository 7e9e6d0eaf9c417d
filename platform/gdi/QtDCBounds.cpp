// What a Qt surface can show and what a text can touch on it: the bounds the sheet drawing uses
// to leave out labels that cannot be seen.
#include "platform/gdi/QtDC.h"

#include "platform/gdi/QtFont.h"
#include "platform/gdi/TextPlacement.h"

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

// As DoText places it (TextPlacement.h): the cell, every glyph's own bounds, underline and
// strike-out. Hinting, emboldening and a slant the toolkit adds to a face that has none can put
// ink a little past a glyph's outline bounds: a quarter of the cell and two pixels more on every
// side hold them.
void QtTextDeviceBox(const CDC& dc, int x, int y, const CString& text, double& left, double& top,
                     double& right, double& bottom) {
    const QtFontEntry& font = QtFontForDC(dc);
    const ShapedText& shaped = font.Shape(text);
    // The glyphs' ink as shaping found it (made-up bold and slant included).
    QRectF local = TextCell(font, shaped) | shaped.ink;
    if (font.underline)
        local |= UnderlineBar(font, shaped);
    if (font.strikeOut)
        local |= StrikeOutBar(font, shaped);
    const double slack = 2.0 + font.cellHeight / 4.0;
    local.adjust(-slack, -slack, slack, slack);
    const QRectF box = PlaceText(dc, font, x, y).ToDevice().mapRect(local);
    left = box.left();
    top = box.top();
    right = box.right();
    bottom = box.bottom();
}

void CQtDC::DoTextBox(int x, int y, const CString& text, double& left, double& top, double& right,
                      double& bottom) {
    QtTextDeviceBox(*this, x, y, text, left, top, right, bottom);
}
