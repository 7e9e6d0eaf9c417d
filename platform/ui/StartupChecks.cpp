#include "platform/ui/StartupChecks.h"

#include "platform/text/CodePage.h"
#include "platform/ui/WinApp.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
std::string ProgramName() {
    return QFileInfo(QString::fromStdString(AfxExecutablePath())).fileName().toStdString();
}

// The toolkit's messages while it starts: its platform plugin's complaints about the display
// are held back, and given on when it started after all; its fatal message (that it "failed to
// start" and that reinstalling may help) becomes one line of our own and exit status 1.
struct HeldMessage {
    // Category and text are copied, because the context's pointers need not outlive the handler
    // call; the replay builds a new context around the copied category.
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<HeldMessage> g_held;
QtMessageHandler g_previous = nullptr;
std::unique_ptr<QApplication> g_toolkit;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", AfxNoDisplayMessage(ProgramName()).c_str());
        std::fflush(stderr);
        // The application object is only half built at this point, so the process ends without
        // running static destructors or exit handlers. _Exit need not flush streams, hence the
        // flush before it.
        std::_Exit(1);
    }
    g_held.push_back({type, context.category ? context.category : "default", text});
}
} // namespace

std::string AfxNoDisplayMessage(const std::string& program) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string why;
    // An empty variable counts as unset. DISPLAY is named first when both are set: with
    // DISPLAY=":1" the reason reads "cannot open the display :1", whatever WAYLAND_DISPLAY holds.
    if ((!display || !*display) && (!wayland || !*wayland))
        why = "DISPLAY and WAYLAND_DISPLAY are not set";
    else if (display && *display)
        why = std::string("cannot open the display ") + display;
    else
        why = std::string("cannot open the display ") + wayland;
    return program + ": needs a graphical display (X11 or Wayland): " + why;
}

// QApplication keeps the reference to argc and the argv pointer, so both must stay alive until
// AfxStopToolkit.
void AfxStartToolkit(int& argc, char** argv) {
    if (qApp)
        return;
    g_previous = qInstallMessageHandler(StartupMessageHandler);
    g_toolkit = std::make_unique<QApplication>(argc, argv);
    // The former handler is back before the replay, so a message given on cannot land in g_held
    // while the loop walks it.
    qInstallMessageHandler(g_previous);
    for (const HeldMessage& m : g_held) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
        if (g_previous)
            g_previous(m.type, context, m.text);
        else
            std::fprintf(stderr, "%s\n", m.text.toLocal8Bit().constData());
    }
    g_held.clear();
}

void AfxStopToolkit() {
    // Does nothing if AfxStartToolkit found an application object already there, since g_toolkit
    // is then empty.
    g_toolkit.reset();
}

bool AfxReportMissingFonts(const FontCheck& fonts) {
    if (fonts.Usable())
        return true;
    std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), fonts.Message().c_str());
    // Without a Japanese font the Japanese text itself is drawn as empty boxes: the same
    // message follows in English, which the fonts that are there can draw.
    AfxMessageBox(Sjis("ラベルを表示・印刷するための日本語フォントが見つかりません。\n不足している"
                       "フォント: ") +
                  CString(fonts.MissingList()) +
                  Sjis("\n次のコマンドでインストールしてください:\n") +
                  CString(kFontInstallCommand) +
                  CString("\n\nNo font with Japanese glyphs is installed, so labels cannot be "
                          "shown or printed.\nMissing fonts: ") +
                  CString(fonts.MissingList()) + CString("\nInstall them with:\n") +
                  CString(kFontInstallCommand));
    return false;
}
