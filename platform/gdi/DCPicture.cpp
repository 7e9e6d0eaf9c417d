/*
 * Converts a picture's logical box to device pixels and hands it to the surface's DoPicture,
 * together with the logical position and size.
 */
#include "platform/gdi/DC.h"
#include "platform/gdi/Picture.h"

#include <algorithm>

BOOL CDC::DrawPicture(int x, int y, int width, int height, const CPicture& picture) {
    if (width <= 0 || height <= 0)
        return FALSE;
    // Down the page means a smaller y in the metric modes, so the height is subtracted there.
    const bool up = GetMapMode() != MM_TEXT;
    const double left = LogicalToDeviceX(x);
    const double top = LogicalToDeviceY(y);
    const double right = LogicalToDeviceX(x + width);
    const double bottom = LogicalToDeviceY(up ? y - height : y + height);
    PictureDrawing d;
    d.picture = &picture;
    d.left = std::min(left, right);
    d.top = std::min(top, bottom);
    d.width = std::abs(right - left);
    d.height = std::abs(bottom - top);
    d.at = CPoint(x, y);
    d.size = CSize(width, height);
    DoPicture(d);
    return TRUE;
}
