#include "platform/gdi/PageOutput.h"

#include <QGuiApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
// Batch printing keeps standard error to its own one-line messages: the toolkit's notes and
// warnings (a missing runtime directory, font substitutions) are dropped, its errors kept.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "zadavivi-print: %s\n", message.toLocal8Bit().constData());
}
} // namespace

struct CGraphicsSession::Impl {
    std::unique_ptr<QGuiApplication> app;
};

// Batch printing needs fonts, images, PDF and printers but no window: without a platform chosen
// by the user it runs on the offscreen platform, so it works without a display.
CGraphicsSession::CGraphicsSession(int& argc, char** argv) : m_impl(std::make_unique<Impl>()) {
    if (QCoreApplication::instance() != nullptr)
        return;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietMessages);
    m_impl->app = std::make_unique<QGuiApplication>(argc, argv);
}

CGraphicsSession::~CGraphicsSession() = default;

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}
