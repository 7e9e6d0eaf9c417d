#pragma once
// Platform-private: the toolkit side of a CWnd.

#include "platform/ui/Wnd.h"

#include <QPointer>
#include <QWidget>

struct CWndImpl {
    QPointer<QWidget> widget;
    virtual ~CWndImpl() = default;
};

// The widget of a CWnd, or null.
inline QWidget* WidgetOf(const CWnd* wnd) {
    return (wnd && wnd->Impl()) ? wnd->Impl()->widget.data() : nullptr;
}
