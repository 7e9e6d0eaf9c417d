/*
 * Computes how a text's own cell frame maps to device pixels, and the cell and bar rectangles in
 * that frame. The glyphs' lean stays separate from ToDevice(), so a caller can leave the bars
 * upright.
 */
#include "platform/gdi/TextPlacement.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/QtFont.h"

#include <QPainter>

TextPlacement PlaceText(const CDC& dc, const QtFontEntry& font, int x, int y) {
    TextPlacement place;
    place.origin =
        QPointF(SnapToPixel(dc.LogicalToDeviceX(x)), SnapToPixel(dc.LogicalToDeviceY(y)));
    // Escapement counts tenths of a degree: 2700 becomes -270 degrees, and 3600 is a full turn, so
    // unturned.
    place.turned = font.escapement % 3600 != 0 || font.xScale != 1.0;
    place.degrees = -font.escapement / 10.0;
    place.xScale = font.xScale;
    return place;
}

QTransform TextPlacement::ToDevice() const {
    QTransform toDevice;
    toDevice.translate(origin.x(), origin.y());
    if (turned)
        TurnAndStretch(toDevice);
    return toDevice;
}

template <class Target> void LeanGlyphs(Target& target, const QtFontEntry& font, QPointF topLeft) {
    // Shearing about the baseline leaves it in place: with a shear of 0.2, a point 10 above it
    // moves 2 right.
    const double baseline = topLeft.y() + font.ascent;
    target.translate(topLeft.x(), baseline);
    target.shear(-font.obliqueShear, 0);
    target.translate(-topLeft.x(), -baseline);
}
template void LeanGlyphs(QPainter&, const QtFontEntry&, QPointF);
template void LeanGlyphs(QTransform&, const QtFontEntry&, QPointF);

QRectF TextCell(const QtFontEntry& font, const ShapedText& shaped) {
    return {0, 0, shaped.advance, font.cellHeight};
}

QRectF UnderlineBar(const QtFontEntry& font, const ShapedText& shaped) {
    return {0, font.underlineTop, shaped.advance, font.lineThickness};
}

QRectF StrikeOutBar(const QtFontEntry& font, const ShapedText& shaped) {
    return {0, font.strikeOutTop, shaped.advance, font.lineThickness};
}
