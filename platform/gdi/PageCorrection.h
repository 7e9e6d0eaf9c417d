#pragma once
// A printer's correction: the page is drawn moved and scaled so that the printer, which puts
// everything a little off or a little small, lands it where the drawing says. A point meant at
// P (millimetres from the paper's top-left corner) is drawn at offset + scale * P, each axis with
// its own scale: a printer's paper feed errs along the paper and its scan across it, apart.

#include "platform/gdi/PageOutput.h"

#include <memory>
#include <string>

struct CPageCorrection {
    double offsetX = 0.0; // mm, to the right
    double offsetY = 0.0; // mm, downwards
    double scaleX = 1.0;  // across the paper; 1.0 is full size
    double scaleY = 1.0;  // along the paper

    bool IsIdentity() const {
        return offsetX == 0.0 && offsetY == 0.0 && scaleX == 1.0 && scaleY == 1.0;
    }
};

// The pages of `output`, each drawn through the correction. Surfaces that do not paint (the
// recording surface) are handed out unchanged.
std::unique_ptr<CPageOutput> MakeCorrectedOutput(std::unique_ptr<CPageOutput> output,
                                                 const CPageCorrection& correction);
