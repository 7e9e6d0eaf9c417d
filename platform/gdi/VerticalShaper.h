#pragma once
// Platform-private: a text set in a column, as the old platform drew a face whose name begins
// with "@". In the text's own frame (the frame the escapement turns; x along the line, y down
// across the cell) Japanese characters lie turned a quarter counter-clockwise in the font's
// vertical forms, stacked by their vertical advances, and Latin letters and digits stand as in a
// line of horizontal text. With the usual escapement of 2700 the line runs down the page: the
// Japanese stands upright, the Latin lies on its side (turned clockwise), and the point written
// at is the column's top-right corner.
//
// The glyphs come from HarfBuzz shaping with the font's vertical features (vert, vrt2) over the
// very tables of the font Qt resolved, so every surface draws the same glyph runs.

#include <QList>
#include <QRawFont>
#include <QString>

#include <memory>

struct ShapedText;

// One face at one size. Made once per font entry; not thread-safe (the UI thread alone draws).
class VerticalShaper {
public:
    // raw: the font the entry draws with; ascent and cellHeight: the entry's cell, device pixels.
    VerticalShaper(const QRawFont& raw, double ascent, double cellHeight);
    ~VerticalShaper();
    VerticalShaper(const VerticalShaper&) = delete;
    VerticalShaper& operator=(const VerticalShaper&) = delete;

    bool IsValid() const;

    // Fills runs, their placements and advance of a ShapedText whose text is set. With
    // uprightDigits, a run of one or two ASCII digits between other characters stands upright
    // side by side in one em of the column (tate-chu-yoko); longer numbers lie as Latin does.
    void Shape(ShapedText& shaped, bool uprightDigits) const;

    // Whether a character stands upright in a column (its vertical orientation is upright or
    // transformed-upright: CJK, kana, full-width forms, CJK punctuation) or lies on its side.
    static bool StandsUpright(char32_t c);

private:
    struct HarfBuzz;
    std::unique_ptr<HarfBuzz> m_hb;
    QRawFont m_raw;
    double m_ascent;
    double m_cellHeight;
};
