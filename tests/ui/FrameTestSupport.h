#pragma once
// Shared pieces of the frame window tests: a temporary profile directory, the message box
// watcher, and key and mouse input sent through the application as the toolkit delivers it.

#include "platform/text/CodePage.h"
#include "platform/ui/TestSeam.h"
#include "platform/ui/WinApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <string>
#include <vector>

struct CShownMessage {
    std::string text;    // UTF-8
    std::string caption; // UTF-8
};

// Records every message box instead of showing it, answering OK (and every beep).
class CMessageBoxWatch {
public:
    CMessageBoxWatch() {
        ui_seam::Installed().messageBox = [this](const CString& text, const CString& caption,
                                                 UINT) {
            shown.push_back({Cp932ToUtf8(text), Cp932ToUtf8(caption)});
            return IDOK;
        };
    }
    ~CMessageBoxWatch() { ui_seam::Installed().messageBox = nullptr; }
    std::vector<CShownMessage> shown;
};

// A key press on the widget, delivered through the application (so its event hook sees it).
// True when somebody consumed it.
inline bool PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    const bool consumed = QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
    return consumed && press.isAccepted();
}

// Handles what is pending, windows closed with deleteLater included (outside a running loop
// the toolkit would keep them until one runs).
inline void ProcessEvents() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
