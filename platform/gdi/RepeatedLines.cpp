#include "platform/gdi/RepeatedLines.h"

#include <cmath>

namespace {
// Bounds the memory a damaged file's sheet can make it use; forgetting only costs a redraw.
constexpr std::size_t kMaxLines = 1 << 14;

std::size_t Mix(std::size_t h, double v) {
    return h ^ (std::hash<double>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}
} // namespace

std::size_t CRepeatedLines::LineHash::operator()(const Line& l) const noexcept {
    return Mix(Mix(Mix(Mix(0, l.ax), l.ay), l.bx), l.by);
}

bool CRepeatedLines::Seen(QPointF a, QPointF b, std::uint64_t penKey, const QTransform& transform) {
    if (penKey != m_penKey || transform != m_transform || m_lines.size() >= kMaxLines) {
        m_lines.clear();
        m_penKey = penKey;
        m_transform = transform;
    }
    // The set holds one pen's lines, by their exact ends.
    return !m_lines.insert(Line{a.x(), a.y(), b.x(), b.y()}).second;
}
