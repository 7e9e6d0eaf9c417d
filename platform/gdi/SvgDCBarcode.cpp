// Barcodes in an SVG page: one path of rectangles, each a run of dark modules on whole pixels,
// without antialiasing so that viewers do not blur the edges between bars.
#include "platform/gdi/InkMap.h"
#include "platform/gdi/SvgDC.h"

#include <cstdio>

void CSvgDC::DoBarcode(const BarcodeDrawing& d) {
    if (d.rects.empty())
        return;
    auto num = [](double v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", v);
        return QByteArray(buffer);
    };
    m_body += "<path shape-rendering=\"crispEdges\" fill=\"" + Colour(d.color) + "\" d=\"";
    for (const DeviceRect& r : d.rects)
        m_body += 'M' + num(r.left) + ' ' + num(r.top) + 'h' + num(r.width) + 'v' + num(r.height) +
                  'h' + num(-r.width) + 'z';
    m_body += "\"/>\n";
    m_ink->Mark(QRectF(d.left, d.top, d.width, d.height).adjusted(-2, -2, 2, 2));
}
