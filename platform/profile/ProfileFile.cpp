#include "platform/profile/ProfileFile.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <thread>
#include <vector>

namespace profile {
namespace {

const DiskStatus kOk{};

FileIdentity IdentityOf(const struct stat& st) {
    FileIdentity id;
    id.exists = true;
    id.regular = S_ISREG(st.st_mode);
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    id.size = static_cast<std::int64_t>(st.st_size);
    id.mtimeSec = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    id.mtimeNsec = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return id;
}

// Permission checks use the file-system user id; setfsuid with an invalid id only tells it.
uid_t FileSystemUid() {
    return static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1)));
}

DiskStatus NotRegular(const struct stat& st) {
    return {S_ISDIR(st.st_mode) ? EISDIR : EINVAL, Fault::NotRegularFile};
}

int WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// A new entry is durable only once its directory is. File systems that cannot flush a
// directory (EINVAL) have nothing to flush.
int SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int err = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EOPNOTSUPP)
        err = errno;
    ::close(fd);
    return err;
}

std::string BaseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

constexpr const char* kTempTag = ".tmp";
constexpr std::size_t kTempRandomDigits = 16;

// 64 random bits in hex, so another user cannot make the name beforehand.
std::string RandomSuffix() {
    unsigned char random[kTempRandomDigits / 2] = {};
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        // No entropy yet (early boot): the name is then only unlikely; O_EXCL still keeps it safe.
        static unsigned counter = 0;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        const auto mix = static_cast<unsigned long long>(now) ^
                         (static_cast<unsigned long long>(::getpid()) << 32) ^ ++counter;
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(mix >> (8 * i));
    }
    static const char kHex[] = "0123456789abcdef";
    std::string s;
    for (unsigned char c : random) {
        s += kHex[c >> 4];
        s += kHex[c & 15];
    }
    return s;
}

