#pragma once
// Where a recorded text lies, worked out from the recording's own metric (RecordingDC.h: every
// byte half the character height wide, rounded up; one character height tall), its point and
// its escapement, as a device draws it: the point on the device's nearest pixel, the cell laid
// from there, turned counter-clockwise about the point.

#include "platform/gdi/RecordingDC.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

struct CellPoint {
    double x, y;
};
using CellCorners = std::array<CellPoint, 4>;

// The cell's corners relative to the point, in logical units (y grows upwards): the cell runs
// right and down from the point before it is turned.
inline CellCorners LogicalCell(const RecordedOp& op) {
    const int h = CRecordingDC::CharHeight(op.font);
    const double w = static_cast<double>((h + 1) / 2 * op.text.GetLength());
    const double a = op.font.lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    CellCorners q{};
    const CellPoint local[4] = {
        {0, 0}, {w, 0}, {w, -static_cast<double>(h)}, {0, -static_cast<double>(h)}};
    for (int i = 0; i < 4; ++i)
        q[i] = {local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c};
    return q;
}

struct CellBox {
    double left, right, low, high;
};
inline CellBox CellBoxOf(const CellCorners& q, CellPoint at = {0, 0}) {
    CellBox b{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
              std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    for (const CellPoint& p : q) {
        b.left = std::min(b.left, at.x + p.x);
        b.right = std::max(b.right, at.x + p.x);
        b.low = std::min(b.low, at.y + p.y);
        b.high = std::max(b.high, at.y + p.y);
    }
    return b;
}

// Whether the text's cell, its point on the nearest device pixel, covers part of a page of
// pageWidth by pageHeight units whose top-left corner is the origin (area, not a touching edge):
// neither the page's axes nor the cell's own separate them. Worked in device pixels, y down; a
// cell turned counter-clockwise on paper is turned so on the device too.
inline bool TextCoversPage(const RecordedOp& op, int dpi, int pageWidth, int pageHeight) {
    const double scale = dpi / 100.0;
    const CellPoint point{std::floor(op.from.x * scale + 0.5),
                          std::floor(-op.from.y * scale + 0.5)};
    CellCorners cell = LogicalCell(op);
    for (CellPoint& p : cell)
        p = {point.x + p.x * scale, point.y - p.y * scale};
    const CellCorners page = {CellPoint{0, 0}, CellPoint{pageWidth * scale, 0},
                              CellPoint{pageWidth * scale, pageHeight * scale},
                              CellPoint{0, pageHeight * scale}};
    const double a = op.font.lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
    const CellPoint axes[4] = {
        {1, 0}, {0, 1}, {std::cos(a), -std::sin(a)}, {std::sin(a), std::cos(a)}};
    constexpr double kTouch = 1e-9;
    for (const CellPoint& axis : axes) {
        double cellMin = std::numeric_limits<double>::max();
        double cellMax = std::numeric_limits<double>::lowest();
        double pageMin = cellMin;
        double pageMax = cellMax;
        for (const CellPoint& p : cell) {
            cellMin = std::min(cellMin, p.x * axis.x + p.y * axis.y);
            cellMax = std::max(cellMax, p.x * axis.x + p.y * axis.y);
        }
        for (const CellPoint& p : page) {
            pageMin = std::min(pageMin, p.x * axis.x + p.y * axis.y);
            pageMax = std::max(pageMax, p.x * axis.x + p.y * axis.y);
        }
        if (cellMax <= pageMin + kTouch || pageMax <= cellMin + kTouch)
            return false;
    }
    return true;
}
