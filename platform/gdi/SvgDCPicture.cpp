// Pictures in an SVG page: the file itself embedded as an <image>, so that an SVG picture stays
// a vector drawing and a PNG keeps its pixels and transparency.
#include "platform/gdi/InkMap.h"
#include "platform/gdi/PictureImpl.h"
#include "platform/gdi/SvgDC.h"

#include <cstdio>

void CSvgDC::DoPicture(const PictureDrawing& d) {
    const CPicture::Impl& p = d.picture->Data();
    const QByteArray mime = p.format == "svg"   ? "image/svg+xml"
                            : p.format == "png" ? "image/png"
                                                : "image/jpeg";
    char box[160];
    std::snprintf(box, sizeof box, "x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\"", d.left,
                  d.top, d.width, d.height);
    m_body += "<image " + QByteArray(box) + " preserveAspectRatio=\"none\" href=\"data:" + mime +
              ";base64," + p.bytes.toBase64() + "\"/>\n";
    m_ink->Mark(QRectF(d.left, d.top, d.width, d.height).adjusted(-2, -2, 2, 2));
}
