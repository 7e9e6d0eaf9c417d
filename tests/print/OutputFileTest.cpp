// The files batch printing writes never harm what was there before: a run stopped by a signal,
// a full disk or a device that refuses the bytes leaves the old files as they were; FIFOs and
// devices are written directly and never removed; names keep the bytes the user gave.
#include "tests/print/PrintFixture.h"
#include "tests/print/ToolRun.h"

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

using namespace printtest;

namespace {

class OutputFiles : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        WriteProfile(m_profile, SerialSheet());
        m_out = m_dir + "/out";
        ASSERT_EQ(::mkdir(m_out.c_str(), 0700), 0);
        m_err = m_dir + "/stderr.txt";
    }
    // Every name in the output folder, as bytes.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        if (DIR* dir = ::opendir(m_out.c_str())) {
            while (const dirent* entry = ::readdir(dir))
                if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                    names.insert(entry->d_name);
            ::closedir(dir);
        }
        return names;
    }
    void Plant(const std::string& name, const std::string& bytes) const {
        std::ofstream(m_out + "/" + name, std::ios::binary) << bytes;
    }
    std::string m_out;
    std::string m_err;
};

bool IsTemporaryName(const std::string& name) {
    return name.find(".part-") != std::string::npos;
}

// --- A run stopped by a signal at a random point -------------------------------------------

struct Format {
    const char* name;
    const char* file;                 // given to --output
    std::vector<const char*> planted; // old files that must stay as they were
    std::vector<const char*> extra;   // more options
};

const Format kFormats[] = {
    {"Pdf", "old.pdf", {"old.pdf"}, {}},
    {"PngSet", "old.png", {"old-1.png", "old-2.png", "old-5.png"}, {"--dpi", "10"}},
    {"SvgSet", "old.svg", {"old-1.svg", "old-3.svg"}, {}},
};

class StoppedRun : public OutputFiles,
                   public ::testing::WithParamInterface<std::tuple<Format, int>> {};

TEST_P(StoppedRun, LeavesTheOldFilesAndNoPageOfItsOwn) {
    const auto& [format, signal] = GetParam();
    TitleKeys keys = SerialSheet();
    keys["MaxPage"] = "30000";
    WriteProfile(m_profile, keys);
    for (const char* name : format.planted)
        Plant(name, std::string("old ") + name);

    std::random_device seed;
    std::mt19937 random(seed());
    const int delayMs = std::uniform_int_distribution<int>(0, 400)(random);
    SCOPED_TRACE("signal " + std::to_string(signal) + " " + std::to_string(delayMs) +
                 " ms after the run's first temporary file");

    const std::string tool = ToolPath();
    const std::string output = m_out + "/" + format.file;
    std::vector<std::string> args = {tool, "--profile", m_profile, "--output", output};
    for (const char* a : format.extra)
        args.push_back(a);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit noCore{0, 0}; // SIGQUIT would leave a core file in the folder
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(tool.c_str(), argv.data());
        ::_exit(127);
    }
    bool begun = false;
    for (int i = 0; i < 1000 && !begun; ++i) {
        for (const std::string& name : Names())
            begun = begun || IsTemporaryName(name);
        if (!begun)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ::kill(child, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(begun) << "the run never began a file";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before the signal came: make it longer";
    EXPECT_EQ(WTERMSIG(status), signal);
    const std::set<std::string> planted(format.planted.begin(), format.planted.end());
    EXPECT_EQ(Names(), planted);
    for (const char* name : format.planted)
        EXPECT_EQ(ReadFile(m_out + "/" + name), std::string("old ") + name) << name;
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedRun,
                         ::testing::Combine(::testing::ValuesIn(kFormats),
                                            ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT)),
                         [](const auto& info) {
                             const int signal = std::get<1>(info.param);
                             const char* name = signal == SIGINT    ? "Interrupt"
                                                : signal == SIGTERM ? "Terminate"
                                                : signal == SIGHUP  ? "HangUp"
                                                                    : "Quit";
                             return std::string(std::get<0>(info.param).name) + name;
                         });

