/*
 * Paints on a white RGB32 image through one QPainter, begun in the constructor and ended in the
 * destructor. The CQtDC that DC() hands out draws with that painter, while Pixel and SavePng read
 * the image itself. The DC belongs to the surface, so its pointer is good only while the surface
 * lives.
 */
#include "platform/gdi/ImageSurface.h"

#include "platform/gdi/QtDC.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>

struct CImageSurface::Impl {
    QImage image;
    QPainter painter;
    std::unique_ptr<CQtDC> dc;
};

CImageSurface::CImageSurface(int width, int height, int dpi, bool printing)
    : m_impl(std::make_unique<Impl>()) {
    // QImage gives a null image for a side of 0, which no painter can begin on, so smaller sizes
    // become 1.
    const int w = std::max(1, width);
    const int h = std::max(1, height);
    const int d = dpi > 0 ? dpi : 96;
    m_impl->image = QImage(w, h, QImage::Format_RGB32);
    m_impl->image.fill(Qt::white);
    // Dots per inch to dots per metre, rounded to the nearest: 96 / 0.0254 is 3779.53, stored as
    // 3780.
    const int dotsPerMeter = static_cast<int>(d / 0.0254 + 0.5);
    m_impl->image.setDotsPerMeterX(dotsPerMeter);
    m_impl->image.setDotsPerMeterY(dotsPerMeter);
    m_impl->painter.begin(&m_impl->image);
    m_impl->dc = std::make_unique<CQtDC>(&m_impl->painter, d, d, printing);
}

CImageSurface::~CImageSurface() {
    // The DC holds the painter's address and the painter draws on the image, so they go in that
    // order.
    m_impl->dc.reset();
    m_impl->painter.end();
}

CDC* CImageSurface::DC() {
    return m_impl->dc.get();
}
int CImageSurface::Width() const {
    return m_impl->image.width();
}
int CImageSurface::Height() const {
    return m_impl->image.height();
}

// The raster painter writes straight into the image's memory, so pixels can be read while it is
// active.
COLORREF CImageSurface::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_impl->image.width() || y >= m_impl->image.height())
        return CLR_INVALID;
    const QRgb c = m_impl->image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

bool CImageSurface::SavePng(const std::string& path) const {
    return m_impl->image.save(QString::fromStdString(path), "PNG");
}
