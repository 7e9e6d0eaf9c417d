/*
 * Finds out whether the desktop can open HTML in a browser, and shows a local help page in a
 * window of the program's own. Neither function calls the other; choosing between them is up to
 * the caller.
 */
#include "platform/ui/HelpWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>

bool AfxDesktopHasBrowser() {
    if (!qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    // Also false when xdg-mime could not be started. The caller is blocked for up to three
    // seconds, plus one after the kill.
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    // A clean exit with empty output means no default application is set.
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

bool AfxShowHelpWindow(const std::string& path, const std::string& utf8Title) {
    const QString file = QFile::decodeName(QByteArray::fromStdString(path));
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        return false;
    // WA_DeleteOnClose deletes the window on closing and QPointer then turns null, so the next
    // call builds a new one; an open window is reused.
    static QPointer<QTextBrowser> window;
    if (!window) {
        window = new QTextBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("helpWindow"));
        // Links to other pages of the help stay here; links to the web go to nothing that
        // cannot open them, so they are shown as text only.
        window->setOpenExternalLinks(false);
        window->resize(720, 640);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect room = screen->availableGeometry();
            window->resize(std::min(720, room.width()), std::min(640, room.height()));
        }
    }
    window->setWindowTitle(QString::fromUtf8(utf8Title.c_str()));
    window->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}
