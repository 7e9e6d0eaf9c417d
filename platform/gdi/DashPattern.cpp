/*
 * Looks a pen style up among constant arrays and returns a view of the match; the arrays have
 * static storage, so the span stays valid.
 */
#include "platform/gdi/DashPattern.h"

#include "platform/WinTypes.h"

namespace {

constexpr int kDash[] = {18, 6};
constexpr int kDot[] = {3, 3};
constexpr int kDashDot[] = {9, 6, 3, 6};
constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};

} // namespace

std::span<const int> DashPattern(int style) {
    switch (style) {
    case PS_DASH:
        return kDash;
    case PS_DOT:
        return kDot;
    case PS_DASHDOT:
        return kDashDot;
    case PS_DASHDOTDOT:
        return kDashDotDot;
    default:
        return {};
    }
}
