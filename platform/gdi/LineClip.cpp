#include "platform/gdi/LineClip.h"

#include <algorithm>
#include <cmath>

namespace {

// Cuts the span from `from` to `to` along one axis to [low, high]; the start moves forward by
// whole patterns only.
bool CutSpan(double& from, double& to, double low, double high, double pattern) {
    const double direction = to >= from ? 1 : -1;
    const double first = direction > 0 ? low : high; // where the visible part begins
    const double last = direction > 0 ? high : low;
    if ((to - first) * direction < 0 || (last - from) * direction < 0)
        return false;                               // wholly before or after the box
    const double into = (first - from) * direction; // how far the start lies before the box
    if (into > 0) {
        const double step = pattern > 0 ? std::floor(into / pattern) * pattern : std::floor(into);
        from += step * direction;
    }
    if ((to - last) * direction > 0)
        to = direction > 0 ? std::ceil(last) : std::floor(last);
    return true;
}

} // namespace

bool CLineClip::Cut(QPointF& a, QPointF& b, const QRectF& box, double patternLength) {
    const QRectF reach = QRectF(a, b).normalized();
    if (reach.right() < box.left() || reach.left() > box.right() || reach.bottom() < box.top() ||
        reach.top() > box.bottom())
        return false;
    if (a.y() == b.y()) {
        double from = a.x(), to = b.x();
        if (!CutSpan(from, to, box.left(), box.right(), patternLength))
            return false;
        a.setX(from);
        b.setX(to);
    } else if (a.x() == b.x()) {
        double from = a.y(), to = b.y();
        if (!CutSpan(from, to, box.top(), box.bottom(), patternLength))
            return false;
        a.setY(from);
        b.setY(to);
    }
    return true;
}
