// Pictures on a painter: SVG drawings rendered as vector paths (they stay vector in a PDF),
// PNG and JPEG pictures scaled smoothly and kept lossless, both with their transparency.
#include "platform/gdi/InkMap.h"
#include "platform/gdi/PictureImpl.h"
#include "platform/gdi/QtDC.h"

#include <QPainter>

void CQtDC::DoPicture(const PictureDrawing& d) {
    m_lines.Forget(); // a line drawn again over the picture is drawn, not skipped
    const QRectF target(d.left, d.top, d.width, d.height);
    const CPicture::Impl& p = d.picture->Data();
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // A PDF keeps the picture's pixels as they are (the writer would store it as a JPEG).
    m_painter->setRenderHint(QPainter::LosslessImageRendering, true);
    if (p.svg)
        p.svg->render(m_painter, target);
    else
        m_painter->drawImage(target, p.image);
    m_painter->restore();
    if (m_ink != nullptr)
        MarkInk(m_painter->transform().mapRect(target).adjusted(-2, -2, 2, 2));
}
