#pragma once
// Platform-private: where a text goes on a surface that draws it in the Qt fonts (QtFont.h), the
// same for the painter, the SVG writer and the box of what a text can touch. The reference
// point, snapped to a device pixel, is the top-left corner of the text's cell (the advance width
// by ascent + descent); an escapement turns the text counter-clockwise around that point and
// lfWidth stretches it along its baseline. A slant the face lacks leans the glyphs about their
// baseline; underline and strike-out are bars across the whole cell.

#include <QPointF>
#include <QRectF>
#include <QTransform>

class CDC;
struct QtFontEntry;
struct ShapedText;

struct TextPlacement {
    QPointF origin;      // the cell's top-left corner, device pixels
    bool turned = false; // turned or stretched: drawn through TurnAndStretch
    double degrees = 0;  // the turn as QPainter and QTransform take it (clockwise, y down)
    double xScale = 1;

    // Turns and stretches target (a QPainter or a QTransform) about its current origin.
    template <class Target> void TurnAndStretch(Target& target) const {
        target.rotate(degrees);
        target.scale(xScale, 1.0);
    }
    // From the cell's own frame (x along the baseline, y down from the cell's top) to the
    // device.
    QTransform ToDevice() const;
};

// Where TextOut(x, y, ...) puts a text of font on dc.
TextPlacement PlaceText(const CDC& dc, const QtFontEntry& font, int x, int y);

// Leans target (a QPainter or a QTransform) as font slants its glyphs: about the baseline of a
// cell whose top-left corner is at topLeft in target's coordinates.
template <class Target> void LeanGlyphs(Target& target, const QtFontEntry& font, QPointF topLeft);

// In the cell's own frame: the cell, and the bars of underline and strike-out.
QRectF TextCell(const QtFontEntry& font, const ShapedText& shaped);
QRectF UnderlineBar(const QtFontEntry& font, const ShapedText& shaped);
QRectF StrikeOutBar(const QtFontEntry& font, const ShapedText& shaped);
