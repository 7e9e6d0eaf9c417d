#pragma once
// Platform-private: where a page has ink so far, in coarse tiles of the painter's coordinates.
// A page starts as blank white paper; a white fill over tiles that hold no ink cannot change it,
// so the surface leaves it out (an opaque text cell on its own costs a fill per text in every
// PDF page otherwise). The map errs only one way: a tile may be marked without ink in it, never
// left unmarked under ink.

#include <QRectF>

#include <cstdint>
#include <vector>

class CInkMap {
public:
    // tile: the side of a tile in painter units (device pixels of the page); the map covers
    // kTiles x kTiles tiles from a little above and left of the page's corner.
    explicit CInkMap(double tile);

    void Mark(const QRectF& box);
    bool Touches(const QRectF& box) const;
    // Blank paper again, for the next page (only the rows marked are cleared).
    void Clear();

private:
    static constexpr int kTiles = 640;
    static constexpr int kMargin = 20; // tiles above and left of the origin
    static constexpr int kWords = kTiles / 64;

    struct Span {
        int left, top, right, bottom; // inclusive, within the map
        bool clipped;                 // part of the box lies outside the map
        bool empty;
    };
    Span SpanOf(const QRectF& box) const;
    static std::uint64_t Bits(int word, int left, int right);

    double m_tile;
    bool m_outside = false;            // ink somewhere off the map
    std::vector<std::uint64_t> m_bits; // kTiles rows of kWords words, one bit a tile
    std::vector<bool> m_rowMarked;
    std::vector<int> m_marked; // rows with a bit set, for Clear
};
