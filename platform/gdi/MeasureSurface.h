#pragma once
// A screen surface that only measures: text extents come out exactly as the window's surface
// draws them (same fonts, same resolution); lines and text drawn on it go nowhere. The window
// layer hands it out for measuring on a view's window.

#include "platform/gdi/DC.h"

#include <memory>

std::unique_ptr<CDC> CreateMeasureDC(int dpi);