// "<name>.tmp" (an older writer's fixed name) or "<name>.tmp-" and the random digits; and
// "<name>.lock.new-" and the random digits, a lock file being put in place of an old one.
bool IsTemporaryName(const std::string& entry, const std::string& base) {
    const std::string lockTemp = base + ".lock.new-";
    if (entry.size() == lockTemp.size() + kTempRandomDigits &&
        entry.compare(0, lockTemp.size(), lockTemp) == 0)
        return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(lockTemp.size()),
                           entry.end(),
                           [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    const std::string fixed = base + kTempTag;
    if (entry == fixed)
        return true;
    if (entry.size() != fixed.size() + 1 + kTempRandomDigits ||
        entry.compare(0, fixed.size(), fixed) != 0 || entry[fixed.size()] != '-')
        return false;
    return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(fixed.size() + 1), entry.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The signal that interrupts a lock wait: a real-time one, sent to the waiting thread only, with
// a handler that does nothing and no SA_RESTART, so the wait returns EINTR.
int LockTimerSignal() {
    static const int signo = [] {
        const int n = SIGRTMIN + 5;
        struct sigaction action {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        ::sigaction(n, &action, nullptr);
        return n;
    }();
    return signo;
}

// F_OFD_SETLKW for at most `wait`. The timer repeats, so a tick that comes just before the wait
// begins does not leave it waiting for good; its pending ticks are taken back afterwards so that
// no other call of this thread is interrupted by them.
DiskStatus WaitForLock(int fd, struct flock& lock, std::chrono::milliseconds wait) {
    const int signo = LockTimerSignal();
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signo);
    sigset_t before;
    ::pthread_sigmask(SIG_UNBLOCK, &only, &before);

    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = signo;
    event._sigev_un._tid = static_cast<pid_t>(::gettid());
    timer_t timer{};
    const bool timed = ::timer_create(CLOCK_MONOTONIC, &event, &timer) == 0;
    if (timed) {
        itimerspec tick{};
        tick.it_value.tv_nsec = 20'000'000;
        tick.it_interval.tv_nsec = 20'000'000;
        ::timer_settime(timer, 0, &tick, nullptr);
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    DiskStatus status;
    for (;;) {
        // Without a timer, a bounded wait can only poll.
        if (::fcntl(fd, timed ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0)
            break;
        const int err = errno;
        if (err != EINTR && err != EAGAIN && err != EACCES) {
            status = {err, Fault::LockFile};
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            status = {EWOULDBLOCK, Fault::LockHeld};
            break;
        }
        if (!timed)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::pthread_sigmask(SIG_BLOCK, &only, nullptr);
    if (timed)
        ::timer_delete(timer);
    const timespec now{};
    while (::sigtimedwait(&only, nullptr, &now) == signo) {
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return status;
}

} // namespace

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

FileIdentity StatFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return IdentityOf(st);
}

DiskStatus ReadFile(const std::string& path, std::string& bytes, FileIdentity& identity) {
    bytes.clear();
    identity = {};
    // Looked at before it is opened: opening a FIFO waits for a writer, and opening a device
    // can do something to it.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? kOk : DiskStatus{errno, Fault::File};
    if (!S_ISREG(st.st_mode))
        return NotRegular(st);
    // Non-blocking in case something else was put there in between; checked again below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? kOk : DiskStatus{errno, Fault::File};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return {err, Fault::File};
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return NotRegular(st);
    }
    if (st.st_size > kMaxProfileBytes) {
        ::close(fd);
        return {EFBIG, Fault::TooLarge};
    }
    // The identity is taken before the bytes: a change made while reading shows as a newer one.
    identity = IdentityOf(st);
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    char spare[4096]; // bytes beyond the size fstat gave: the file grew while being read
    for (;;) {
        const bool full = done == bytes.size();
        const ssize_t n = full ? ::read(fd, spare, sizeof spare)
                               : ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            bytes.clear();
            identity = {};
            return {err, Fault::File};
        }
        if (n == 0)
            break;
        if (full)
            bytes.append(spare, static_cast<std::size_t>(n));
        done += static_cast<std::size_t>(n);
        if (done > static_cast<std::size_t>(kMaxProfileBytes)) {
            ::close(fd);
            bytes.clear();
            identity = {};
            return {EFBIG, Fault::TooLarge};
        }
    }
    bytes.resize(done);
    ::close(fd);
    return kOk;
}

DiskStatus RegularOrMissing(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? kOk : DiskStatus{errno, Fault::File};
    return S_ISREG(st.st_mode) ? kOk : NotRegular(st);
}

DiskStatus ResolveLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return kOk; // a missing file is created where the (last) link points
        // The kernel's rule for links in shared folders (fs.protected_symlinks), kept here
        // whatever the system's setting, since the link is read here and not followed by it.
        struct stat dir {};
        if (::stat(DirectoryOf(target).c_str(), &dir) == 0 && (dir.st_mode & S_ISVTX) &&
            (dir.st_mode & S_IWOTH) && st.st_uid != FileSystemUid() && st.st_uid != dir.st_uid)
            return {EACCES, Fault::ForeignLink};
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), buffer, sizeof buffer);
        if (n < 0)
            return {errno, Fault::File};
        if (n == 0)
            return {EINVAL, Fault::File};
        if (static_cast<std::size_t>(n) >= sizeof buffer)
            return {ENAMETOOLONG, Fault::File};
        const std::string link(buffer, static_cast<std::size_t>(n));
        target = link.front() == '/' ? link : DirectoryOf(target) + "/" + link;
    }
    return {ELOOP, Fault::File};
}

