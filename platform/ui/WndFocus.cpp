#include "platform/ui/Wnd.h"

#include "platform/ui/WndImpl.h"

#include <QApplication>

// The window with the keyboard focus: the focus widget, or the nearest widget above it that
// belongs to a CWnd (its glue marks it with the "afxWnd" property).
CWnd* CWnd::GetFocus() {
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
        const QVariant owner = w->property("afxWnd");
        if (owner.isValid())
            return reinterpret_cast<CWnd*>(owner.value<quintptr>());
    }
    return nullptr;
}
