// The installed tree as a packager gets it: `cmake --install` of this build into a fresh
// prefix, then what the desktop and the user see of it: the programs, the help page where the
// installed program looks, the desktop entry and the icons it names, the metainfo, the manual
// pages, and a page printed by the installed batch printer.

#include "platform/ui/WinApp.h"
#include "print/ToolRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

using printtest::Quote;
using printtest::RunCommand;

// The macro has to expand to a quoted literal, since QStringLiteral takes nothing else. File
// names, the Icon key and the window system's name are all compared with this one value.
const QString kAppId = QStringLiteral(ZADAVIVI_APP_ID);

// One install per test process, removed at its end.
class InstallTree : public ::testing::Test {
protected:
    // googletest runs this once, before the first test of the suite. The directory must exist
    // before Prefix() is called, because Prefix() reads s_dir.
    static void SetUpTestSuite() {
        s_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_dir->isValid());
        const std::string prefix = Prefix().toStdString();
        // --prefix replaces the configured install location, so the files land in the temporary
        // directory. The error file lies beside the prefix, not inside it. The result is only
        // stored here; SetUp judges it.
        s_install = RunCommand(Quote(CMAKE_COMMAND) + " --install " + Quote(ZADAVIVI_BINARY_DIR) +
                                   " --prefix " + Quote(prefix),
                               s_dir->filePath("install.err").toStdString());
    }
    static void TearDownTestSuite() { s_dir.reset(); }
    // A fatal failure in SetUp keeps the test body from running, so a failed install shows cmake's
    // own output in each test instead of a trail of missing files.
    void SetUp() override { ASSERT_EQ(s_install.status, 0) << s_install.out << s_install.err; }

    // Usable only between SetUpTestSuite and TearDownTestSuite, as s_dir is null outside them.
    static QString Prefix() { return s_dir->filePath("prefix"); }
    static QString Installed(const QString& relative) { return Prefix() + "/" + relative; }
    static std::string ErrFile() { return s_dir->filePath("run.err").toStdString(); }
    // A command's exit code with what it said on both streams.
    static printtest::ToolResult Run(const std::string& commandLine) {
        printtest::ToolResult r = RunCommand(commandLine, ErrFile());
        // Standard error is appended after standard output, not interleaved with it. An empty out
        // therefore means the command was silent on both streams.
        r.out += r.err;
        return r;
    }
    // "command -v" is a shell builtin, and the name goes in unquoted, so pass a plain program
    // name.
    static bool HaveTool(const char* name) {
        return RunCommand(std::string("command -v ") + name, ErrFile()).status == 0;
    }

    // Static because googletest builds a new fixture object for every test, while the install has
    // to outlive them all.
    static std::unique_ptr<QTemporaryDir> s_dir;
    static printtest::ToolResult s_install;
};
std::unique_ptr<QTemporaryDir> InstallTree::s_dir;
printtest::ToolResult InstallTree::s_install;

TEST_F(InstallTree, HoldsTheProgramsAndTheirFilesUnderTheStandardDirectories) {
    struct Entry {
        QString path;
        bool executable;
    };
    const Entry entries[] = {
        {"bin/zadavivi", true},
        {"bin/zadavivi-print", true},
        {"share/zadavivi/zadavivi.html", false},
        {"share/applications/" + kAppId + ".desktop", false},
        {"share/metainfo/" + kAppId + ".metainfo.xml", false},
        {"share/icons/hicolor/scalable/apps/" + kAppId + ".svg", false},
        {"share/man/man1/zadavivi.1", false},
        {"share/man/man1/zadavivi-print.1", false},
        {"share/doc/zadavivi/LICENSE", false},
        {"share/bash-completion/completions/zadavivi-print", false},
    };
    for (const Entry& e : entries) {
        const QFileInfo info(Installed(e.path));
        EXPECT_TRUE(info.isFile()) << e.path.toStdString();
        // Compared in both directions: a data file installed with an execute bit fails just as a
        // program without one does.
        EXPECT_EQ(info.isExecutable(), e.executable) << e.path.toStdString();
    }
    QFile license(Installed("share/doc/zadavivi/LICENSE"));
    ASSERT_TRUE(license.open(QIODevice::ReadOnly));
    EXPECT_TRUE(license.readAll().startsWith("MIT License"));
}