DiskStatus MakeDirectories(const std::string& dir) {
    // The missing directories, deepest first; the first one that is there must be a directory.
    std::vector<std::string> missing;
    std::string at = dir;
    for (;;) {
        struct stat st {};
        if (::stat(at.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return {ENOTDIR, Fault::Folder};
            break;
        }
        if (errno != ENOENT)
            return {errno, Fault::Folder};
        missing.push_back(at);
        const std::string up = DirectoryOf(at);
        if (up == at)
            break;
        at = up;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0) {
            if (errno != EEXIST)
                return {errno, Fault::Folder}; // the true reason: a full disk, no permission
            struct stat st {};
            if (::stat(it->c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                return {ENOTDIR, Fault::Folder};
            continue; // made by someone else in between
        }
        if (const int err = SyncDirectory(DirectoryOf(*it)))
            return {err, Fault::Folder};
    }
    return kOk;
}

FileLock::~FileLock() {
    Close(); // releases the lock
}

namespace {
// Whether the user uid (of group gid) may add or replace entries in the folder.
bool MayWriteFolder(const struct stat& folder, uid_t uid, gid_t gid) {
    if (folder.st_uid == uid)
        return (folder.st_mode & S_IWUSR) != 0;
    if ((folder.st_mode & S_IWGRP) && folder.st_gid == gid)
        return true;
    return (folder.st_mode & S_IWOTH) != 0;
}
} // namespace

bool FileLock::StillNamed() const {
    struct stat mine {
    }, named{};
    return m_fd >= 0 && ::fstat(m_fd, &mine) == 0 && ::lstat(m_path.c_str(), &named) == 0 &&
           mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

void FileLock::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

// A new lock file with the bits and group it should have, locked, then renamed over the old one:
// whoever waits on the old one finds, once they have it, that the name is no longer theirs and
// starts again with the new one.
DiskStatus FileLock::Replace(mode_t mode, const struct stat* profile) {
    const uid_t me = FileSystemUid();
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = m_path + ".new-" + RandomSuffix();
        fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                    mode);
        if (fd < 0 && (errno != EEXIST || attempt >= 16))
            return {errno, Fault::Folder};
    }
    if (profile) {
        const bool giveAway = me == 0 && profile->st_uid != 0;
        if (::fchown(fd, giveAway ? profile->st_uid : static_cast<uid_t>(-1), profile->st_gid) != 0)
            (void)!::fchown(fd, static_cast<uid_t>(-1), profile->st_gid);
    }
    (void)!::fchmod(fd, mode);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0 || ::rename(temp.c_str(), m_path.c_str()) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return {err, Fault::LockFile};
    }
    Close();
    m_fd = fd;
    return kOk;
}

DiskStatus FileLock::Acquire(const std::string& lockPath, const std::string& profile,
                             std::chrono::milliseconds wait) {
    Close();
    m_path = lockPath;
    struct stat shared {};
    const bool hasProfile = ::stat(profile.c_str(), &shared) == 0 && S_ISREG(shared.st_mode);
    mode_t mode = S_IRUSR | S_IWUSR;
    if (hasProfile && (shared.st_mode & S_IWGRP))
        mode |= S_IRGRP | S_IWGRP;
    if (hasProfile && (shared.st_mode & S_IWOTH))
        mode |= S_IROTH | S_IWOTH;
    const bool groupShared = hasProfile && (shared.st_mode & S_IWGRP);
    const uid_t me = FileSystemUid();
    struct stat folder {};
    if (::stat(DirectoryOf(lockPath).c_str(), &folder) != 0)
        return {errno, Fault::Folder};
    const auto deadline = std::chrono::steady_clock::now() + wait;

    const int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    for (int round = 0; round < 16; ++round) {
        Close();
        bool created = false;
        for (int attempt = 0; m_fd < 0; ++attempt) {
            m_fd = ::open(lockPath.c_str(), flags | O_CREAT | O_EXCL, mode);
            if (m_fd >= 0) {
                created = true;
                break;
            }
            if (errno != EEXIST)
                return {errno, Fault::Folder}; // the directory: not writable, full, read-only
            m_fd = ::open(lockPath.c_str(), flags);
            if (m_fd >= 0)
                break;
            const int err = errno;
            // A shared profile's lock that its owner made before sharing it (0600): the other
            // members cannot open it, so one of them puts one that follows the profile in its
            // place.
            struct stat old {};
            if ((err == EACCES || err == EPERM) && groupShared && me != shared.st_uid &&
                ::lstat(lockPath.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
                old.st_uid == shared.st_uid && (old.st_mode & S_IWGRP) == 0)
                return Replace(mode, &shared);
            if (err != ENOENT || attempt >= 3) // ENOENT: removed in between, so make it again
                return {err, Fault::LockFile};
        }
        struct stat st {};
        if (::fstat(m_fd, &st) != 0)
            return {errno, Fault::LockFile};
        if (!S_ISREG(st.st_mode))
            return {EINVAL, Fault::LockFile};
        // A lock file another user made first, in a folder they may write: theirs to hold for
        // ever and to change; not used. The profile's owner's, root's, and one of a profile
        // shared with its group are the writers' own.
        const bool writersOwn = st.st_uid == me || st.st_uid == 0 ||
                                (hasProfile && st.st_uid == shared.st_uid) ||
                                (groupShared && st.st_gid == shared.st_gid);
        if (!writersOwn && MayWriteFolder(folder, st.st_uid, st.st_gid))
            return {EACCES, Fault::ForeignLockFile, lockPath};
        // A read lock would keep out the write lock, so only those who may write the profile may
        // open the lock file at all; one left readable by an older writer is narrowed.
        const bool wider = (st.st_mode & 07777) != mode;
        if (created || st.st_uid == me) {
            // Root making it for a user's profile gives it to the profile's owner, who must open
            // it for writing later; anyone else can only give it the profile's group (as a member).
            const bool giveAway = created && hasProfile && st.st_uid != shared.st_uid;
            if (hasProfile && (giveAway || st.st_gid != shared.st_gid) &&
                ::fchown(m_fd, giveAway ? shared.st_uid : static_cast<uid_t>(-1), shared.st_gid) !=
                    0)
                (void)!::fchown(m_fd, static_cast<uid_t>(-1), shared.st_gid);
            if (wider || created)
                (void)!::fchmod(m_fd, mode); // the umask took bits of a shared profile's lock
        }

        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET; // the whole file
        if (::fcntl(m_fd, F_OFD_SETLK, &lock) == 0) {
            if (StillNamed())
                return kOk;
            continue; // replaced while we took it: take the new one
        }
        if (errno != EAGAIN && errno != EACCES)
            return {errno, Fault::LockFile};
        // Writers take only write locks: a read lock is a reader's, who may open the file only
        // because an older writer left it readable. Ours, it is replaced, so the reader keeps
        // nothing but the old inode.
        struct flock held {};
        held.l_type = F_WRLCK;
        held.l_whence = SEEK_SET;
        if (st.st_uid == me && ::fcntl(m_fd, F_OFD_GETLK, &held) == 0 && held.l_type == F_RDLCK)
            return Replace(mode, hasProfile ? &shared : nullptr);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0))
            return {EWOULDBLOCK, Fault::LockHeld};
        // Held: wait for it in the kernel, which wakes the waiter at its release (polling would
        // starve beside a writer that takes it again at once), and interrupt the wait by a timer.
        if (DiskStatus status = WaitForLock(m_fd, lock, left))
            return status;
        if (StillNamed())
            return kOk;
    }
    return {EWOULDBLOCK, Fault::LockHeld};
}

