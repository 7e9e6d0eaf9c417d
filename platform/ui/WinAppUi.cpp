#include "platform/gdi/QtColor.h"
#include "platform/text/CodePage.h"
#include "platform/text/QtText.h"
#include "platform/ui/AppEvents.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/PrintSetup.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/StartupChecks.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WndImpl.h"

#include <QApplication>
#include <QColor>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QPrinter>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include <cerrno>

// The window side of the application object: start-up, the message loop, the framework's
// settings, its commands and its messages.

namespace {
// A file-system path in code page 932 for a message; characters it cannot hold become '?'.
CString PathForMessage(const std::string& path) {
    if (auto cp = Utf8ToCp932(path))
        return *cp;
    std::string ascii;
    for (unsigned char c : path)
        ascii += c < 0x80 ? static_cast<char>(c) : '?';
    return CString(ascii);
}

// The reason of a failed write, in the user's words: what the error concerns, then its errno.
CString WriteFailureReason(const CProfileStore::WriteFailure& f) {
    using profile::Fault;
    switch (f.fault) {
    case Fault::NotRegularFile:
        return Sjis("通常のファイルではありません（フォルダ、FIFO、デバイスなど）");
    case Fault::ForeignLink:
        return Sjis("共有のフォルダにある、ほかのユーザーのリンクです");
    case Fault::LockHeld:
        return Sjis("ほかのプログラムが設定ファイルをロックしたままです");
    case Fault::LockFile:
        return Sjis("ロックファイル「") + PathForMessage(f.what + ".lock") +
               Sjis("」が使えません（リンクか、通常のファイルでないか、"
                    "書き込みが許可されていません）");
    case Fault::NoLocation:
        return Sjis("ホームディレクトリがわかりません"
                    "（HOME が設定されておらず、ユーザー情報もありません）");
    case Fault::UnsafeFolder:
        return Sjis("フォルダ「") + PathForMessage(f.folder) +
               Sjis("」はほかのユーザーのものか、ほかのユーザーが書き込めるので、"
                    "そこを通して書き込みません");
    case Fault::ForeignLockFile:
        return Sjis("ロックファイル「") + PathForMessage(f.folder) +
               Sjis("」はほかのユーザーが作ったものです"
                    "（そのユーザーが書き込めるフォルダにあります）");
    case Fault::TooLarge:
        return Sjis("ファイルが大きすぎます（") +
               FormatString("%lld", static_cast<long long>(f.fileBytes)) +
               Sjis(" バイト。設定ファイルは ") +
               FormatString("%lld", static_cast<long long>(profile::kMaxProfileBytes)) +
               Sjis(" バイト（256 MiB）までです）");
    case Fault::Folder:
        if (f.error == EACCES || f.error == EPERM)
            return Sjis("保存先のフォルダに書き込みが許可されていません");
        break;
    case Fault::File:
        break;
    }
    switch (f.error) {
    case EACCES:
    case EPERM:
        return Sjis("書き込みが許可されていません");
    case EROFS:
        return Sjis("読み取り専用の場所です");
    case ENOSPC:
    case EDQUOT:
        return Sjis("ディスクに空きがありません");
    case EIO:
        return Sjis("ディスクの読み書きに失敗しました");
    case ENOENT:
    case ENOTDIR:
        return Sjis("保存先のフォルダがありません");
    default:
        return Sjis("エラー ") + FormatString("%d", f.error) + " (" + PathForMessage(f.reason) +
               ")";
    }
}

// The toolkit's own dialogs (print, colour, file choice) speak the program's language, Japanese,
// whatever the system's locale: their texts come from Qt's Japanese translation. Installed once
// per process; without the translation file they stay in English.
void InstallToolkitTranslation() {
    static bool installed = false;
    if (installed || !qApp)
        return;
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        installed = true;
    } else {
        delete translator;
    }
}
} // namespace

