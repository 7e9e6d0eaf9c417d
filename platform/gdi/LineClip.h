#pragma once
// Platform-private: a line cut to the part of it that a box can show, before it goes to the
// rasteriser. A sheet of 32767 labels square has cut lines hundreds of thousands of pixels long
// of which a window shows a few hundred; the rasteriser walks every pixel of a line it is given.

#include <QPointF>
#include <QRectF>

class CLineClip {
public:
    // Cuts the line from a to b (device pixels, on whole pixels) to box, which must already hold
    // the pen's reach (half its width and its caps). False when nothing of the line lies in the
    // box. Only lines along an axis are cut, so that every pixel the cut line lights is one the
    // whole line lit; a slanted line is kept whole or dropped whole. A styled line keeps the
    // phase of its pattern: its start moves by whole patterns of patternLength pixels (0: solid).
    static bool Cut(QPointF& a, QPointF& b, const QRectF& box, double patternLength);
};
