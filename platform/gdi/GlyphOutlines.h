#pragma once
// Platform-private: the outlines of glyphs, kept per font and glyph for the life of the process.
// A font made bold by the surface strokes its glyphs' outlines; asking the font for them costs a
// run of its hinting program every time, and a sheet draws the same few dozen glyphs thousands
// of times (every serial number is a text of its own).

#include <QPainterPath>
#include <QRawFont>

class CGlyphOutlines {
public:
    // The outline of glyph in font, at the font's size, with its origin on the baseline. The
    // reference stays valid until the next call.
    static const QPainterPath& Of(const QRawFont& font, quint32 glyph);
    // Forgets every outline (the fonts they came from are going).
    static void Clear();
};
