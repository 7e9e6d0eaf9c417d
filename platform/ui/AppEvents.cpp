#include "platform/ui/AppEvents.h"

#include "platform/ui/Document.h"
#include "platform/ui/FrameWidget.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// Built on first use, so registration does not depend on the initialization order of globals.
std::vector<CFrameWnd*>& Frames() {
    static std::vector<CFrameWnd*> frames;
    return frames;
}

bool g_idlePending = false;
bool g_revalidatedThisBatch = false;
bool g_fileChanged = false; // the profile changed on disk since the last idle time

void RunIdle() {
    g_idlePending = false;
    g_revalidatedThisBatch = false;
    const bool redraw = g_fileChanged;
    g_fileChanged = false;
    const std::vector<CFrameWnd*> frames = Frames(); // a command may close a frame
    for (CFrameWnd* frame : frames) {
        if (std::find(Frames().begin(), Frames().end(), frame) == Frames().end())
            continue;
        // Another program's edit shows on the sheet as the user's own does.
        if (redraw)
            if (CDocument* doc = frame->GetActiveDocument())
                doc->UpdateAllViews(nullptr);
        if (std::find(Frames().begin(), Frames().end(), frame) != Frames().end())
            frame->OnIdleUpdateCmdUI();
    }
}

bool IsHandledMessage(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::Paint:
    case QEvent::Close:
    case QEvent::Show:
        return true;
    default:
        return false;
    }
}

class CAppEventFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // A key that a shortcut takes (Alt+I for 入力) comes as a shortcut override, never as a
        // key press: Alt released after it was not pressed alone.
        if (type == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Alt)
            m_altAlone = false;
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWidgetType() &&
            MenuBarKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)))
            return true;
        if (!IsHandledMessage(type))
            return false;
        if (!g_revalidatedThisBatch) {
            // Another instance or a hand edit may have changed the file since the last message.
            g_revalidatedThisBatch = true;
            AfxBeginMessage();
            AfxScheduleIdle();
        }
        if (type == QEvent::KeyPress && watched->isWidgetType())
            return TranslateKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
        if (type != QEvent::Paint)
            AfxScheduleIdle();
        return false;
    }

private:
    // F10, or Alt pressed and released alone, opens the main window's menu bar at its first
    // menu, as desktop programs do; the toolkit's styles do it for Alt only in some cases.
    bool MenuBarKey(QWidget* widget, QKeyEvent* key) {
        const bool press = key->type() == QEvent::KeyPress;
        const bool lone = (key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier)) == 0;
        if (key->key() == Qt::Key_Alt && lone) {
            if (press) {
                m_altAlone = !key->isAutoRepeat() || m_altAlone;
                return false;
            }
            // The release is taken here, so a style's own Alt handling does not act twice.
            if (!std::exchange(m_altAlone, false))
                return false;
            return OpenMenuBar(widget);
        }
        if (press)
            m_altAlone = false;
        if (press && key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier)
            return OpenMenuBar(widget);
        return false;
    }
    static bool OpenMenuBar(QWidget* widget) {
        auto* window = dynamic_cast<CFrameWidget*>(widget->window());
        if (!window || QApplication::activePopupWidget())
            return false;
        QMenuBar* bar = window->menuWidget() ? window->menuBar() : nullptr;
        if (!bar)
            return false;
        for (QAction* action : bar->actions())
            if (action->isVisible() && action->isEnabled() && action->menu()) {
                bar->setActiveAction(action);
                return true;
            }
        return false;
    }
    bool m_altAlone = false;

    static bool TranslateKey(QWidget* widget, QKeyEvent* key) {
        // The top-level window is asked, so a key pressed in a child widget still reaches the
        // frame's accelerators, while windows of other kinds keep their keys.
        auto* window = dynamic_cast<CFrameWidget*>(widget->window());
        if (!window || !window->Owner())
            return false;
        CFrameWnd* frame = window->Owner();
        const UINT cmd = frame->TranslateAccelerator(key->key(), key->modifiers().toInt());
        if (cmd == 0)
            return false;
        // The key is the command's: a disabled command's key does nothing at all.
        frame->OnCommand(cmd, CN_COMMAND);
        return true;
    }
};
} // namespace

void AfxInstallAppEvents() {
    static CAppEventFilter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new CAppEventFilter(qApp);
    qApp->installEventFilter(filter);
    // Another running program's write reaches a window that receives no message (nobody touches
    // it) too: the file is looked at twice a second, one stat call, and a change makes an idle
    // time (caption, open dialogs, sheet) as a message would.
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, qApp, [] {
        if (AfxRevalidateProfile())
            AfxScheduleIdle();
    });
    watch->start(500); // ms
}

bool AfxRevalidateProfile() {
    CWinApp* app = AfxGetApp();
    if (!app || !app->Profile().Revalidate())
        return false;
    g_fileChanged = true;
    return true;
}

void AfxBeginMessage() {
    AfxRevalidateProfile();
    if (CWinApp* app = AfxGetApp())
        app->Journal().Seal();
}

void AfxScheduleIdle() {
    if (g_idlePending || !qApp)
        return;
    g_idlePending = true;
    // A zero timer runs from the event loop, after the current handler has returned.
    QTimer::singleShot(0, qApp, RunIdle);
}

void AfxRegisterFrame(CFrameWnd* frame) {
    Frames().push_back(frame);
}

void AfxUnregisterFrame(CFrameWnd* frame) {
    auto& f = Frames();
    f.erase(std::remove(f.begin(), f.end(), frame), f.end());
}
