#pragma once
// A COLORREF (0x00bbggrr) as the toolkit's colour, and back.

#include "platform/WinTypes.h"

#include <QColor>

inline QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

inline COLORREF FromQColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}
