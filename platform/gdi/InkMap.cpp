/*
 * Keeps one bit per tile, in rows of 64-bit words. Mark and Touches both turn a box into an
 * inclusive tile range with SpanOf and select the bits of each word with Bits, so they agree on
 * which tiles a box covers. Ink off the map is remembered only as a single flag.
 */
#include "platform/gdi/InkMap.h"

#include <algorithm>
#include <cmath>

CInkMap::CInkMap(double tile)
    : m_tile(std::max(1.0, tile)), m_bits(static_cast<std::size_t>(kTiles) * kWords, 0),
      m_rowMarked(kTiles, false) {}

CInkMap::Span CInkMap::SpanOf(const QRectF& box) const {
    const QRectF r = box.normalized();
    // Coordinates far outside any page (a wrapped 16-bit position) are clamped before they are
    // turned into tile numbers.
    auto tile = [this](double v) {
        // Rounding down keeps tiles left of the origin apart: with a tile of 8, -3 falls in tile
        // -1 and is stored as 19, where truncation would give 20.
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

// The bits of word w that lie within tiles left..right.
std::uint64_t CInkMap::Bits(int w, int left, int right) {
    // For tiles 60 to 70, word 0 yields bits 60 to 63 and word 1 bits 0 to 6. A shift by 64 is
    // undefined, so a range reaching bit 63 takes the all-ones mask.
    const int from = std::max(left - w * 64, 0);
    const int to = std::min(right - w * 64, 63);
    const std::uint64_t upTo = to == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1;
    return upTo & ~((std::uint64_t{1} << from) - 1);
}

void CInkMap::Mark(const QRectF& box) {
    const Span s = SpanOf(box);
    // Set before the empty check, so a box wholly off the map is remembered too.
    m_outside = m_outside || s.clipped;
    if (s.empty)
        return;
    for (int ty = s.top; ty <= s.bottom; ++ty) {
        if (!m_rowMarked[ty]) {
            m_rowMarked[ty] = true;
            m_marked.push_back(ty);
        }
        std::uint64_t* row = m_bits.data() + static_cast<std::size_t>(ty) * kWords;
        for (int w = s.left / 64; w <= s.right / 64; ++w)
            row[w] |= Bits(w, s.left, s.right);
    }
}

bool CInkMap::Touches(const QRectF& box) const {
    const Span s = SpanOf(box);
    // A clipped box with no ink outside is still decided by its tiles on the map.
    if (s.clipped && m_outside)
        return true; // what lies off the map is not known tile by tile
    if (s.empty)
        return false;
    for (int ty = s.top; ty <= s.bottom; ++ty) {
        if (!m_rowMarked[ty])
            continue;
        const std::uint64_t* row = m_bits.data() + static_cast<std::size_t>(ty) * kWords;
        for (int w = s.left / 64; w <= s.right / 64; ++w)
            if (row[w] & Bits(w, s.left, s.right))
                return true;
    }
    return false;
}

void CInkMap::Clear() {
    for (int ty : m_marked) {
        std::fill_n(m_bits.begin() + static_cast<std::ptrdiff_t>(ty) * kWords, kWords,
                    std::uint64_t{0});
        m_rowMarked[ty] = false;
    }
    m_marked.clear();
    m_outside = false;
}
