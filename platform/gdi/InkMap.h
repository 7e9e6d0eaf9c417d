#pragma once
// Platform-private: where a page has ink so far, in coarse tiles of the painter's coordinates.
// A page starts as blank white paper; a white fill over tiles that hold no ink cannot change it,
// so the surface leaves it out (an opaque text cell on its own costs a fill per text in every
// PDF page otherwise). The map errs only one way: a tile may be marked without ink in it, never
// left unmarked under ink.

#include <QRectF>

#include <cstdint>
#include <memory>
#include <vector>

class CInkMap {
public:
    // tile: the side of a tile in painter units (device pixels of the page); the map covers
    // kTiles x kTiles tiles from a little above and left of the page's corner.
    explicit CInkMap(double tile);

    void Mark(const QRectF& box);
    bool Touches(const QRectF& box) const;

private:
    static constexpr int kTiles = 1280;
    static constexpr int kMargin = 40; // tiles above and left of the origin

    struct Span {
        int left, top, right, bottom; // inclusive, within the map
        bool clipped;                 // part of the box lies outside the map
        bool empty;
    };
    Span SpanOf(const QRectF& box) const;

    double m_tile;
    bool m_outside = false; // ink somewhere off the map
    // Rows of tiles, each made when something first marks it: a page marks few of them.
    std::vector<std::unique_ptr<std::uint8_t[]>> m_rows;
};
