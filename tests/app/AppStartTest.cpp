// Starting the program from a terminal: --help and --version answer without a window, a missing
// display is one line and exit status 1, and missing fonts are named with how to install them.
#include "tests/app/AppFixture.h"

#include "platform/ui/StartupChecks.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// The table below fills these members by position, so a new member belongs at the end with a
// default, as timeoutMs has. The tests compare out as a prefix and err in full.
struct StartCase {
    const char* name;
    QStringList args;
    QStringList unset; // environment variables taken away
    QStringList set;   // NAME=VALUE ("@D": a fresh directory)
    int status;
    const char* out; // how standard output starts ("": empty)
    const char* err; // the whole of standard error
    int timeoutMs = 20000;
};

// A status of -1 means no normal exit was seen. No case expects it, since the table uses only 0
// and 1.
struct Ran {
    int status = -1;
    bool timedOut = false;
    std::string out;
    std::string err;
};

// Runs the built program once and collects what it wrote. Removals come before additions, so a
// case can clear a variable and then give it its own value: DisplayThatIsNotThere drops DISPLAY
// through kNoDisplay, then sets it to ":987".
Ran Start(const StartCase& c, const QString& dir) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : c.unset)
        env.remove(name);
    // Keeps the run away from the user's own configuration, and lets ProgramStart check afterwards
    // that no config folder appeared.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
    // A copy, because replace() changes the string in place.
    for (QString pair : c.set) {
        pair.replace(QStringLiteral("@D"), dir);
        // Splits at the first '=', so a value may hold more of them.
        // "FONTCONFIG_FILE=@D/no-fonts.conf" becomes the name FONTCONFIG_FILE and a path inside
        // dir. Each entry needs an '='.
        const qsizetype eq = pair.indexOf('=');
        env.insert(pair.left(eq), pair.mid(eq + 1));
    }
    process.setProcessEnvironment(env);
    process.start(QString::fromUtf8(ZADAVIVI_BINARY_DIR "/zadavivi"), c.args);
    Ran r;
    if (!process.waitForFinished(c.timeoutMs)) {
        r.timedOut = true;
        process.kill();
        // Waits for the killed process to end. What it wrote before that can still be read below,
        // which the font test relies on.
        process.waitForFinished();
    } else {
        // exitCode() means nothing after a crash, so a crash is reported as -1.
        r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    r.out = process.readAllStandardOutput().toStdString();
    r.err = process.readAllStandardError().toStdString();
    return r;
}

class ProgramStart : public ::testing::TestWithParam<StartCase> {};

