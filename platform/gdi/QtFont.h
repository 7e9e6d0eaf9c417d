#pragma once
// Platform-private: the Qt font that draws a LOGFONT on a surface, with the metrics the drawing
// and the measuring share, so that a measured text is exactly as wide as the drawn one.

#include "platform/WinTypes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QString>

#include <string>
#include <unordered_map>

class CString;

// A text laid out once in one font: its glyphs (from the font and whatever fallback fonts cover
// the rest) placed with the baseline at the font's ascent below y 0, and its advance width.
struct ShapedText {
    QList<QGlyphRun> runs;
    double advance = 0; // device pixels, before the stretch
};

struct QtFontEntry {
    QFont font;
    QFontMetricsF metrics{QFont()};
    double ascent = 0;  // device pixels above the baseline (the top of the cell)
    double cellHeight = 0; // ascent + descent, device pixels
    double xScale = 1;  // horizontal stretch that makes the average width lfWidth
    int escapement = 0; // tenths of a degree, counter-clockwise

    // The text in code page 932 bytes, laid out in this font. Layouts are kept per font: a sheet
    // draws the same few texts on every label, and laying out costs more than drawing.
    const ShapedText& Shape(const CString& text) const;

    mutable std::unordered_map<std::string, ShapedText> shaped;
};

// Pixels per logical unit along x and y in the surface's mapping mode.
struct FontScale {
    double x = 1;
    double y = 1;
};

// Fonts are kept by LOGFONT and scale for the life of the process (a sheet creates and deletes a
// font per text item, the Qt font behind it is made once). The reference stays valid until the
// next call.
const QtFontEntry& QtFontFor(const LOGFONT& logFont, FontScale scale);

// Sizes beyond what any label needs are clamped so that garbage in a file cannot make the
// rasteriser work for minutes: the em is kept within 1..kMaxFontPixels device pixels and the
// horizontal stretch within 1/32..32.
inline constexpr double kMaxFontPixels = 2000;

class CDC;
// The font selected into the surface, at the surface's scale in its current mapping mode.
const QtFontEntry& QtFontForDC(const CDC& dc);

// Extent of one line of text in the surface's selected font, logical units, as CQtDC draws it:
// the advance width (stretch included) by the cell height, each rounded to the nearest unit.
CSize MeasureWithQtFont(const CDC& dc, const CString& text);