TEST_F(InstallTree, IconsOfEverySizeAreTheirSizeAndDrawn) {
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        // arg() replaces both %1 markers at once, so 48 gives share/icons/hicolor/48x48/apps/.
        const QString dir = QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size);
        QImage icon(Installed(dir + kAppId + ".png"));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(size, size));
        ASSERT_TRUE(icon.hasAlphaChannel());
        // Drawn, not blank: the corners stay clear, the middle is opaque, and the label's
        // white and the disk's dark edge are both there.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
        bool white = false, dark = false;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb p = icon.pixel(x, y);
                // Full opacity is required in both checks. A clear pixel is often stored as black
                // with alpha 0, and its grey value of 0 would otherwise count as dark. A grey of
                // 255 needs all three channels at 255.
                white = white || (qAlpha(p) == 255 && qGray(p) == 255);
                dark = dark || (qAlpha(p) == 255 && qGray(p) < 48);
            }
        EXPECT_TRUE(white);
        EXPECT_TRUE(dark);
    }
    QSvgRenderer scalable(Installed("share/icons/hicolor/scalable/apps/" + kAppId + ".svg"));
    EXPECT_TRUE(scalable.isValid());
    EXPECT_EQ(scalable.viewBox(), QRect(0, 0, 64, 64));
}

TEST_F(InstallTree, DesktopEntryNamesTheInstalledProgramAndIconAndValidates) {
    const QString entry = Installed("share/applications/" + kAppId + ".desktop");
    // A desktop entry has the group and key=value layout of an INI file, so QSettings can read it.
    QSettings desktop(entry, QSettings::IniFormat);
    desktop.beginGroup("Desktop Entry");
    EXPECT_EQ(desktop.value("Type").toString(), "Application");
    EXPECT_EQ(desktop.value("Icon").toString(), kAppId);
    const QString exec = desktop.value("Exec").toString();
    // Only the first word of Exec is the program: "prog %f" would give "prog", which is then
    // looked up in the installed bin directory.
    EXPECT_TRUE(QFileInfo(Installed("bin/" + exec.section(' ', 0, 0))).isExecutable())
        << exec.toStdString();
    // Under X11 the window's class is the executable's name.
    EXPECT_EQ(desktop.value("StartupWMClass").toString(), exec.section(' ', 0, 0));

    // A missing validator fails the test rather than skipping it, so the check cannot drop out
    // unnoticed.
    ASSERT_TRUE(HaveTool("desktop-file-validate")) << "desktop-file-utils is not installed";
    const auto checked = Run("desktop-file-validate " + Quote(entry.toStdString()));
    EXPECT_EQ(checked.status, 0) << checked.out;
    // The exit code alone is not enough, because the validator can print warnings and hints and
    // still return 0.
    EXPECT_EQ(checked.out, "");
}

TEST_F(InstallTree, ProgramGivesTheWindowSystemTheDesktopEntrysName) {
    CWinApp app;
    app.InitFramework();
    // This asks the framework inside the test process, not the installed program. The name carries
    // no suffix, so ".desktop" is added below to find the file.
    EXPECT_EQ(QGuiApplication::desktopFileName(), kAppId);
    EXPECT_TRUE(QFileInfo(Installed("share/applications/" + QGuiApplication::desktopFileName() +
                                    ".desktop"))
                    .isFile());
}