// QT_QPA_PLATFORM goes too, or a test run with "offscreen" set would hand the program a working
// platform without any display.
const QStringList kNoDisplay{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

TEST_P(ProgramStart, ExitStatusAndWhatItSays) {
    const StartCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Ran r = Start(c, dir.path());
    // Checked first, because status is still -1 after a timeout and would only mislead.
    ASSERT_FALSE(r.timedOut) << r.err;
    EXPECT_EQ(r.status, c.status) << r.err;
    // rfind from position 0 matches at the start only. Every string starts with "", so an empty
    // expectation needs the exact comparison in the other branch.
    if (*c.out)
        EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << r.out;
    else
        EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    // Nothing of the profile was made on the way.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/config"));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, ProgramStart,
    ::testing::Values(
        StartCase{
            "Version", {"--version"}, kNoDisplay, {}, 0, "zadavivi " ZADAVIVI_VERSION "\n", ""},
        StartCase{"VersionShort", {"-V"}, kNoDisplay, {}, 0, "zadavivi " ZADAVIVI_VERSION "\n", ""},
        StartCase{"Help",
                  {"--help"},
                  kNoDisplay,
                  {},
                  0,
                  "Usage: zadavivi [-h | --help] [-V | --version]\n",
                  ""},
        // The help follows the locale: Japanese under a Japanese one, English otherwise.
        StartCase{"HelpInJapanese",
                  {"--help"},
                  kNoDisplay,
                  {"LC_ALL=ja_JP.UTF-8"},
                  0,
                  "使い方: zadavivi [-h | --help] [-V | --version]\n",
                  ""},
        StartCase{"HelpInEnglishUnderAnotherLocale",
                  {"--help"},
                  kNoDisplay,
                  {"LC_ALL=de_DE.UTF-8"},
                  0,
                  "Usage: zadavivi [-h | --help] [-V | --version]\n",
                  ""},
        StartCase{"HelpShortAfterOtherWords",
                  {"somefile", "-h"},
                  kNoDisplay,
                  {},
                  0,
                  "Usage: zadavivi",
                  ""},
        StartCase{"NoDisplaySet",
                  {},
                  kNoDisplay,
                  {},
                  1,
                  "",
                  "zadavivi: needs a graphical display (X11 or Wayland): DISPLAY and "
                  "WAYLAND_DISPLAY are not set\n"},
        StartCase{"DisplayThatIsNotThere",
                  {},
                  kNoDisplay,
                  {"DISPLAY=:987"},
                  1,
                  "",
                  "zadavivi: needs a graphical display (X11 or Wayland): cannot open the display "
                  ":987\n"}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// Without any font the program says so on standard error before its window (and its message
// box, which nobody answers here) comes up.
TEST(ProgramStartFonts, NoFontIsToldOnStandardError) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile conf(dir.path() + "/no-fonts.conf");
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // A configuration that lists no font folders leaves fontconfig with no fonts to find.
    conf.write("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    // Closing flushes the text to disk before the program reads it.
    conf.close();
    // Only the timeout counts among the last four values; this test doesn't compare the status or
    // the two texts. The run lasts the full 3000 ms whenever the test passes, so the 20000 ms
    // default would only slow it down.
    const StartCase c{
        "NoFonts", {}, {}, {"FONTCONFIG_FILE=@D/no-fonts.conf", "QT_QPA_PLATFORM=offscreen"},
        0,         "", "", 3000};
    const Ran r = Start(c, dir.path());
    EXPECT_TRUE(r.timedOut) << "the message box waits for the user";
    // Searches rather than compares, so other lines on standard error do no harm.
    EXPECT_NE(
        r.err.find(
            "zadavivi: no font with Japanese glyphs is installed (missing: IPAGothic, IPAPGothic, "
            "IPAMincho, IPAPMincho): install them with 'apt install fonts-ipafont-gothic "
            "fonts-ipafont-mincho'\n"),
        std::string::npos)
        << r.err;
}

TEST(ProgramStartFonts, MessageBoxNamesTheMissingFontsAndThePackages) {
    CUiRecorder ui;
    EXPECT_TRUE(AfxReportMissingFonts(FontCheck{{"IPAMincho"}, true}))
        << "another Japanese font draws";
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_FALSE(AfxReportMissingFonts(FontCheck{{"IPAGothic", "IPAPGothic"}, false}));
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    const std::string text = Cp932ToUtf8(ui.MessageTexts()[0]);
    EXPECT_NE(text.find("日本語フォントが見つかりません"), std::string::npos) << text;
    EXPECT_NE(text.find("IPAGothic, IPAPGothic"), std::string::npos) << text;
    EXPECT_NE(text.find("apt install fonts-ipafont-gothic fonts-ipafont-mincho"), std::string::npos)
        << text;
    // The same in English, which a machine without Japanese fonts can draw.
    const std::size_t english = text.find("No font with Japanese glyphs is installed");
    ASSERT_NE(english, std::string::npos) << text;
    for (const char c : text.substr(english))
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "only ASCII, which any font draws";
    EXPECT_NE(text.find("Missing fonts: IPAGothic, IPAPGothic", english), std::string::npos)
        << text;
    EXPECT_NE(text.find("Install them with:\napt install fonts-ipafont-gothic fonts-ipafont-mincho",
                        english),
              std::string::npos)
        << text;
}

TEST(ProgramStartFonts, ThisMachineHasTheProgramsFonts) {
    const FontCheck fonts = CheckProgramFonts();
    EXPECT_TRUE(fonts.Usable());
    // The streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(fonts.missingFamilies.empty()) << fonts.missingFamilies.front();
}

} // namespace
