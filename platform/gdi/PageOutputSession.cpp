#include "platform/gdi/PageOutput.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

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
    m_impl->app = std::make_unique<QGuiApplication>(argc, argv);
}

CGraphicsSession::~CGraphicsSession() = default;
