#pragma once
// Platform-private: which lines a surface has just drawn, so that a line drawn again over itself
// is left out. A sheet's numbers are 16-bit and wrap, so the cut lines of a very large sheet land
// on the same pixels many times over (a 32767-square sheet sends thousands of lines to a window
// that shows a few dozen); an opaque, aliased line drawn again with the same pen, with only
// lines of that pen drawn since, lights the same pixels in the same colour and changes nothing.

#include <QPointF>
#include <QTransform>

#include <cstdint>
#include <unordered_map>

class CRepeatedLines {
public:
    // True when the line from a to b (painter coordinates, under transform) with the pen of
    // penKey was drawn since the last Forget() and only lines of that pen came after; else the
    // line is noted and false.
    bool Seen(QPointF a, QPointF b, std::uint64_t penKey, const QTransform& transform);
    // Something else was drawn: a line drawn again now would cover it.
    void Forget() { ++m_generation; }

private:
    struct Line {
        double ax, ay, bx, by;
        bool operator==(const Line&) const = default;
    };
    struct LineHash {
        std::size_t operator()(const Line& l) const noexcept;
    };
    // Each line with the generation it was drawn in: forgetting, at every text, only starts a
    // new generation, so that it costs nothing however many lines a sheet has.
    std::unordered_map<Line, std::uint64_t, LineHash> m_lines;
    std::uint64_t m_generation = 1;
    std::uint64_t m_penKey = 0;
    QTransform m_transform;
};
