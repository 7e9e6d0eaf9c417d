/*
 * Renders the icon afresh for each request by scaling the stored image without smoothing. Both
 * pixmap and paint end in scaledPixmap, which expects a size in device pixels.
 */
#include "platform/ui/PixelIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

QPixmap CPixelIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State,
                                       qreal scale) {
    if (size.isEmpty() || m_image.isNull())
        return QPixmap();
    QPixmap pixmap =
        QPixmap::fromImage(m_image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    if (mode == QIcon::Disabled && QApplication::style()) {
        QStyleOption option;
        // Greyed after scaling, so the style works on the already enlarged pixels.
        pixmap = QApplication::style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
    }
    // With ratio 2, a 32 x 30 pixmap counts as 16 x 15 logical units.
    pixmap.setDevicePixelRatio(scale > 0 ? scale : 1.0);
    return pixmap;
}

QPixmap CPixelIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

void CPixelIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                             QIcon::State state) {
    const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    // At scale 1.5 a 16 x 15 rectangle asks for 24 x 23 pixels, as 22.5 rounds up.
    const QSize device(qRound(rect.width() * scale), qRound(rect.height() * scale));
    painter->drawPixmap(rect, scaledPixmap(device, mode, state, scale));
}

QSize CPixelIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    return size;
}

QIconEngine* CPixelIconEngine::clone() const {
    return new CPixelIconEngine(m_image);
}
