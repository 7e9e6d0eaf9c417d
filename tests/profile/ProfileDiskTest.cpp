// The file on disk: changes by others are seen after Revalidate, writes merge with them, links
// are written through, permission bits stay, and a write that cannot reach the disk is reported
// once per run of failures and leaves the file as it was.
#include "ProfileTestSupport.h"

#include "platform/profile/ProfileStore.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/fs.h>
#include <linux/seccomp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>

namespace {

// Runs body in a forked child and returns its exit code (-1 when it died of a signal).
int InChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two failing writes and what the hook saw; exit code 0 when they behaved, else which check broke.
// Each write's own failure says what the hook heard: the path, the reason and the errno.
int TwoFailingWrites(const std::string& path, const std::string& unchanged,
                     const char* oldValue = "old") {
    CProfileStore store(path);
    int calls = 0;
    Failure heard;
    store.SetWriteFailureHook([&](const CProfileStore::WriteFailure& f) {
        ++calls;
        heard = f;
    });
    const Status first = store.WriteString("S", "K", "new");
    if (first)
        return 10;
    const Status second = store.WriteString("S", "L", "other");
    if (second)
        return 11;
    if (calls != 1)
        return 12;
    if (heard.error == 0)
        return 13;
    if (ReadBytes(path) != unchanged)
        return 14;
    if (store.GetString("S", "K", "") != oldValue)
        return 15;
    for (const Status* failed : {&first, &second})
        if (failed->Error().what != path || failed->Error().error != heard.error ||
            failed->Error().reason != heard.reason || heard.reason.empty())
            return 16;
    return 0;
}

TEST(ProfileDisk, RevalidateSeesOtherWritersAndWritesMergeWithThem) {
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    CProfileStore a(path);
    CProfileStore b(path);
    ASSERT_TRUE(a.WriteString("S", "A", "1"));
    EXPECT_EQ(b.GetString("S", "A", "none"), "none"); // the image, until checked
    b.Revalidate();
    EXPECT_EQ(b.GetString("S", "A", "none"), "1");
    // b's write starts from the file on disk, so a's later value survives it.
    ASSERT_TRUE(a.WriteString("S", "A", "2"));
    ASSERT_TRUE(b.WriteString("S", "B", "3"));
    EXPECT_EQ(ReadBytes(path), "[S]\r\nA=2\r\nB=3\r\n");
    EXPECT_EQ(b.GetString("S", "A", ""), "2");
    // A hand edit in place (same inode) is seen too.
    WriteBytes(path, "[S]\r\nA=hand\r\n");
    a.Revalidate();
    EXPECT_EQ(a.GetString("S", "A", ""), "hand");
    EXPECT_FALSE(a.HasKey("S", "B"));
    // A file removed reads as defaults again.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    a.Revalidate();
    EXPECT_EQ(a.GetString("S", "A", "gone"), "gone");
}

TEST(ProfileDisk, SymbolicLinkIsWrittenThrough) {
    ScratchDir dir;
    const std::string target = dir.File("real/ZADAVIVI.INI");
    ASSERT_EQ(::mkdir(dir.File("real").c_str(), 0700), 0);
    WriteBytes(target, "[S]\r\nA=1\r\n");
    const std::string link = dir.File("ZADAVIVI.INI");
    ASSERT_EQ(::symlink("real/ZADAVIVI.INI", link.c_str()), 0);
    CProfileStore store(link);
    EXPECT_EQ(store.GetString("S", "A", ""), "1");
    ASSERT_TRUE(store.WriteString("S", "B", "2"));
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadBytes(target), "[S]\r\nA=1\r\nB=2\r\n");
    // A dangling link creates its target.
    const std::string dangling = dir.File("NEW.INI");
    ASSERT_EQ(::symlink("real/NEW.INI", dangling.c_str()), 0);
    CProfileStore fresh(dangling);
    ASSERT_TRUE(fresh.WriteString("S", "A", "1"));
    EXPECT_EQ(ReadBytes(dir.File("real/NEW.INI")), "[S]\r\nA=1\r\n");
    ASSERT_EQ(::lstat(dangling.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(ProfileDisk, KeepsPermissionBitsAndCreatesTheDirectory) {
    ScratchDir dir;
    const std::string path = dir.File("a/b/P.INI");
    CProfileStore store(path);
    ASSERT_TRUE(store.WriteString("S", "A", "1"));
    EXPECT_EQ(ReadBytes(path), "[S]\r\nA=1\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(store.WriteString("S", "A", "2"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The crash-safe temporary file does not stay behind.
    EXPECT_EQ(TemporaryFilesBeside(path), 0);
}

TEST(ProfileDisk, UnwritableTargetsFailOncePerRun) {
    ScratchDir dir;
    // A path whose parent is a regular file, and a path that is a directory.
    WriteBytes(dir.File("file"), "x");
    EXPECT_EQ(TwoFailingWrites(dir.File("file/P.INI"), "", ""), 0);
    // A directory from the start: the store says so at once (the window layer tells it at
    // start-up), so the writes that fail for it are not told again.
    ASSERT_EQ(::mkdir(dir.File("P.INI").c_str(), 0700), 0);
    CProfileStore store(dir.File("P.INI"));
    ASSERT_TRUE(store.UnusableFile().has_value());
    EXPECT_EQ(store.UnusableFile()->fault, profile::Fault::NotRegularFile);
    EXPECT_EQ(store.UnusableFile()->what, dir.File("P.INI"));
    int calls = 0;
    store.SetWriteFailureHook([&](const CProfileStore::WriteFailure& f) {
        ++calls;
        EXPECT_EQ(f.error, EISDIR);
        EXPECT_EQ(f.fault, profile::Fault::NotRegularFile);
        EXPECT_EQ(f.what, dir.File("P.INI"));
    });
    EXPECT_FALSE(store.WriteString("S", "K", "v"));
    EXPECT_FALSE(store.WriteString("S", "K", "w"));
    EXPECT_EQ(calls, 0);
    // After a success the next failure is a new run and is reported, once.
    ASSERT_EQ(::rmdir(dir.File("P.INI").c_str()), 0);
    EXPECT_TRUE(store.WriteString("S", "K", "v"));
    ASSERT_EQ(::unlink(dir.File("P.INI").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.File("P.INI").c_str(), 0700), 0);
    EXPECT_FALSE(store.WriteString("S", "K", "x"));
    EXPECT_FALSE(store.WriteString("S", "K", "y"));
    EXPECT_EQ(calls, 1);
}

// chmod 0444 and a 0555 directory, as an ordinary user: root ignores permission bits, so the
// child gives up root first when it has it.
TEST(ProfileDisk, ReadOnlyFileAndDirectoryAreNotWritten) {
    ScratchDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string unchanged = "[S]\r\nK=old\r\n";
    for (const bool readOnlyDirectory : {false, true}) {
        SCOPED_TRACE(readOnlyDirectory ? "read-only directory" : "read-only file");
        const std::string sub = dir.File(readOnlyDirectory ? "rodir" : "rofile");
        ASSERT_EQ(::mkdir(sub.c_str(), 0777), 0);
        const std::string path = sub + "/P.INI";
        WriteBytes(path, unchanged);
        const uid_t nobody = 65534;
        const bool root = ::geteuid() == 0;
        ASSERT_EQ(::chmod(path.c_str(), readOnlyDirectory ? 0644 : 0444), 0);
        ASSERT_EQ(root ? ::chown(sub.c_str(), nobody, nobody) : 0, 0);
        ASSERT_EQ(root ? ::chown(path.c_str(), nobody, nobody) : 0, 0);
        ASSERT_EQ(readOnlyDirectory ? ::chmod(sub.c_str(), 0555) : 0, 0);
        const int result = InChild([&] {
            if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
                return 99;
            return TwoFailingWrites(path, unchanged);
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(ReadBytes(path), unchanged);
        ::chmod(sub.c_str(), 0777);
    }
}

TEST(ProfileDisk, ImmutableFileIsNotWritten) {
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    const std::string unchanged = "[S]\r\nK=old\r\n";
    WriteBytes(path, unchanged);
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    const bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                     (flags |= FS_IMMUTABLE_FL, true) && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (!set) {
        ::close(fd);
        GTEST_SKIP() << "this file system or user cannot set the immutable attribute";
    }
    EXPECT_EQ(TwoFailingWrites(path, unchanged), 0);
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
}

// A full disk: a tiny tmpfs, in a mount namespace of the child's own, holding a file that leaves
// no room for its replacement.
TEST(ProfileDisk, FullDiskLeavesTheOldFile) {
    ScratchDir dir;
    const std::string mountPoint = dir.File("tiny");
    ASSERT_EQ(::mkdir(mountPoint.c_str(), 0700), 0);
    const int result = InChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
            return 77;
        const std::string path = mountPoint + "/P.INI";
        const std::string unchanged = "[S]\r\nK=old\r\nPad=" + std::string(40 * 1024, 'p') + "\r\n";
        WriteBytes(path, unchanged);
        if (ReadBytes(path) != unchanged)
            return 20;
        const int failed = TwoFailingWrites(path, unchanged);
        if (failed != 0)
            return failed;
        return TemporaryFilesBeside(path) != 0 ? 21 : 0;
    });
    if (result == 77)
        GTEST_SKIP() << "cannot mount a tmpfs here (needs CAP_SYS_ADMIN)";
    EXPECT_EQ(result, 0);
}

// The same through a file-size limit, which needs no privilege.
TEST(ProfileDisk, FileSizeLimitLeavesTheOldFile) {
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    const std::string unchanged = "[S]\r\nK=old\r\nPad=" + std::string(8192, 'p') + "\r\n";
    WriteBytes(path, unchanged);
    const int result = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 98;
        return TwoFailingWrites(path, unchanged);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(path), unchanged);
}

// The first write on a disk whose inodes are used up, into directories still to be made: the
// error is the full disk's, not a missing folder's (the parent's mkdir error counts).
TEST(ProfileDisk, InodesUsedUpAreAFullDisk) {
    ScratchDir dir;
    const std::string mountPoint = dir.File("tiny");
    ASSERT_EQ(::mkdir(mountPoint.c_str(), 0700), 0);
    const int result = InChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=1m,nr_inodes=16") != 0)
            return 77;
        for (int i = 0; i < 64; ++i)
            if (::mkdir((mountPoint + "/d" + std::to_string(i)).c_str(), 0700) != 0)
                break;
        CProfileStore store(mountPoint + "/conf/sub/ZADAVIVI.INI");
        int error = 0;
        profile::Fault fault = profile::Fault::File;
        store.SetWriteFailureHook([&](const CProfileStore::WriteFailure& f) {
            error = f.error;
            fault = f.fault;
        });
        if (store.WriteString("S", "K", "v"))
            return 10;
        if (error != ENOSPC)
            return 11;
        return fault == profile::Fault::Folder ? 0 : 12;
    });
    if (result == 77)
        GTEST_SKIP() << "cannot mount a tmpfs here (needs CAP_SYS_ADMIN)";
    EXPECT_EQ(result, 0);
}

// Every fsync fails with EIO (a seccomp filter in a child): the new directories cannot be
// flushed to their parents, and the first write says so rather than trusting them.
TEST(ProfileDisk, AFailedDirectoryFlushIsReported) {
    ScratchDir dir;
    const std::string path = dir.File("new/sub/ZADAVIVI.INI");
    const int result = InChild([&] {
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fsync, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EIO & SECCOMP_RET_DATA)),
        };
        sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            return 77;
        CProfileStore store(path);
        int error = 0;
        profile::Fault fault = profile::Fault::File;
        store.SetWriteFailureHook([&](const CProfileStore::WriteFailure& f) {
            error = f.error;
            fault = f.fault;
        });
        if (store.WriteString("S", "K", "v"))
            return 10;
        if (error != EIO)
            return 11;
        return fault == profile::Fault::Folder ? 0 : 12;
    });
    if (result == 77)
        GTEST_SKIP() << "cannot install a seccomp filter here";
    EXPECT_EQ(result, 0);
    EXPECT_NE(::access(path.c_str(), F_OK), 0) << "no file written after the failed flush";
    // With flushes that work, the same path is made and written.
    CProfileStore store(path);
    EXPECT_TRUE(store.WriteString("S", "K", "v"));
    EXPECT_EQ(ReadBytes(path), "[S]\r\nK=v\r\n");
}