std::vector<std::string> AfxHelpFileCandidates(const std::string& exe) {
    const QFileInfo info(QString::fromStdString(exe));
    const QString base = info.completeBaseName().toLower();
    const QString name = base + QStringLiteral(".html");
    const QString dir = info.absolutePath();
    const QString candidates[] = {
        dir + QStringLiteral("/../share/") + base + QStringLiteral("/") + name,
        dir + QStringLiteral("/docs/help/") + name,
        dir + QStringLiteral("/../docs/help/") + name,
    };
    std::vector<std::string> paths;
    for (const QString& c : candidates)
        paths.push_back(QDir::cleanPath(c).toStdString());
    return paths;
}

std::string AfxFindHelpFile(const std::string& exe) {
    const std::vector<std::string> candidates = AfxHelpFileCandidates(exe);
    for (const std::string& c : candidates)
        if (QFileInfo(QString::fromStdString(c)).isFile())
            return QFileInfo(QString::fromStdString(c)).canonicalFilePath().toStdString();
    return candidates.front();
}

int AfxMessageBox(const char* text, UINT type) {
    CWinApp* app = AfxGetApp();
    CWnd noWindow;
    CWnd* owner = app && app->m_pMainWnd ? app->m_pMainWnd : &noWindow;
    return owner->MessageBox(text, nullptr, type);
}

void CWinApp::InitFramework() {
    const std::string exe = AfxExecutablePath();
    if (m_pszAppName.IsEmpty())
        m_pszAppName = AfxLoadString(AFX_IDS_APP_TITLE);
    m_pszExeName = CString(QFileInfo(QString::fromStdString(exe)).completeBaseName().toStdString());
    m_pszHelpFilePath = CString(AfxFindHelpFile(exe));
#ifdef ZADAVIVI_APP_ID
    // The desktop entry's name: the window system matches the program's windows to the entry,
    // its name and its icon by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZADAVIVI_APP_ID));
#endif
    InstallToolkitTranslation();
    // A write that does not reach the disk is told once per run of failures; the box waits for
    // the message loop so that the write's caller (a keystroke's handler) is not interrupted.
    Profile().SetWriteFailureHook([](const CProfileStore::WriteFailure& f) {
        CString text = Sjis("設定ファイル「") + PathForMessage(f.what) +
                       Sjis("」に書き込めませんでした。\n理由: ") + WriteFailureReason(f) +
                       Sjis("\n変更した内容は保存されていません。");
        QTimer::singleShot(0, qApp, [text] { AfxMessageBox(text); });
    });
    // A profile path that cannot be used at all is told at once, not at the first edit.
    if (const auto& unusable = Profile().UnusableFile()) {
        const CString what = unusable->what.empty()
                                 ? Sjis("設定ファイルの置き場所がわかりません。")
                                 : Sjis("設定ファイル「") + PathForMessage(unusable->what) +
                                       Sjis("」を使えません。");
        // A folder that may not be written through still lets the file be read and shown.
        const bool read = unusable->fault == profile::Fault::UnsafeFolder;
        CString text =
            what + Sjis("\n理由: ") + WriteFailureReason(*unusable) +
            (read ? Sjis("\n設定は読み込みましたが、変更した内容は保存されません。")
                  : Sjis("\nすべて既定の設定で始めます。変更した内容は保存されません。"));
        QTimer::singleShot(0, qApp, [text] { AfxMessageBox(text); });
    }
    AfxInstallAppEvents();
}

int CWinApp::Run() {
    if (m_pMainWnd && qApp)
        QApplication::exec();
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    if (m_stdSettingsLoaded)
        SaveStdProfileSettings();
    return 0;
}

void CWinApp::SetDialogBkColor(COLORREF background, COLORREF text) {
    SetDialogColors(background, text); // the program's dialogs built from templates
    if (!qApp)
        return;
    QPalette palette = QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, ToQColor(background)); // every group's
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
            palette.setColor(group, role, ToQColor(text));
    // Disabled text in the old platform's grey text: the style's own grey is nearly the dialog's
    // grey, and a disabled label would vanish on it.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    QApplication::setPalette(palette, "QDialog");
    QApplication::setPalette(palette, "QMessageBox");
}

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles) {
    m_stdSettingsLoaded = true;
    m_recentFiles.clear();
    for (UINT i = 1; i <= maxRecentFiles; ++i)
        m_recentFiles.push_back(
            GetProfileString("Recent File List", FormatString("File%u", i), ""));
    m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
    m_nLoadedPreviewPages = m_nNumPreviewPages;
}

