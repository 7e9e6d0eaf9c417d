#include "platform/gdi/OutputFile.h"

#include "platform/gdi/PartialFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>
#include <utility>

namespace {
std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link that another user put in a folder that everyone may write (sticky, as /tmp): the
// system's own rule for opening files (protected_symlinks) does not follow it, and neither do
// we, since the links are read here rather than by open().
bool ForeignLinkInSharedFolder(const std::string& link, const struct stat& st) {
    struct stat dir {};
    if (::stat(DirectoryOf(link).c_str(), &dir) != 0)
        return false;
    const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
    return shared && st.st_uid != ::geteuid() && st.st_uid != dir.st_uid;
}

// The path with the links of its last part followed (a dangling link gives where it points).
bool FollowLinks(std::string& path, int& error) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        if (ForeignLinkInSharedFolder(path, st)) {
            error = EACCES;
            return false;
        }
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
        if (n < 0 || n >= static_cast<ssize_t>(sizeof buffer)) {
            error = n < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        const std::string to(buffer, static_cast<std::size_t>(n));
        path = to[0] == '/' ? to : DirectoryOf(path) + "/" + to;
    }
    error = ELOOP;
    return false;
}

// The bits a new file gets: 0666 less the umask, read once.
mode_t NewFileMode() {
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}
} // namespace

COutputFile::COutputFile(COutputFile&& other) noexcept {
    *this = std::move(other);
}

COutputFile& COutputFile::operator=(COutputFile&& other) noexcept {
    if (this != &other) {
        Discard();
        m_target = std::move(other.m_target);
        m_shown = std::move(other.m_shown);
        m_temp = std::move(other.m_temp);
        m_slot = std::exchange(other.m_slot, -1);
        m_fd = std::exchange(other.m_fd, -1);
        m_stream = std::exchange(other.m_stream, false);
        m_finished = std::exchange(other.m_finished, false);
        other.m_temp.clear();
    }
    return *this;
}

Status COutputFile::Failed(std::string reason, int error) const {
    return Status::Failed("cannot write " + m_shown, std::move(reason), error);
}

Status COutputFile::FailedWithErrno(int error) const {
    return Status::FromErrno("cannot write " + m_shown, error);
}

Status COutputFile::Open(const std::string& path) {
    Discard();
    m_shown = path;
    m_target = path;
    // What the name leads to, as the system follows it: a FIFO or a device (also through
    // /dev/stdout, whose links only the system can follow) is written as it is.
    struct stat st {};
    if (::lstat(m_target.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
        ForeignLinkInSharedFolder(m_target, st))
        return Failed("a link of another user in a shared folder", EACCES);
    bool exists = ::stat(m_target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        return FailedWithErrno(errno);
    if (exists && S_ISDIR(st.st_mode))
        return FailedWithErrno(EISDIR);
    if (exists && S_ISFIFO(st.st_mode))
        return OpenFifo(m_target);
    if (exists && !S_ISREG(st.st_mode)) {
        // A device: written as it is, never truncated or removed.
        m_stream = true;
        m_fd = ::open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0)
            return FailedWithErrno(errno);
        return Status::Done();
    }
    // A file, or none yet: it is replaced where its links lead.
    int why = 0;
    if (!FollowLinks(m_target, why))
        return why == EACCES ? Failed("a link of another user in a shared folder", why)
                             : FailedWithErrno(why);
    exists = ::stat(m_target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) // changed under us
        return Failed("not a regular file");
    // A temporary file beside the target. A name too long to take the suffix gets a short one.
    const std::string dir = DirectoryOf(m_target);
    std::string base = BaseOf(m_target);
    if (base.size() > NAME_MAX - 16)
        base = "zadavivi";
    std::string pattern = dir + "/." + base + ".part-XXXXXX";
    // A signal between the file's making and its listing would leave it behind.
    const CSignalsHeld held;
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0)
        return FailedWithErrno(errno); // the folder's fault: missing, not writable
    m_temp = pattern;
    m_slot = CPartialFiles::Remember(m_temp);
    ::fchmod(m_fd, exists ? (st.st_mode & 07777) : NewFileMode());
    return Status::Done();
}

Status COutputFile::OpenFifo(const std::string& path) {
    m_stream = true;
    // Opening a FIFO for writing waits for a reader without end; without O_NONBLOCK's ENXIO
    // there would be no way to give up.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kFifoWaitSeconds);
    for (;;) {
        m_fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd >= 0)
            break;
        if (errno != ENXIO)
            return FailedWithErrno(errno);
        if (std::chrono::steady_clock::now() >= until)
            return Failed("no program read the FIFO within " + std::to_string(kFifoWaitSeconds) +
                          " seconds");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const int flags = ::fcntl(m_fd, F_GETFL);
    ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK); // the writes wait for the reader
    return Status::Done();
}

Status COutputFile::Write(const void* data, std::size_t size) {
    if (m_fd < 0)
        return Failed("the file is not open");
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return FailedWithErrno(n < 0 ? errno : EIO);
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return Status::Done();
}

Status COutputFile::Finish() {
    if (m_fd < 0)
        return m_finished ? Status::Done() : Failed("the file is not open");
    // A full disk may show only now, when the system writes the blocks it kept back.
    const bool synced = m_stream || ::fsync(m_fd) == 0;
    const int syncError = errno;
    const bool closed = ::close(m_fd) == 0;
    const int closeError = errno;
    m_fd = -1;
    if (!synced)
        return FailedWithErrno(syncError);
    if (!closed && !m_stream)
        return FailedWithErrno(closeError);
    m_finished = true;
    return Status::Done();
}

Status COutputFile::Commit() {
    if (!m_finished)
        if (Status finished = Finish(); !finished)
            return finished;
    if (m_temp.empty())
        return Status::Done();
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        const int why = errno;
        Discard();
        return FailedWithErrno(why);
    }
    // The rename is as lasting as the folder's entry: flushed like the file.
    const int dir = ::open(DirectoryOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    CPartialFiles::Forget(m_slot);
    m_slot = -1;
    m_temp.clear();
    return Status::Done();
}

void COutputFile::Discard() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
    CPartialFiles::Forget(m_slot);
    m_slot = -1;
    m_temp.clear();
    m_finished = false;
}

Status CommitTogether(std::vector<COutputFile>& files) {
    const CSignalsHeld held;
    Status committed;
    for (COutputFile& file : files) {
        committed = file.Commit();
        if (!committed)
            break;
    }
    files.clear(); // each one not committed removes its temporary file
    return committed;
}
