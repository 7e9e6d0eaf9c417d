#pragma once
// Platform-private: what the modal dialogs do alike when they run. Each belongs to the window
// given, else to the main window; and inside its loop a test's modal hook (ui/TestSeam.h) gets
// it, then a dialog the hook left open is closed, so that a test never hangs.

#include "platform/ui/TestSeam.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WndImpl.h"

#include <QTimer>

#include <functional>

inline QWidget* ModalOwner(CWnd* parent) {
    if (!parent && AfxGetApp())
        parent = AfxGetApp()->m_pMainWnd;
    return WidgetOf(parent);
}

// `loop` is the dialog's window, whose loop runs the hook.
inline void QueueModalHook(CDialog& dialog, QObject* loop, std::function<void()> closeIfOpen) {
    const ui_seam::ModalHook& hook = ui_seam::Installed().modal;
    if (!hook)
        return;
    QTimer::singleShot(0, loop, [&dialog, hook, closeIfOpen = std::move(closeIfOpen)] {
        hook(dialog);
        closeIfOpen();
    });
}
