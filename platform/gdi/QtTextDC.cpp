#include "platform/gdi/QtTextDC.h"

#include "platform/gdi/QtFont.h"
#include "platform/gdi/TextPlacement.h"

CSize CQtTextDC::DoMeasure(const CString& text) {
    return MeasureWithQtFont(*this, text);
}

// As DoText places it (TextPlacement.h): the cell, every glyph's own bounds, underline and
// strike-out. Hinting, emboldening and a slant the toolkit adds to a face that has none can put
// ink a little past a glyph's outline bounds: a quarter of the cell and two pixels more on every
// side hold them.
void CQtTextDC::DoTextBox(int x, int y, const CString& text, double& left, double& top,
                          double& right, double& bottom) {
    const QtFontEntry& font = QtFontForDC(*this);
    const ShapedText& shaped = font.Shape(text);
    // The glyphs' ink as shaping found it (made-up bold and slant included).
    QRectF local = TextCell(font, shaped) | shaped.ink;
    if (font.underline)
        local |= UnderlineBar(font, shaped);
    if (font.strikeOut)
        local |= StrikeOutBar(font, shaped);
    const double slack = 2.0 + font.cellHeight / 4.0;
    local.adjust(-slack, -slack, slack, slack);
    const QRectF box = PlaceText(*this, font, x, y).ToDevice().mapRect(local);
    left = box.left();
    top = box.top();
    right = box.right();
    bottom = box.bottom();
}
