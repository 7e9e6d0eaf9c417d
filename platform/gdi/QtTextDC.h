#pragma once
// Platform-private: a surface that draws its texts in the Qt fonts (QtFont.h) where
// TextPlacement.h puts them: the painter surface and the SVG writer. Both measure a text and
// bound what it can touch alike, so that a text measured on one is as wide as drawn on either.

#include "platform/gdi/DC.h"

class CQtTextDC : public CDC {
public:
    using CDC::CDC;

protected:
    CSize DoMeasure(const CString& text) final;
    // The cell, every glyph's own bounds, underline and strike-out, placed as the text is, with
    // room for hinting and made-up weights.
    void DoTextBox(int x, int y, const CString& text, double& left, double& top, double& right,
                   double& bottom) final;
};
