#pragma once
// Platform-private: the old platform's styled lines, in device pixels on and off, starting with
// a dash, the same on every surface (the painter draws them, the SVG writer writes them). They
// exist only for pens that are one pixel wide, as on the old platform, where wider styled pens
// drew solid.

#include <span>

// The pattern of PS_DASH, PS_DOT, PS_DASHDOT or PS_DASHDOTDOT; empty for every other style.
std::span<const int> DashPattern(int style);
