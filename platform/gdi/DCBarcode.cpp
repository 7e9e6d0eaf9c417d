// CDC::DrawBarcode: the modules of a symbol laid on the device's pixel grid. The module's width
// is the whole number of device pixels that fits the box, and every edge falls on a pixel edge,
// so that each bar and space is as wide as the code says at any resolution: a scanner reads
// width ratios, and bars that were rounded one by one would come out unequal.
#include "platform/gdi/Barcode.h"
#include "platform/gdi/DC.h"

#include <algorithm>
#include <cmath>

CRect CDC::DrawBarcode(int x, int y, int width, int height, const CBarcodeSymbol& symbol,
                       COLORREF color) {
    if (width <= 0 || height <= 0 || symbol.columns <= 0 || symbol.rows <= 0)
        return CRect(0, 0, 0, 0);
    // The box in device pixels: (x, y) is its top-left corner; y grows upwards in the metric
    // modes, so the box goes down from the point as a label's items do.
    const bool up = GetMapMode() != MM_TEXT;
    const double left = std::round(LogicalToDeviceX(x));
    const double top = std::round(LogicalToDeviceY(y));
    const double right = LogicalToDeviceX(x + width);
    const double bottom = LogicalToDeviceY(up ? y - height : y + height);
    const double boxWidth = std::max(0.0, right - left);
    const double boxHeight = std::max(0.0, bottom - top);

    BarcodeDrawing d;
    d.color = color;
    d.symbol = &symbol;
    d.left = left;
    d.top = top;
    const bool matrix = IsMatrixBarcode(symbol.kind);
    int module = static_cast<int>(std::floor(boxWidth / symbol.columns));
    if (matrix)
        module = std::min(module, static_cast<int>(std::floor(boxHeight / symbol.rows)));
    module = std::max(1, module);
    d.module = module;
    d.width = static_cast<double>(module) * symbol.columns;
    const double rowHeight = matrix ? module : std::max(1.0, std::round(boxHeight / symbol.rows));
    d.height = rowHeight * symbol.rows;
    for (int r = 0; r < symbol.rows; ++r) {
        for (int c = 0; c < symbol.columns;) {
            if (!symbol.Dark(r, c)) {
                ++c;
                continue;
            }
            int end = c;
            while (end < symbol.columns && symbol.Dark(r, end))
                ++end;
            d.rects.push_back({left + static_cast<double>(c) * module, top + r * rowHeight,
                               static_cast<double>(end - c) * module, rowHeight});
            c = end;
        }
    }
    DoBarcode(d);
    return DeviceToLogicalBox(d.left, d.top, d.left + d.width, d.top + d.height);
}