// SIGKILL cannot be caught: the old file is still whole, and only a temporary file is left.
TEST_F(OutputFiles, KilledRunLeavesTheOldFileAndAtMostATemporaryOne) {
    TitleKeys keys = SerialSheet();
    keys["MaxPage"] = "30000";
    WriteProfile(m_profile, keys);
    Plant("old.pdf", "old PDF");
    const std::string tool = ToolPath();
    const std::string output = m_out + "/old.pdf";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl(tool.c_str(), tool.c_str(), "--profile", m_profile.c_str(), "--output",
                output.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadFile(output), "old PDF");
    for (const std::string& name : Names())
        EXPECT_TRUE(name == "old.pdf" || (name.rfind(".old.pdf.part-", 0) == 0)) << name;
}

// A finished run replaces the old file; a link stays a link, its target gets the new file with
// the old file's permission bits.
TEST_F(OutputFiles, AFinishedRunReplacesTheFileThroughItsLink) {
    Plant("real.pdf", "old PDF");
    ASSERT_EQ(::chmod((m_out + "/real.pdf").c_str(), 0640), 0);
    ASSERT_EQ(::symlink("real.pdf", (m_out + "/link.pdf").c_str()), 0);
    const ToolResult r = RunTool({"--profile", m_profile, "-o", m_out + "/link.pdf"}, m_err);
    ASSERT_EQ(r.status, 0) << r.err;
    struct stat st {};
    ASSERT_EQ(::lstat((m_out + "/link.pdf").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat((m_out + "/real.pdf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(m_out + "/real.pdf").rfind("%PDF", 0), 0u);
    EXPECT_EQ(Names(), (std::set<std::string>{"link.pdf", "real.pdf"}));
}

// Another user's link as the output in a folder everyone may write (/tmp), pointing at one of
// the user's files: refused, the file untouched. The user's own link there is followed.
TEST_F(OutputFiles, AnotherUsersLinkInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the link to another user";
    const std::string shared = m_dir + "/shared";
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    Plant("precious", "the user's own file");
    const std::string link = shared + "/labels.pdf";
    ASSERT_EQ(::symlink((m_out + "/precious").c_str(), link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    const ToolResult r = RunTool({"--profile", m_profile, "-o", link}, m_err);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("a link of another user in a shared folder"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(m_out + "/precious"), "the user's own file");
    EXPECT_EQ(Names(), std::set<std::string>{"precious"}) << "no temporary file";
    ASSERT_EQ(::lchown(link.c_str(), 0, 0), 0);
    EXPECT_EQ(RunTool({"--profile", m_profile, "-o", link}, m_err).status, 0);
    EXPECT_EQ(ReadFile(m_out + "/precious").rfind("%PDF", 0), 0u);
}

// --- Disks and devices that refuse the bytes ---------------------------------------------------

struct RefusedCase {
    const char* name;
    const char* file;
    const char* firstPage; // the name of the run's first file
    std::vector<const char*> extra;
};

const RefusedCase kRefused[] = {
    {"Pdf", "old.pdf", "old.pdf", {}},
    {"Svg", "old.svg", "old-1.svg", {}},
    {"Png", "old.png", "old-1.png", {}},
};

class FullDisk : public OutputFiles, public ::testing::WithParamInterface<RefusedCase> {};

// A tiny tmpfs in a mount namespace of its own, mostly taken by the old file: the run fails
// with the system's reason and the old file stays byte for byte.
TEST_P(FullDisk, NamesItsReasonAndKeepsTheOldFile) {
    const RefusedCase& c = GetParam();
    TitleKeys keys = SerialSheet();
    keys["MaxPage"] = "2000";
    WriteProfile(m_profile, keys);
    const std::string tiny = m_dir + "/tiny";
    ASSERT_EQ(::mkdir(tiny.c_str(), 0700), 0);
    std::string old(60 * 1024, 'o');
    std::ofstream(m_dir + "/ref", std::ios::binary) << old;
    std::string tool =
        Quote(ToolPath()) + " --profile " + Quote(m_profile) + " -o " + Quote(tiny + "/" + c.file);
    for (const char* a : c.extra)
        tool += " " + Quote(a);
    const std::string script =
        "mount -t tmpfs -o size=96k tmpfs " + Quote(tiny) + " || exit 77; cp " +
        Quote(m_dir + "/ref") + " " + Quote(tiny + "/" + c.firstPage) + " || exit 78; " + tool +
        " 2>" + Quote(m_err) + "; echo $? >" + Quote(m_dir + "/status") + "; cmp -s " +
        Quote(m_dir + "/ref") + " " + Quote(tiny + "/" + c.firstPage) + " || exit 30; ls -A " +
        Quote(tiny) + " >" + Quote(m_dir + "/list");
    const ToolResult r =
        RunCommand("unshare -m --propagation private sh -c " + Quote(script), m_dir + "/sh.err");
    if (r.status == 77 || ::geteuid() != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (needs CAP_SYS_ADMIN)";
    ASSERT_NE(r.status, 30) << "the old file was changed";
    ASSERT_EQ(r.status, 0) << ReadFile(m_dir + "/sh.err");
    EXPECT_EQ(ReadFile(m_dir + "/status"), "1\n");
    const std::string err = ReadFile(m_err);
    EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
    const std::string told = WithoutPreflight(err);
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << err;
    EXPECT_EQ(ReadFile(m_dir + "/list"), std::string(c.firstPage) + "\n") << "no temporary file";
}

INSTANTIATE_TEST_SUITE_P(Formats, FullDisk, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

class LinkToAFullDevice : public OutputFiles, public ::testing::WithParamInterface<RefusedCase> {};

// x.pdf -> /dev/full: written directly, the reason told, the link never removed.
TEST_P(LinkToAFullDevice, FailsWithTheReasonAndKeepsTheLink) {
    const RefusedCase& c = GetParam();
    const std::string link = m_out + "/" + c.file;
    ASSERT_EQ(::symlink("/dev/full", link.c_str()), 0);
    const ToolResult r = RunTool({"--profile", m_profile, "--pages", "1", "-o", link}, m_err);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    char target[64] = {};
    ASSERT_GT(::readlink(link.c_str(), target, sizeof target - 1), 0) << "the link is gone";
    EXPECT_STREQ(target, "/dev/full");
    EXPECT_EQ(Names(), std::set<std::string>{c.file});
}

INSTANTIATE_TEST_SUITE_P(Formats, LinkToAFullDevice, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// --- FIFOs ---------------------------------------------------------------------------------------

struct FifoCase {
    const char* name;
    const char* file;
    std::vector<const char*> extra;
};

class FifoOutput : public OutputFiles, public ::testing::WithParamInterface<FifoCase> {};

// A program reads the FIFO: every byte arrives, the run says nothing and ends with status 0, and
// the FIFO stays.
TEST_P(FifoOutput, WithAReaderEverythingArrives) {
    const FifoCase& c = GetParam();
    const std::string fifo = m_out + "/" + c.file;
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string got = m_dir + "/got";
    std::string tool = Quote(ToolPath()) + " --profile " + Quote(m_profile) + " -o " + Quote(fifo);
    for (const char* a : c.extra)
        tool += " " + Quote(a);
    const ToolResult r = RunCommand("cat " + Quote(fifo) + " >" + Quote(got) + " & " + tool +
                                        "; status=$?; wait; exit $status",
                                    m_err);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0) << "the FIFO is gone";
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    if (std::string(c.file).find(".pdf") != std::string::npos) {
        const std::string info = RunCommand("pdfinfo " + Quote(got), m_dir + "/pdfinfo.err").out;
        EXPECT_NE(info.find("Pages:           4"), std::string::npos) << info;
    } else {
        EXPECT_EQ(ReadFile(got).substr(0, 4), "\x89PNG");
    }
}

// No program reads it: the run gives up after a bounded wait, says so and leaves the FIFO.
TEST_P(FifoOutput, WithoutAReaderTheRunGivesUp) {
    const FifoCase& c = GetParam();
    const std::string fifo = m_out + "/" + c.file;
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> args = {"--profile", m_profile, "-o", fifo};
    for (const char* a : c.extra)
        args.push_back(a);
    const ToolResult r = RunTool(args, m_err);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no program read the FIFO within 10 seconds"), std::string::npos) << r.err;
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0) << "the FIFO is gone";
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A link to /dev/stdout, on a pipe: the system follows its links (to "pipe:[…]", which only it
// can), and the PDF arrives there.
TEST_F(OutputFiles, ALinkToStandardOutputOnAPipeTakesThePdf) {
    ASSERT_EQ(::symlink("/dev/stdout", (m_out + "/std.pdf").c_str()), 0);
    const ToolResult r = RunTool({"--profile", m_profile, "-o", m_out + "/std.pdf"}, m_err);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("%PDF", 0), 0u);
    EXPECT_NE(r.out.find("%%EOF"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Formats, FifoOutput,
                         ::testing::Values(FifoCase{"Pdf", "pipe.pdf", {}},
                                           FifoCase{"Png", "pipe.png", {"--pages", "1"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Names and standard streams --------------------------------------------------------------

struct NameCase {
    const char* name;
    const char* file; // a name that is not UTF-8
    std::set<std::string> written;
};

class NonUtf8Name : public OutputFiles, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NonUtf8Name, KeepsTheBytesGiven) {
    const NameCase& c = GetParam();
    const ToolResult r =
        RunTool({"--profile", m_profile, "--pages", "1-2", "-o", m_out + "/" + c.file}, m_err);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Names(), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, NonUtf8Name,
    ::testing::Values(NameCase{"Pdf", "a\xff.pdf", {"a\xff.pdf"}},
                      NameCase{"Svg", "a\xff.svg", {"a\xff-1.svg", "a\xff-2.svg"}},
                      NameCase{
                          "Png", "\x82\xa0\xff.png", {"\x82\xa0\xff-1.png", "\x82\xa0\xff-2.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct StreamCase {
    const char* name;
    const char* arguments;   // after the tool, shell words
    const char* redirection; // of standard output
    const char* message;
};

class StandardOutput : public OutputFiles, public ::testing::WithParamInterface<StreamCase> {};

// Standard output that cannot take the bytes is a failure with a message, as in GNU tools.
TEST_P(StandardOutput, ThatCannotTakeTheBytesIsAFailure) {
    const StreamCase& c = GetParam();
    const ToolResult r = RunCommand(Quote(ToolPath()) + " --profile " + Quote(m_profile) + " " +
                                        c.arguments + " " + c.redirection,
                                    m_err);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    const std::string told = WithoutPreflight(r.err);
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(Names().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Streams, StandardOutput,
    ::testing::Values(
        StreamCase{"PdfToClosedOutput", "-o -", ">&-",
                   "cannot write the PDF to standard output: it is closed"},
        StreamCase{"PdfToFullOutput", "-o -", ">/dev/full",
                   "cannot write the PDF to standard output: No space left on device"},
        StreamCase{"HelpToFullOutput", "--help", ">/dev/full",
                   "write error: No space left on device"},
        StreamCase{"HelpToClosedOutput", "--help", ">&-", "write error: Bad file descriptor"},
        StreamCase{"VersionToFullOutput", "--version", ">/dev/full",
                   "write error: No space left on device"},
        StreamCase{"VersionToClosedOutput", "--version", ">&-",
                   "write error: Bad file descriptor"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
