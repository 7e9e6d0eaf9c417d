#pragma once
// CClipSpan: a surface's clip box in its current mapping mode as two ranges, x and y (y low to
// high whichever way it grows), with the slack that rounding to device pixels needs.

#include "platform/gdi/DC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

struct CClipSpan {
    bool empty = true;
    std::int64_t left = 0;
    std::int64_t right = 0;
    std::int64_t low = 0;
    std::int64_t high = 0;
    // Two device pixels in logical units, rounded up, and one unit more: a point or a thin line
    // moves by less than a pixel when it is snapped to the device.
    std::int64_t slack = 0;

    static CClipSpan Of(const CDC* pDC) {
        CClipSpan span;
        CRect box;
        if (pDC->GetClipBox(&box) == NULLREGION)
            return span;
        span.empty = false;
        span.left = std::min(box.left, box.right);
        span.right = std::max(box.left, box.right);
        span.low = std::min(box.top, box.bottom);
        span.high = std::max(box.top, box.bottom);
        const double px =
            std::max(pDC->DeviceToLogicalLength(2.0),
                     std::abs(pDC->DeviceToLogicalY(2.0) - pDC->DeviceToLogicalY(0.0)));
        span.slack = static_cast<std::int64_t>(std::ceil(px)) + 1;
        return span;
    }
};
