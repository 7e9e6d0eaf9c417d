#include "platform/gdi/InkMap.h"

#include <algorithm>
#include <cmath>

CInkMap::CInkMap(double tile) : m_tile(std::max(1.0, tile)), m_rows(kTiles) {}

CInkMap::Span CInkMap::SpanOf(const QRectF& box) const {
    const QRectF r = box.normalized();
    // Coordinates far outside any page (a wrapped 16-bit position) are clamped before they are
    // turned into tile numbers.
    auto tile = [this](double v) {
        return static_cast<long long>(std::floor(std::clamp(v, -1e12, 1e12) / m_tile)) + kMargin;
    };
    const long long l = tile(r.left()), t = tile(r.top()), rr = tile(r.right()),
                    b = tile(r.bottom());
    Span s;
    s.empty = rr < 0 || b < 0 || l >= kTiles || t >= kTiles;
    s.clipped = l < 0 || t < 0 || rr >= kTiles || b >= kTiles;
    s.left = static_cast<int>(std::clamp<long long>(l, 0, kTiles - 1));
    s.top = static_cast<int>(std::clamp<long long>(t, 0, kTiles - 1));
    s.right = static_cast<int>(std::clamp<long long>(rr, 0, kTiles - 1));
    s.bottom = static_cast<int>(std::clamp<long long>(b, 0, kTiles - 1));
    return s;
}

void CInkMap::Mark(const QRectF& box) {
    const Span s = SpanOf(box);
    m_outside = m_outside || s.clipped;
    if (s.empty)
        return;
    for (int ty = s.top; ty <= s.bottom; ++ty) {
        if (!m_rows[ty])
            m_rows[ty] = std::make_unique<std::uint8_t[]>(kTiles); // zeroed
        std::fill_n(m_rows[ty].get() + s.left, s.right - s.left + 1, std::uint8_t{1});
    }
}

bool CInkMap::Touches(const QRectF& box) const {
    const Span s = SpanOf(box);
    if (s.clipped && m_outside)
        return true; // what lies off the map is not known tile by tile
    if (s.empty)
        return false;
    for (int ty = s.top; ty <= s.bottom; ++ty) {
        const std::uint8_t* row = m_rows[ty].get();
        if (row && std::find(row + s.left, row + s.right + 1, std::uint8_t{1}) != row + s.right + 1)
            return true;
    }
    return false;
}
