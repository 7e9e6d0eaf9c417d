#pragma once
// CPixelIconEngine: an icon drawn from a small bitmap of the old platform (the toolbar's 16 x 15
// images) at any size by repeating its pixels, never by blending them: at scale factors 1.5 and
// 2 the images stay as sharp as at 1 instead of going soft. Disabled icons are the style's grey
// form of that sharp image.

#include <QIconEngine>
#include <QImage>

class CPixelIconEngine final : public QIconEngine {
public:
    explicit CPixelIconEngine(QImage image) : m_image(std::move(image)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    // size is in device pixels (the toolkit has multiplied it by the scale already).
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override { return QStringLiteral("CPixelIconEngine"); }

private:
    QImage m_image;
};
