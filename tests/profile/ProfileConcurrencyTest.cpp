// Two running instances and crashes: no write is lost to another process's write, and a writer
// killed at any moment leaves the old file or the new one, never a torn one.
#include "ProfileTestSupport.h"

#include "platform/profile/ProfileStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(ProfileConcurrency, TwoProcessesLoseNoWrites) {
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    constexpr int kWrites = 1000;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < 2; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(start[1]);
            char c;
            (void)!::read(start[0], &c, 1); // both start together when the parent closes the pipe
            CProfileStore store(path);
            const std::string me = "P" + std::to_string(p);
            for (int i = 0; i < kWrites; ++i) {
                // Alternately a key of a section both write and one of a section of its own.
                const std::string section = i % 2 ? "Shared" : me;
                if (!store.WriteString(section.c_str(), (me + "K" + std::to_string(i)).c_str(),
                                       std::to_string(i).c_str()))
                    ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    CProfileStore store(path);
    int missing = 0;
    for (int p = 0; p < 2; ++p) {
        const std::string me = "P" + std::to_string(p);
        for (int i = 0; i < kWrites; ++i) {
            const std::string section = i % 2 ? "Shared" : me;
            const std::string key = me + "K" + std::to_string(i);
            if (store.GetString(section.c_str(), key.c_str(), "") != std::to_string(i).c_str())
                ++missing;
        }
    }
    EXPECT_EQ(missing, 0);
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'),
              2 * kWrites + 3); // keys and three headers
}

// The file during a write loop: a fixed part before and after the one value that changes.
TEST(ProfileConcurrency, KilledWriterLeavesAWholeFile) {
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    std::string before = "; kept\r\n[Data]\r\n";
    for (int i = 0; i < 150; ++i)
        before += "Before" + std::to_string(i) + "=" + std::string(40, 'b') + "\r\n";
    before += "Counter=";
    std::string after = "\r\n";
    for (int i = 0; i < 150; ++i)
        after += "After" + std::to_string(i) + "=" + std::string(40, 'a') + "\r\n";
    const auto valueOf = [](long n) {
        return std::to_string(n) + "-" + std::string(static_cast<std::size_t>(n % 997), 'x');
    };
    WriteBytes(path, before + valueOf(0) + after);

    std::mt19937 random(4242);
    long last = 0;
    int rounds = 0;
    // Kills land at random moments within a window that widens while the writer makes no
    // progress (a loaded machine or a sanitizer build writes more slowly), so every run tests
    // kills in the middle of writes and not only before the first one.
    unsigned maxDelayUs = 4000;
    for (; rounds < 150; ++rounds) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            CProfileStore store(path);
            for (long n = last + 1;; ++n)
                static_cast<void>(store.WriteString("Data", "Counter", valueOf(n).c_str()));
        }
        ::usleep(static_cast<useconds_t>(random() % maxDelayUs));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);

        const std::string bytes = ReadBytes(path);
        ASSERT_GE(bytes.size(), before.size() + after.size()) << "round " << rounds;
        ASSERT_EQ(bytes.compare(0, before.size(), before), 0) << "round " << rounds;
        ASSERT_EQ(bytes.compare(bytes.size() - after.size(), after.size(), after), 0)
            << "round " << rounds;
        const std::string value =
            bytes.substr(before.size(), bytes.size() - before.size() - after.size());
        const long n = std::stol(value);
        ASSERT_EQ(value, valueOf(n)) << "round " << rounds;
        ASSERT_GE(n, last) << "round " << rounds;
        maxDelayUs = n == last ? std::min(maxDelayUs * 2, 256000u) : 4000u;
        last = n;
    }
    EXPECT_GT(last, 0) << "the writer never got a write through";
    // The lock died with the writer, and a stale temporary file is cleared by the next write.
    CProfileStore store(path);
    ASSERT_TRUE(store.WriteString("Data", "Counter", "done"));
    EXPECT_EQ(ReadBytes(path), before + "done" + after);
    EXPECT_EQ(TemporaryFilesBeside(path), 0);
}

} // namespace
