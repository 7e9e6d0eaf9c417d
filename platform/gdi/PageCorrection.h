#pragma once
// A printer's correction: the page is drawn moved and scaled so that the printer, which puts
// everything a little off or a little small, lands it where the drawing says. A point meant at
// P (millimetres from the paper's top-left corner) is drawn at offset + scale * P.

#include "platform/gdi/PageOutput.h"

#include <memory>
#include <string>

struct CPageCorrection {
    double offsetX = 0.0; // mm, to the right
    double offsetY = 0.0; // mm, downwards
    double scale = 1.0;   // 1.0 is full size

    bool IsIdentity() const { return offsetX == 0.0 && offsetY == 0.0 && scale == 1.0; }
};

// The pages of `output`, each drawn through the correction. Surfaces that do not paint (the
// recording surface) are handed out unchanged.
std::unique_ptr<CPageOutput> MakeCorrectedOutput(std::unique_ptr<CPageOutput> output,
                                                 const CPageCorrection& correction);
