// Paths that would make a reader wait or read forever (a FIFO, a device, a directory, a socket)
// are refused at once, and the keystroke's writes cost what they must: no read of a file that has
// not changed, one written temporary file for a changed value, none for a value stored already.
#include "ProfileTestSupport.h"

#include "platform/profile/ProfileStore.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs body in a forked child that is killed after 20 s; its exit code, -1 when it died (a hang).
int InChildWithin20s(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(20);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct NodeCase {
    const char* name;
    // Makes path the node; false when this user cannot make it.
    std::function<bool(const std::string& path)> make;
    int error; // what a write reports
};

class ProfileNotRegular : public ::testing::TestWithParam<NodeCase> {};

// The store on such a path starts at once with all defaults and says why it cannot use it;
// writes fail without being told again (the start-up message was the run's one) and leave the
// node as it was.
TEST_P(ProfileNotRegular, IsRefusedAtOnceFromTheStart) {
    const NodeCase& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    if (!c.make(path))
        GTEST_SKIP() << "this user cannot make a " << c.name;
    struct stat before {};
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);
    const int result = InChildWithin20s([&] {
        CProfileStore store(path);
        int calls = 0;
        store.SetWriteFailureHook([&](const CProfileStore::WriteFailure&) { ++calls; });
        const auto& unusable = store.UnusableFile();
        if (!unusable || unusable->fault != profile::Fault::NotRegularFile ||
            unusable->what != path)
            return 10;
        if (store.GetString("Option", "CurTitle", "Default") != "Default")
            return 11;
        if (store.WriteString("S", "K", "v") || store.WriteInt("S", "N", 1))
            return 12;
        if (calls != 0)
            return 13;
        store.Revalidate();
        return store.GetString("S", "K", "none") == "none" ? 0 : 14;
    });
    EXPECT_EQ(result, 0) << "-1: it hung";
    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// The same node put in place of the file while the program runs: the next write fails at
// once and is told, with why.
TEST_P(ProfileNotRegular, IsRefusedWhenItTakesTheFilesPlace) {
    const NodeCase& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    WriteBytes(path, "[S]\r\nK=old\r\n");
    const int result = InChildWithin20s([&] {
        CProfileStore store(path);
        std::vector<CProfileStore::WriteFailure> told;
        store.SetWriteFailureHook([&](const CProfileStore::WriteFailure& f) { told.push_back(f); });
        if (::unlink(path.c_str()) != 0 || !c.make(path))
            return 77;
        if (store.WriteString("S", "K", "new") || store.WriteString("S", "K", "newer"))
            return 10;
        if (told.size() != 1 || told[0].fault != profile::Fault::NotRegularFile ||
            told[0].error != c.error)
            return 11;
        store.Revalidate(); // once per message in the program: must not wait either
        return store.GetString("S", "K", "none") == "none" ? 0 : 12;
    });
    if (result == 77)
        GTEST_SKIP() << "this user cannot make a " << c.name;
    EXPECT_EQ(result, 0) << "-1: it hung";
}

bool MakeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    const bool made = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return made;
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, ProfileNotRegular,
    ::testing::Values(
        NodeCase{"Fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
                 EINVAL},
        // /dev/zero's kind: read to its end, it never ends.
        NodeCase{"CharacterDevice",
                 [](const std::string& p) {
                     return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;
                 },
                 EINVAL},
        NodeCase{"LinkToDevZero",
                 [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; },
                 EINVAL},
        NodeCase{"Directory", [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; },
                 EISDIR},
        NodeCase{"Socket", MakeSocket, EINVAL}),
    [](const auto& info) { return std::string(info.param.name); });

