#pragma once
// Platform-private: the toolkit side of a CWnd.

#include "platform/ui/Wnd.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

struct CWndImpl {
    explicit CWndImpl(QWidget* w = nullptr) : widget(w) {}
    QPointer<QWidget> widget;
    virtual ~CWndImpl() = default;
    // The window text: a window's title; controls override it with the text they show.
    virtual QString Text() const { return widget ? widget->windowTitle() : QString(); }
    virtual void SetText(const QString& text) {
        if (widget)
            widget->setWindowTitle(text);
    }
};

// The widget of a CWnd, or null.
inline QWidget* WidgetOf(const CWnd* wnd) {
    return (wnd && wnd->Impl()) ? wnd->Impl()->widget.data() : nullptr;
}

// Which CWnd stands for a widget (GetFocus, GetDlgItem find it through this).
inline void BindWnd(QWidget* widget, CWnd* wnd) {
    if (widget)
        widget->setProperty("zadavivi.wnd", QVariant::fromValue(reinterpret_cast<quintptr>(wnd)));
}
inline CWnd* WndOf(const QWidget* widget) {
    return widget ? reinterpret_cast<CWnd*>(widget->property("zadavivi.wnd").value<quintptr>())
                  : nullptr;
}

// The control id a dialog's control widget carries (GetDlgItem looks it up).
inline void SetControlId(QWidget* widget, int id) {
    widget->setProperty("zadavivi.id", id);
}
inline bool HasControlId(const QWidget* widget, int id) {
    const QVariant v = widget->property("zadavivi.id");
    return v.isValid() && v.toInt() == id;
}