TEST(ProfileDisk, ReadOnlyAccessNeverWrites) {
    ScratchDir dir;
    const std::string path = dir.File("P.INI");
    WriteBytes(path, "[S]\r\nK=old\r\n");
    CProfileStore store(path, CProfileStore::Access::ReadOnly);
    int calls = 0;
    store.SetWriteFailureHook([&](const CProfileStore::WriteFailure&) { ++calls; });
    const Status refused = store.WriteString("S", "K", "new");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().what, path);
    EXPECT_FALSE(refused.Error().reason.empty());
    EXPECT_FALSE(store.WriteInt("S", "N", 1));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ReadBytes(path), "[S]\r\nK=old\r\n");
    EXPECT_EQ(store.GetString("S", "K", ""), "old");
    EXPECT_NE(::access((path + ".lock").c_str(), F_OK), 0);
}

// No $HOME and no password entry (a uid unknown to the system, in a child): no guess at a
// directory, and a store on the empty path writes nothing anywhere, saying why at once.
TEST(ProfileDefaultPathWithoutHome, RefusesToGuess) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to become a uid without a password entry";
    ScratchDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const int result = InChild([&] {
        if (::chdir(dir.Path().c_str()) != 0 || ::setgid(54321) != 0 || ::setuid(54321) != 0)
            return 99;
        if (::getpwuid(54321) != nullptr)
            return 77;
        ::unsetenv("HOME");
        ::unsetenv("XDG_CONFIG_HOME");
        const std::string path = DefaultProfilePath("/usr/bin/zadavivi");
        if (!path.empty())
            return 10;
        CProfileStore store(path);
        if (!store.UnusableFile() || store.UnusableFile()->fault != profile::Fault::NoLocation)
            return 11;
        if (store.WriteString("Option", "CurTitle", "A"))
            return 12;
        ::setenv("HOME", "", 1); // empty is as good as unset
        if (!DefaultProfilePath("zadavivi").empty())
            return 13;
        ::setenv("XDG_CONFIG_HOME", "/x/conf", 1); // an absolute XDG directory needs no home
        return DefaultProfilePath("zadavivi") == "/x/conf/ZADAVIVI.INI" ? 0 : 14;
    });
    if (result == 77)
        GTEST_SKIP() << "uid 54321 has a password entry here";
    EXPECT_EQ(result, 0);
    EXPECT_NE(::access(dir.File(".config").c_str(), F_OK), 0) << "nothing made where it started";
}

struct PathCase {
    const char* xdg; // nullptr: unset
    const char* home;
    const char* exe;
    const char* expected;
};

class ProfileDefaultPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ProfileDefaultPath, NamesTheFileAfterTheExecutable) {
    const PathCase& c = GetParam();
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (c.xdg)
        ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", c.home, 1);
    EXPECT_EQ(DefaultProfilePath(c.exe), c.expected);
    if (oldXdg)
        ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProfileDefaultPath,
    ::testing::Values(PathCase{"/x/conf", "/home/u", "/usr/bin/zadavivi", "/x/conf/ZADAVIVI.INI"},
                      PathCase{nullptr, "/home/u", "/usr/bin/zadavivi",
                               "/home/u/.config/ZADAVIVI.INI"},
                      PathCase{"", "/home/u", "zadavivi", "/home/u/.config/ZADAVIVI.INI"},
                      PathCase{"rel/conf", "/home/u", "zadavivi", "/home/u/.config/ZADAVIVI.INI"},
                      PathCase{"/c", "/home/u", "/opt/Vyl.exe", "/c/VYL.INI"},
                      PathCase{"/c", "/home/u", "/opt/my.app/zadavivi", "/c/ZADAVIVI.INI"}));

} // namespace
