#include "platform/gdi/RepeatedLines.h"

#include <functional>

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
    if (penKey != m_penKey || transform != m_transform) {
        ++m_generation;
        m_penKey = penKey;
        m_transform = transform;
    }
    if (m_lines.size() >= kMaxLines)
        m_lines.clear();
    // Lines of this generation were all drawn with this pen; they are known by their exact ends.
    auto [entry, added] = m_lines.try_emplace(Line{a.x(), a.y(), b.x(), b.y()}, m_generation);
    if (!added && entry->second == m_generation)
        return true;
    entry->second = m_generation;
    return false;
}