TEST_F(InstallTree, MetainfoDescribesTheEntryAndValidates) {
    const QString path = Installed("share/metainfo/" + kAppId + ".metainfo.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    // These are plain text searches, not XML parsing: a change of spacing or quoting in the
    // metainfo breaks them even if its meaning stays the same.
    EXPECT_TRUE(xml.contains("<id>" + kAppId + "</id>"));
    EXPECT_TRUE(
        xml.contains("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"));
    EXPECT_TRUE(xml.contains("<project_license>MIT</project_license>"));
    // The release it names is this build's version.
    EXPECT_TRUE(xml.contains("<release version=\"" ZADAVIVI_VERSION "\"")) << ZADAVIVI_VERSION;

    ASSERT_TRUE(HaveTool("appstreamcli")) << "appstream is not installed";
    // --no-net keeps the result independent of the network. The output is shown on failure but not
    // required to be empty.
    const auto checked = Run("appstreamcli validate --no-net " + Quote(path.toStdString()));
    EXPECT_EQ(checked.status, 0) << checked.out;
}

TEST_F(InstallTree, ManualPagesFormatWithoutWarningsAndNameTheirProgram) {
    for (const char* name : {"zadavivi", "zadavivi-print"}) {
        SCOPED_TRACE(name);
        const std::string page = Installed(QString("share/man/man1/%1.1").arg(name)).toStdString();
        // RunCommand is used directly because Run would merge the streams, and the warnings are
        // looked for on standard error alone. Fixed width and locale keep the layout the same on
        // every machine.
        const auto shown =
            RunCommand("MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l " + Quote(page), ErrFile());
        EXPECT_EQ(shown.status, 0);
        EXPECT_EQ(shown.err, "");
        EXPECT_NE(shown.out.find("NAME"), std::string::npos);
        // White space must follow the name, so the page of zadavivi-print cannot pass for that of
        // zadavivi.
        EXPECT_TRUE(QString::fromStdString(shown.out).contains(
            QRegularExpression(QString("NAME\\n\\s+%1\\s+-\\s").arg(name))))
            << shown.out;
        EXPECT_NE(shown.out.find("--version"), std::string::npos);
        // Both pages must carry "zadavivi", a space and the version, the batch printer's page
        // included.
        EXPECT_NE(shown.out.find("zadavivi " ZADAVIVI_VERSION), std::string::npos); // the footer
    }
}

TEST_F(InstallTree, InstalledProgramFindsItsOwnHelpPage) {
    const std::string exe = Installed("bin/zadavivi").toStdString();
    const QString page = Installed("share/zadavivi/zadavivi.html");
    // The expected path is canonical, with symbolic links resolved, as the temporary directory may
    // be reached through one. For a missing file it would be empty; opening the page below rules
    // that out.
    EXPECT_EQ(AfxFindHelpFile(exe), QFileInfo(page).canonicalFilePath().toStdString());
    QFile installed(page), source(ZADAVIVI_SOURCE_DIR "/docs/help/zadavivi.html");
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(installed.readAll(), source.readAll());
}

TEST_F(InstallTree, InstalledBatchPrinterPrintsAPage) {
    const QString profile = s_dir->filePath("config/ZADAVIVI.INI");
    // QFile does not create parent directories, so the config directory has to be made first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(profile).path()));
    QFile ini(profile);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The key's last character, 1, stands in a literal of its own: a hex escape takes every hex
    // digit that follows, so \x8B1 would be read as one escape.
    ini.write("[Option]\r\nCurTitle=Disk\r\n[Disk]\r\nColumn=2\r\nLine=3\r\nMaxPage=2\r\n"
              "\x83\x5E\x83\x43\x83\x67\x83\x8B"
              "1=Installed\r\n"); // タイトル1 in code page 932
    // Closing flushes the buffered text to disk before another process reads the profile.
    ini.close();
    const std::string pdf = s_dir->filePath("page.pdf").toStdString();
    const auto printed = Run(Quote(Installed("bin/zadavivi-print").toStdString()) + " --profile " +
                             Quote(profile.toStdString()) + " --pages 1 --output " + Quote(pdf));
    ASSERT_EQ(printed.status, 0) << printed.out;
    const auto info = Run("pdfinfo " + Quote(pdf));
    ASSERT_EQ(info.status, 0) << info.out;
    // The profile sets MaxPage=2 and the command asks for page 1, so a count of 1 shows the
    // selection was obeyed. The line end in the pattern keeps 10 or 12 from matching.
    EXPECT_TRUE(QString::fromStdString(info.out).contains(QRegularExpression("Pages:\\s+1\\n")))
        << info.out;
    // The final "-" sends the extracted text to standard output. Finding the label there shows
    // that it is in the PDF as text, not only as a picture.
    const auto text = Run("pdftotext " + Quote(pdf) + " -");
    EXPECT_NE(text.out.find("Installed"), std::string::npos) << text.out;
}

} // namespace
