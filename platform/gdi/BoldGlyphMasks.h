#pragma once
// Platform-private: glyphs made bold by the surface (QtFont.h), drawn on pixels from masks kept
// per font, glyph, stroke, colour and the glyph's place within its pixel. Stroking every glyph's
// outline again at every text cost a dense sheet of bold labels a whole frame; a mask is drawn
// once, the same way (the glyph, then its outline's stroke over it), and copied from then on,
// so the pixels are the ones the stroke made.

#include <QColor>
#include <QPointF>

class QGlyphRun;
class QPainter;

class CBoldGlyphMasks {
public:
    // Whether painter draws on pixels with no turn, lean or scale, where masks stand in for
    // the strokes.
    static bool Suits(const QPainter& painter);
    // Draws run at origin (painter coordinates), each glyph filled and stroked strokeWidth
    // wide in colour, the stroke smoothed when smooth.
    static void Draw(QPainter& painter, const QGlyphRun& run, QPointF origin, double strokeWidth,
                     const QColor& colour, bool smooth);
    // Forgets every mask (the fonts they came from are going).
    static void Clear();
};
