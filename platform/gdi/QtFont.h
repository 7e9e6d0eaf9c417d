#pragma once
// Platform-private: the Qt font that draws a LOGFONT on a surface, with the metrics the drawing
// and the measuring share, so that a measured text is exactly as wide as the drawn one.

#include "platform/WinTypes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <QTransform>

#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

// Device coordinates are rounded to whole pixels, halves upwards (towards +x and downwards), so
// that a point names exactly one pixel: with a zero viewport at 100 dpi, logical (10, -5) is
// pixel (10, 5) and a thin line from there to (295, -5) lights row 5 from x 10 to 295. Every Qt
// surface (the painter, the SVG writer, the text boxes) snaps alike.
inline double SnapToPixel(double device) {
    return std::floor(device + 0.5);
}

class CString;

// A text in one font: its Unicode form, its advance width and its glyphs placed with the
// baseline at the font's ascent below y 0. A text whose characters the font holds is placed
// straight from the font's character map and advances (the old platform laid text out that way:
// no kerning, no ligatures), which costs a fraction of the toolkit's full layout; a text that
// needs fallback fonts gets the full layout.
struct ShapedText {
    QString text;
    double advance = 0; // device pixels, before the stretch
    QList<QGlyphRun> runs;
    QRectF ink; // where the glyphs' outlines reach, from the cell's top-left, before the stretch
    QPainterPath outline; // the glyphs' outlines, for a font made bold by the surface
    // Per run, from the run's own frame to the cell's (a column's upright glyphs are turned);
    // empty when every run is placed as it is.
    QList<QTransform> placements;
    // Per run, per glyph: where in text the characters it was shaped from begin (a glyph that
    // shares its characters with others has their start too); empty when each run is not
    // known this way (GlyphSpelling.h then falls back on the font's character map).
    QList<QList<qsizetype>> clusters;
};

// Where run i of a shaped text is placed in its cell.
inline QTransform RunPlacement(const ShapedText& shaped, qsizetype i) {
    return i < shaped.placements.size() ? shaped.placements[i] : QTransform();
}

class VerticalShaper;

struct QtFontEntry {
    QFont font;
    QRawFont raw; // the font's own glyphs, for texts it covers
    QFontMetricsF metrics{QFont()};
    double ascent = 0;     // device pixels above the baseline (the top of the cell)
    double cellHeight = 0; // ascent + descent, device pixels
    double xScale = 1;     // horizontal stretch that makes the average width lfWidth
    int escapement = 0;    // tenths of a degree, counter-clockwise
    // Underline and strike-out are drawn by the surface as one line across the whole cell, at
    // this font's positions, whatever fallback fonts drew some of the glyphs.
    bool underline = false;
    bool strikeOut = false;
    double underlineTop = 0; // from the cell's top
    double strikeOutTop = 0;
    double lineThickness = 1;
    // A weight or slant that the family has no face for is made by the surface, the same way on
    // the screen, on paper and in files: the outlines are stroked this wide (device pixels) and
    // the glyphs lean by this much (x per unit of height above the baseline). The toolkit's own
    // substitutes differ from one surface to the next and vanish in large pages.
    double emboldenPixels = 0;
    double obliqueShear = 0;
    // A face named with a leading "@" sets its text in a column (VerticalShaper.h); digits in
    // pairs stand upright in it when the font asks for that.
    std::shared_ptr<const VerticalShaper> vertical;
    bool uprightDigits = false;

    // The text (code page 932 bytes) in this font. A text is kept from its second use on: a
    // text drawn once (a serial number) is not worth the keeping. The reference stays valid
    // until the next call.
    const ShapedText& Shape(const CString& text) const;
    bool PlaceDirectly(ShapedText& shaped) const;
    void LayOut(ShapedText& shaped) const;

    mutable std::unordered_map<std::string, ShapedText> shaped;
    mutable std::unordered_set<std::size_t> seenOnce; // hashes of texts used once so far
    mutable ShapedText scratch;
};

// Pixels per logical unit along x and y in the surface's mapping mode, and the surface's
// vertical resolution (the default size is in points whatever the mapping mode).
struct FontScale {
    double x = 1;
    double y = 1;
    double dpiY = 96;
};

// Fonts are kept by LOGFONT and scale for the life of the process (a sheet creates and deletes a
// font per text item, the Qt font behind it is made once). The reference stays valid until the
// next call.
const QtFontEntry& QtFontFor(const LOGFONT& logFont, FontScale scale, bool uprightDigits = false);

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
