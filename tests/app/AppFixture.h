#pragma once
// The whole program started as main() starts it, on a profile in a temporary directory:
// InitFramework, then InitInstance, which opens the main window with its view.

#include "app/MainFrame.h"
#include "app/VylcardApp.h"
#include "platform/text/CodePage.h"
#include "platform/ui/TestSeam.h"
#include "platform/ui/WndImpl.h"
#include "render/VylcardView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTemporaryDir>

#include <string>

inline std::string ReadBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll().toStdString();
}

inline void WriteBytes(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

inline void ProcessEvents() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A key press delivered through the application; true when somebody consumed it.
inline bool PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    const bool consumed = QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
    return consumed && press.isAccepted();
}

template <typename App = CVylcardApp> class AppFixtureT : public ::testing::Test {
protected:
    // The profile the program starts on; empty: no file.
    virtual std::string InitialProfile() const { return {}; }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        profilePath = dir.path() + "/ZADAVIVI.INI";
        if (!InitialProfile().empty())
            WriteBytes(profilePath, InitialProfile());
        app.SetProfilePath(profilePath.toStdString());
        app.InitFramework();
        ASSERT_TRUE(app.InitInstance());
        frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        view = dynamic_cast<CVylcardView*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        window = qobject_cast<QMainWindow*>(WidgetOf(frame));
        ASSERT_NE(window, nullptr);
        ProcessEvents();
    }
    void TearDown() override {
        if (app.m_pMainWnd)
            app.OnAppExit();
        app.ExitInstance();
        ProcessEvents();
    }

    CUiRecorder ui; // no message box or dialog waits for a person
    QTemporaryDir dir;
    QString profilePath;
    App app;
    CMainFrame* frame = nullptr;
    CVylcardView* view = nullptr;
    QMainWindow* window = nullptr;
};

using AppFixture = AppFixtureT<>;
