// What the application object tells the user: a main window that cannot be created, a profile
// write that does not reach the disk (once per run of failures), a help file that is missing;
// and the grey colours of every dialog and message box.

#include "tests/ui/FrameTestSupport.h"

#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <iterator>
#include <vector>

namespace {
bool g_failCreate = false;

class CPlainDoc : public CDocument {
    DECLARE_DYNCREATE(CPlainDoc)
};
IMPLEMENT_DYNCREATE(CPlainDoc, CDocument)

class CPlainView : public CView {
    DECLARE_DYNCREATE(CPlainView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainView, CView)

class CFailingFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CFailingFrame)
    DECLARE_MESSAGE_MAP()
public:
    int OnCreate(LPCREATESTRUCT cs) override {
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        return g_failCreate ? -1 : 0;
    }
};
IMPLEMENT_DYNCREATE(CFailingFrame, CFrameWnd)
// clang-format off
BEGIN_MESSAGE_MAP(CFailingFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()
// clang-format on

const StringResource kStrings[] = {{9300, "Fail test\nDoc"},
                                   {AFX_IDS_APP_TITLE, "フロッピーラベル印刷ソフトVYL Raziza"}};
} // namespace

TEST(AppMessagesTest, FailedMainWindowIsReportedAndLeavesNoDocument) {
    AfxRegisterStrings(kStrings, std::size(kStrings));
    for (bool fail : {true, false}) {
        SCOPED_TRACE(fail);
        g_failCreate = fail;
        QTemporaryDir dir;
        CWinApp app;
        app.SetProfilePath((dir.path() + "/X.INI").toStdString());
        app.InitFramework();
        CMessageBoxWatch watch;
        auto* t = new CSingleDocTemplate(9300, RUNTIME_CLASS(CPlainDoc),
                                         RUNTIME_CLASS(CFailingFrame), RUNTIME_CLASS(CPlainView));
        app.AddDocTemplate(t);
        app.OnFileNew();
        if (fail) {
            ASSERT_EQ(watch.shown.size(), 1u);
            EXPECT_EQ(watch.shown[0].text, "空のドキュメント生成に失敗しました。");
            EXPECT_EQ(watch.shown[0].caption, "フロッピーラベル印刷ソフトVYL Raziza");
            EXPECT_EQ(app.m_pMainWnd, nullptr);
            EXPECT_EQ(t->GetOnlyDocument(), nullptr);
            EXPECT_EQ(app.Run(), 0); // no main window: the loop ends at once
        } else {
            EXPECT_TRUE(watch.shown.empty());
            ASSERT_NE(app.m_pMainWnd, nullptr);
            EXPECT_NE(t->GetOnlyDocument(), nullptr);
            app.m_pMainWnd->DestroyWindow();
        }
        ProcessEvents();
    }
    g_failCreate = false;
}

TEST(AppMessagesTest, ProfileWriteFailureIsToldOncePerRunOfFailures) {
    QTemporaryDir dir;
    // A directory where the file should be, made after start-up (one there from the start is
    // told at start-up): every write fails.
    const QString path = dir.path() + "/BLOCKED.INI";
    CWinApp app;
    app.SetProfilePath(path.toStdString());
    app.InitFramework();
    ASSERT_TRUE(QDir().mkpath(path + "/sub"));
    CMessageBoxWatch watch;
    EXPECT_FALSE(app.WriteProfileString("Option", "CurTitle", "A"));
    EXPECT_FALSE(app.WriteProfileString("Option", "CurTitle", "B"));
    EXPECT_TRUE(watch.shown.empty()); // told from the message loop, not inside the write
    ProcessEvents();
    ASSERT_EQ(watch.shown.size(), 1u);
    const std::string& text = watch.shown[0].text;
    EXPECT_NE(text.find(path.toStdString()), std::string::npos) << text;
    EXPECT_NE(text.find("書き込めませんでした"), std::string::npos) << text;
    EXPECT_NE(text.find("理由: "), std::string::npos) << text;

    // After a success, the next failure is told again.
    ASSERT_TRUE(QDir(path).removeRecursively());
    EXPECT_TRUE(app.WriteProfileString("Option", "CurTitle", "C"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path + "/sub"));
    app.Profile().Revalidate();
    EXPECT_FALSE(app.WriteProfileString("Option", "CurTitle", "D"));
    ProcessEvents();
    EXPECT_EQ(watch.shown.size(), 2u);
}