DiskStatus ReplaceFile(const std::string& target, const std::string& bytes, FileIdentity& written) {
    written = {};
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (!existed && errno != ENOENT)
        return {errno, Fault::File};
    if (existed && !S_ISREG(old.st_mode))
        return NotRegular(old);
    // rename(2) would replace a file that may not be written; refuse as writing it would.
    if (existed && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return {errno, Fault::File};

    // Created with the final bits (the umask may only narrow them until fchmod below), so the
    // contents are never open to more users than the old file was.
    const mode_t createMode = existed ? (old.st_mode & 0777) : 0666;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = target + kTempTag + "-" + RandomSuffix();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                    createMode);
        if (fd < 0 && (errno != EEXIST || attempt >= 16))
            return {errno, Fault::Folder};
    }
    DiskStatus status;
    if (existed) {
        struct stat mine {};
        if (::fstat(fd, &mine) != 0) {
            status = {errno, Fault::File};
        } else if (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) {
            // Root keeps the owner too; a member of the file's group keeps the group, so a
            // shared profile stays open to the others of its group.
            if (::fchown(fd, old.st_uid, old.st_gid) != 0)
                (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        }
        if (!status && ::fchmod(fd, old.st_mode & 07777) != 0)
            status = {errno, Fault::File};
    }
    if (!status)
        if (const int err = WriteAll(fd, bytes))
            status = {err, Fault::File};
    if (!status && ::fsync(fd) != 0)
        status = {errno, Fault::File};
    struct stat st {};
    if (!status && ::fstat(fd, &st) != 0)
        status = {errno, Fault::File};
    if (::close(fd) != 0 && !status)
        status = {errno, Fault::File};
    if (!status && ::rename(temp.c_str(), target.c_str()) != 0)
        status = {errno, Fault::Folder};
    if (status) {
        ::unlink(temp.c_str());
        return status;
    }
    written = IdentityOf(st);
    if (const int err = SyncDirectory(DirectoryOf(target)))
        return {err, Fault::Folder};
    return kOk;
}

void RemoveStaleTemporaryFiles(const std::string& target) {
    const std::string base = BaseName(target);
    DIR* dir = ::opendir(DirectoryOf(target).c_str());
    if (!dir)
        return;
    const uid_t me = FileSystemUid();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryName(name, base))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == me)
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
}

} // namespace profile
