// The printer going away in the middle of a job: the print system (a private cupsd of
// scripts/cups-test-queue.sh, on a port of this test's own, so the shared test queue is not
// disturbed) is stopped while pages are being drawn. The program's print command tells it in
// one message naming the printer; the batch printer ends with status 1 and one line; neither
// hangs nor crashes. Skipped where cupsd is not installed or cannot start.
#include "platform/ui/PrintSeam.h"
#include "render/VylcardView.h"
#include "tests/print/PrintFixture.h"
#include "tests/print/ToolRun.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace printtest;

namespace {
constexpr const char* kQueue = "zadavivi-test";

// A TCP port nobody listens on now.
int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// Stops the print system the way it goes away for a user: the scheduler ends.
void StopPrintSystem(pid_t cupsd) {
    ::kill(cupsd, SIGKILL);
    for (int i = 0; i < 100 && ::kill(cupsd, 0) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

class PrinterGoesAway : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        m_cupsDir = m_dir + "/cups";
        const int port = FreePort();
        ASSERT_NE(port, 0);
        m_env = "ZADAVIVI_CUPS_DIR=" + Quote(m_cupsDir) +
                " ZADAVIVI_CUPS_PORT=" + std::to_string(port) + " ";
        // Its output goes to a file: the scheduler it leaves running would hold a pipe open.
        const ToolResult started = RunCommand(
            m_env + Quote(std::string(ZADAVIVI_SOURCE_DIR) + "/scripts/cups-test-queue.sh") +
                " start >" + Quote(m_dir + "/cups.out") + " </dev/null",
            m_dir + "/cups.err");
        if (started.status != 0)
            GTEST_SKIP() << "no private print system here: " << ReadFile(m_dir + "/cups.err");
        std::ifstream pidFile(m_cupsDir + "/cupsd.pid");
        pidFile >> m_cupsd;
        ASSERT_GT(m_cupsd, 0);
        m_server = "127.0.0.1:" + std::to_string(port);
        ::setenv("CUPS_SERVER", m_server.c_str(), 1); // this process's print system from now on
    }
    void TearDown() override {
        ResetPrintSeams();
        if (m_cupsd > 0)
            RunCommand(m_env +
                           Quote(std::string(ZADAVIVI_SOURCE_DIR) + "/scripts/cups-test-queue.sh") +
                           " stop >/dev/null",
                       m_dir + "/cups-stop.err");
        ProfileFixture::TearDown();
    }

    // A run long enough to be stopped in the middle: `pages` pages of six labels.
    static TitleKeys LongRun(int pages) {
        TitleKeys keys = SerialSheet();
        for (auto& [key, value] : keys) {
            if (key == "MaxPage")
                value = std::to_string(pages);
            if (key == "Max")
                value = std::to_string(pages * 6);
        }
        return keys;
    }

    std::string m_cupsDir;
    std::string m_env;
    std::string m_server;
    pid_t m_cupsd = 0;
};

// The real printer output, with the print system stopped before page `stopAt` is drawn.
class CStoppingOutput : public CPageOutput {
public:
    CStoppingOutput(std::unique_ptr<CPageOutput> inner, int stopAt, std::function<void()> stop)
        : m_inner(std::move(inner)), m_stopAt(stopAt), m_stop(std::move(stop)) {}
    Status BeginJob(const std::string& title) override { return m_inner->BeginJob(title); }
    CDC* JobDC() override { return m_inner->JobDC(); }
    Result<CDC*> BeginPage(int page, bool printing) override {
        if (++m_pages == m_stopAt)
            m_stop();
        return m_inner->BeginPage(page, printing);
    }
    Status EndPage() override { return m_inner->EndPage(); }
    Status EndJob() override { return m_inner->EndJob(); }
    void AbortJob() override { m_inner->AbortJob(); }

private:
    std::unique_ptr<CPageOutput> m_inner;
    int m_stopAt;
    std::function<void()> m_stop;
    int m_pages = 0;
};

TEST_F(PrinterGoesAway, PrintCommandTellsItOnceAndReturns) {
    UseProfile(LongRun(60));
    std::vector<std::string> messages;
    SetPrintDialogAnswer([](PrintDialogRequest&) { return true; });
    SetPrintMessageAnswer([&](const CString& text, bool) {
        messages.push_back(Cp932ToUtf8(text));
        return true;
    });
    SetPrintOutputFactory([this] {
        return std::unique_ptr<CPageOutput>(std::make_unique<CStoppingOutput>(
            MakePrinterOutput(kQueue, kPaperA4), 30, [this] { StopPrintSystem(m_cupsd); }));
    });
    CVylcardView view;
    view.OnInitialUpdate();
    const auto started = std::chrono::steady_clock::now();
    view.OnFilePrint();
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("で印刷できませんでした。"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(std::string("printer ") + kQueue + " refused the job"),
              std::string::npos)
        << messages[0];
    EXPECT_LT(took, std::chrono::seconds(60))
        << "the print command came back, but only after a minute";
}

// The batch printer is held still while its job is being drawn (its spool file grows in its
// TMPDIR), the print system is stopped, and the batch printer goes on drawing and sending.
TEST_F(PrinterGoesAway, BatchPrinterEndsWithStatusOneAndOneLine) {
    WriteProfile(m_profile, LongRun(600));
    const std::string spool = m_dir + "/spool";
    ASSERT_TRUE(std::filesystem::create_directory(spool));
    const std::string err = m_dir + "/err.txt";
    const std::string tool = ToolPath();
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 2);
        ::setenv("TMPDIR", spool.c_str(), 1);
        ::execl(tool.c_str(), tool.c_str(), "--profile", m_profile.c_str(), "--printer", kQueue,
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(child, 0);
    // The spool file of the job grows as pages are drawn; libcups's other temporary files
    // (a printer's PPD looked up at the start) stay small.
    auto jobOpen = [&] {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(spool, ec))
            if (entry.is_regular_file(ec) && entry.file_size(ec) > 16 * 1024)
                return true;
        return false;
    };
    int status = 0;
    bool stopped = false;
    for (int i = 0; i < 2000 && !stopped; ++i) { // ten seconds at most
        if (jobOpen()) {
            ::kill(child, SIGSTOP);
            StopPrintSystem(m_cupsd);
            ::kill(child, SIGCONT);
            stopped = true;
        } else if (::waitpid(child, &status, WNOHANG) == child) {
            FAIL() << "the batch printer ended before its job was open: " << ReadFile(err);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ASSERT_TRUE(stopped) << "the batch printer never opened its job";
    pid_t done = 0;
    for (int i = 0; i < 600 && done == 0; ++i) { // a minute at most
        done = ::waitpid(child, &status, WNOHANG);
        if (done == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the batch printer hangs when the print system goes away";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the batch printer died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string said = ReadFile(err);
    EXPECT_NE(said.find(std::string("printer ") + kQueue + " refused the job"), std::string::npos)
        << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
}
} // namespace