TEST(AppMessagesTest, HelpOpensTheFileOrSaysItIsMissing) {
    QTemporaryDir dir;
    CWinApp app;
    app.SetProfilePath((dir.path() + "/X.INI").toStdString());
    CMessageBoxWatch watch;
    std::vector<std::string> opened;
    app.m_helpOpener = [&](const std::string& p) {
        opened.push_back(p);
        return true;
    };

    const QString missing = dir.path() + "/zadavivi.html";
    app.m_pszHelpFilePath = CString(missing.toStdString());
    app.OnHelpIndex();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(watch.shown.size(), 1u);
    EXPECT_NE(watch.shown[0].text.find(missing.toStdString()), std::string::npos);
    EXPECT_NE(watch.shown[0].text.find("見つかりません"), std::string::npos);

    QFile f(missing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    app.OnHelpIndex();
    EXPECT_EQ(opened, std::vector<std::string>{missing.toStdString()});
    EXPECT_EQ(watch.shown.size(), 1u);

    // No browser opens it: the program's own window shows the page.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><head><title>help</title></head><body><h1>目次</h1><p>使い方</p></body></html>");
    f.close();
    app.m_helpOpener = [](const std::string&) { return false; };
    app.OnHelpIndex();
    EXPECT_EQ(watch.shown.size(), 1u) << "no message: the page is shown";
    QTextBrowser* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("helpWindow") && w->isVisible())
            window = qobject_cast<QTextBrowser*>(w);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->toPlainText().contains(QString::fromUtf8("使い方")));
    EXPECT_TRUE(window->windowTitle().endsWith(QString::fromUtf8("ヘルプ")));
    window->close();

    // A page that cannot be read at all (here a folder in its place) is told.
    ASSERT_TRUE(f.remove());
    ASSERT_TRUE(QDir().mkdir(missing));
    app.OnHelpIndex();
    ASSERT_EQ(watch.shown.size(), 2u);
    EXPECT_NE(watch.shown[1].text.find("開けませんでした"), std::string::npos);
}

TEST(AppMessagesTest, HelpFileIsTheProgramsHtmlPage) {
    CWinApp app;
    app.InitFramework();
    const std::string path = app.m_pszHelpFilePath.bytes();
    // The test executable is named after its folder; the help page takes the executable's name.
    // It has none, so the path is where an installed program looks, which the message names.
    EXPECT_EQ(path, AfxHelpFileCandidates(AfxExecutablePath()).front());
    EXPECT_NE(path.find("/share/test_ui/test_ui.html"), std::string::npos) << path;
}

TEST(AppMessagesTest, HelpFileIsFoundInstalledInTheBuildTreeOrInTheSourceTree) {
    struct Case {
        const char* exe;                  // the program, under a fresh directory
        std::vector<const char*> present; // the files there
        const char* found;                // what the lookup answers
    };
    const Case cases[] = {
        // Installed under any prefix: PREFIX/bin/NAME reads PREFIX/share/NAME/NAME.html.
        {"usr/bin/zadavivi",
         {"usr/share/zadavivi/zadavivi.html"},
         "usr/share/zadavivi/zadavivi.html"},
        {"opt/x/bin/zadavivi",
         {"opt/x/share/zadavivi/zadavivi.html"},
         "opt/x/share/zadavivi/zadavivi.html"},
        // The build tree's copy beside the program, and the source tree around the build.
        {"src/build/zadavivi",
         {"src/build/docs/help/zadavivi.html"},
         "src/build/docs/help/zadavivi.html"},
        {"src/build/zadavivi", {"src/docs/help/zadavivi.html"}, "src/docs/help/zadavivi.html"},
        // The installed page comes first.
        {"usr/bin/zadavivi",
         {"usr/bin/docs/help/zadavivi.html", "usr/share/zadavivi/zadavivi.html"},
         "usr/share/zadavivi/zadavivi.html"},
        // The page and its folder take the executable's name in lower case.
        {"usr/bin/ZADAVIVI",
         {"usr/share/zadavivi/zadavivi.html"},
         "usr/share/zadavivi/zadavivi.html"},
        // Nothing there: the installed place, written without "..".
        {"usr/bin/zadavivi", {}, "usr/share/zadavivi/zadavivi.html"},
        // A folder with the page's name is not the page.
        {"usr/bin/zadavivi",
         {"usr/share/zadavivi/zadavivi.html/"},
         "usr/share/zadavivi/zadavivi.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exe);
        QTemporaryDir dir;
        const QString root = QFileInfo(dir.path()).canonicalFilePath() + "/";
        for (const char* present : c.present) {
            const QString path = root + present;
            if (path.endsWith('/')) {
                ASSERT_TRUE(QDir().mkpath(path));
                continue;
            }
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(AfxFindHelpFile((root + c.exe).toStdString()), (root + c.found).toStdString());
    }
}

TEST(AppMessagesTest, DialogsAndMessageBoxesAreGreyWithBlackText) {
    CWinApp app;
    app.SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    QDialog dialog;
    QMessageBox box;
    QWidget plain;
    for (QWidget* w : {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(&box)}) {
        w->ensurePolished(); // as showing the window does
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor(192, 192, 192));
        EXPECT_EQ(w->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    }
    // Other windows keep the toolkit's colours.
    EXPECT_NE(plain.palette().color(QPalette::Window), QColor(192, 192, 192));
}

// A disabled check box of the toolkit's dialogs (the font dialog's) keeps a readable label: the
// style's own grey for disabled text is nearly the dialog's grey.
TEST(AppMessagesTest, DisabledTextStaysReadableOnTheDialogGrey) {
    CWinApp app;
    app.SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    QDialog dialog;
    auto* box = new QCheckBox(QStringLiteral("縦中横 WWWW"), &dialog);
    box->setEnabled(false);
    box->adjustSize();
    dialog.resize(box->size());
    dialog.ensurePolished();
    box->ensurePolished();
    const QImage picture = box->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += picture.constScanLine(y)[x] < 150 ? 1 : 0;
    EXPECT_GT(dark, 40) << "the label's pixels are lost in the background";
}
