#pragma once
// Platform-private: a shown window kept whole on its screen, frame and all.

#include "platform/ui/FramePlacement.h"

#include <QScreen>
#include <QWidget>

inline FrameRect ToFrameRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// Once shown, the window's frame (title bar, borders) is known: the whole of it must be on the
// screen, so the inside gives up what the frame takes.
inline void FitShownFrame(QWidget* window, const QScreen& screen) {
    const QRect frame = window->frameGeometry();
    const FrameRect fitted =
        FitFrameToArea(ToFrameRect(frame), ToFrameRect(screen.availableGeometry()));
    if (fitted == ToFrameRect(frame))
        return;
    const QRect inside = window->geometry();
    window->setGeometry(fitted.x + (inside.x() - frame.x()), fitted.y + (inside.y() - frame.y()),
                        fitted.width - (frame.width() - inside.width()),
                        fitted.height - (frame.height() - inside.height()));
}