void CWinApp::SaveStdProfileSettings() {
    for (std::size_t i = 0; i < m_recentFiles.size(); ++i)
        if (!m_recentFiles[i].IsEmpty())
            WriteProfileString("Recent File List", FormatString("File%zu", i + 1),
                               m_recentFiles[i]);
    // Print preview stores its choice itself when it closes; writing back the count read at
    // start-up would undo it (and another program's choice too).
    if (m_nNumPreviewPages != 0 && m_nNumPreviewPages != m_nLoadedPreviewPages)
        WriteProfileInt("Settings", "PreviewPages", static_cast<int>(m_nNumPreviewPages));
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    if (pTemplate)
        m_templates.emplace_back(pTemplate);
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const {
    return m_templates.empty() ? nullptr : m_templates.front().get();
}

void CWinApp::OnFileNew() {
    if (CDocTemplate* t = GetFirstDocTemplate())
        t->OpenDocumentFile(nullptr);
}

// The program has no document file type (its document string names no filter and no
// extension), so there is no file to offer; its enabling keeps the command off anyway.
void CWinApp::OnFileOpen() {}

void CWinApp::OnAppExit() {
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        frame->OnClose();
}

void CWinApp::OnHelpIndex() {
    const std::string path = m_pszHelpFilePath.bytes();
    if (path.empty() || !QFileInfo::exists(QString::fromStdString(path))) {
        AfxMessageBox(Sjis("ヘルプファイル「") + PathForMessage(path) +
                      Sjis("」が見つかりません。"));
        return;
    }
    // The desktop's browser when it has one; otherwise (or when it does not open the page) a
    // window of the program's own shows it.
    const bool opened =
        m_helpOpener
            ? m_helpOpener(path)
            : AfxDesktopHasBrowser() &&
                  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    if (opened || AfxShowHelpWindow(path, Cp932ToUtf8(m_pszAppName) + " ヘルプ"))
        return;
    AfxMessageBox(Sjis("ヘルプファイル「") + PathForMessage(path) +
                  Sjis("」を開けませんでした。ブラウザで開いてください。"));
}

std::optional<CPageCorrection> CWinApp::GetPrinterCorrection(const CString&) {
    return std::nullopt;
}

void CWinApp::OnPrinterCalibration(CWnd*, const CString&) {}

void CWinApp::OnFilePrintSetup() {
    QString chosen;
    PrintSetupCalibration calibrate;
    if (HasPrinterCalibration())
        calibrate = [this](QWidget* dialog, const QString& printer) {
            // The set-up dialog stands in as the calibration dialog's parent for as long as it
            // runs.
            CWnd parent;
            parent.AttachImpl(std::make_unique<CWndImpl>(dialog));
            OnPrinterCalibration(&parent, FromQString(printer).value_or(CString()));
            parent.Impl()->widget = nullptr; // the set-up dialog is not the host's to delete
        };
    if (AfxRunPrintSetupDialog(WidgetOf(m_pMainWnd), ToQString(m_printerName), chosen, calibrate))
        m_printerName = FromQString(chosen).value_or(CString());
}

CString CWinApp::GetPrinterName() const {
    if (!m_printerName.IsEmpty())
        return m_printerName;
    return FromQString(AfxDefaultPrinterName()).value_or(CString());
}

void CWinApp::SetPrinterName(const char* name) {
    m_printerName = name;
    AfxAppPrinter().setPrinterName(ToQString(m_printerName));
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    AfxStartToolkit(argc, argv);
    app->InitFramework();
    AfxReportMissingFonts(CheckProgramFonts());
    const int code = app->InitInstance() ? app->Run() : app->ExitInstance();
    AfxStopToolkit();
    return code;
}