// A lock file that is a FIFO or a directory: the write fails at once and says it is the lock
// file; the profile stays as it was.
TEST(ProfileLockFile, ALockFileThatIsNotARegularFileIsRefusedAtOnce) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "directory");
        ScratchDir dir;
        const std::string path = dir.File("ZADAVIVI.INI");
        WriteBytes(path, "[S]\r\nK=old\r\n");
        const std::string lock = path + ".lock";
        ASSERT_EQ(fifo ? ::mkfifo(lock.c_str(), 0600) : ::mkdir(lock.c_str(), 0700), 0);
        const int result = InChildWithin20s([&] {
            CProfileStore store(path);
            std::vector<CProfileStore::WriteFailure> told;
            store.SetWriteFailureHook(
                [&](const CProfileStore::WriteFailure& f) { told.push_back(f); });
            if (store.WriteString("S", "K", "new"))
                return 10;
            return told.size() == 1 && told[0].fault == profile::Fault::LockFile ? 0 : 11;
        });
        EXPECT_EQ(result, 0) << "-1: it hung";
        EXPECT_EQ(ReadBytes(path), "[S]\r\nK=old\r\n");
    }
}

// What a write does to the file's inode and directory, as inotify tells it: opens of the profile
// (its reads) and temporary files written beside it.
class DiskActivity {
public:
    DiskActivity(const std::string& dir, const std::string& file) : m_file(file) {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        m_dirWatch = ::inotify_add_watch(m_fd, dir.c_str(), IN_CLOSE_WRITE);
        Rewatch();
    }
    ~DiskActivity() { ::close(m_fd); }
    bool Ready() const { return m_fd >= 0 && m_dirWatch >= 0 && m_fileWatch >= 0; }
    // Watches the file that the path names now (a write replaces it by another).
    void Rewatch() {
        if (m_fileWatch >= 0)
            ::inotify_rm_watch(m_fd, m_fileWatch);
        m_fileWatch = ::inotify_add_watch(m_fd, m_file.c_str(), IN_OPEN);
    }
    struct Counts {
        int opens = 0;      // of the profile
        int tempWrites = 0; // temporary files written and closed
    };
    Counts Take() {
        Counts counts;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                if (e->wd == m_fileWatch && (e->mask & IN_OPEN))
                    ++counts.opens;
                if (e->wd == m_dirWatch && e->len &&
                    std::string(e->name).find(".tmp") != std::string::npos)
                    ++counts.tempWrites;
            }
        }
        return counts;
    }

private:
    std::string m_file;
    int m_fd = -1;
    int m_dirWatch = -1;
    int m_fileWatch = -1;
};

struct CostCase {
    const char* name;
    bool otherWriterFirst; // another instance changes the file before the write
    const char* value;     // written to "K", which holds "same"
    int opens;             // reads of the profile the write makes
    int tempWrites;        // files it writes
};

class ProfileWriteCost : public ::testing::TestWithParam<CostCase> {};

TEST_P(ProfileWriteCost, ReadsOnlyAChangedFileAndWritesOnlyAChangedValue) {
    const CostCase& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File("ZADAVIVI.INI");
    WriteBytes(path, "[S]\r\nK=same\r\nPad=" + std::string(1 << 20, 'p') + "\r\n");
    CProfileStore store(path);
    ASSERT_TRUE(store.WriteString("S", "First", "1")); // the lock file made, stale files cleared
    if (c.otherWriterFirst) {
        CProfileStore other(path);
        ASSERT_TRUE(other.WriteString("S", "Other", "2"));
    }
    DiskActivity activity(dir.Path(), path);
    ASSERT_TRUE(activity.Ready());
    activity.Take();
    ASSERT_TRUE(store.WriteString("S", "K", c.value));
    const DiskActivity::Counts counts = activity.Take();
    EXPECT_EQ(counts.opens, c.opens);
    EXPECT_EQ(counts.tempWrites, c.tempWrites);
    EXPECT_EQ(store.GetString("S", "K", ""), c.value);
    CProfileStore fresh(path);
    EXPECT_EQ(fresh.GetString("S", "K", ""), c.value);
    EXPECT_EQ(fresh.GetString("S", "Other", "none"), c.otherWriterFirst ? "2" : "none");
}

INSTANTIATE_TEST_SUITE_P(
    Writes, ProfileWriteCost,
    ::testing::Values(CostCase{"StoredValueUnchangedFile", false, "same", 0, 0},
                      CostCase{"ChangedValueUnchangedFile", false, "new", 0, 1},
                      CostCase{"StoredValueFileChangedByAnother", true, "same", 1, 0},
                      CostCase{"ChangedValueFileChangedByAnother", true, "new", 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
