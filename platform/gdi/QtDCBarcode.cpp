// Barcodes on a painter: each run of dark modules one filled rectangle, aliased, so that every
// pixel is the code's colour or untouched; vector rectangles in PDF and SVG painters.
#include "platform/gdi/InkMap.h"
#include "platform/gdi/QtColor.h"
#include "platform/gdi/QtDC.h"

#include <QPainter>

void CQtDC::DoBarcode(const BarcodeDrawing& d) {
    m_lines.Forget(); // a line drawn again over the code is drawn, not skipped
    const QColor colour = ToQColor(d.color);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    for (const DeviceRect& r : d.rects)
        m_painter->fillRect(QRectF(r.left, r.top, r.width, r.height), colour);
    if (m_ink != nullptr && !d.rects.empty())
        MarkInk(m_painter->transform()
                    .mapRect(QRectF(d.left, d.top, d.width, d.height))
                    .adjusted(-2, -2, 2, 2));
}
