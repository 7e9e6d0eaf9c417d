/*
 * Keeps a run's temporary data in a file that lives as long as its CScratchFile. Create makes the
 * file and passes its open descriptor to the object, FillFrom writes input through that
 * descriptor, and CopyTo opens the path again to read the contents out. Failed system calls come
 * back as a Status built from errno.
 */
#include "tools/print/ScratchFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // A write to a pipe may take only part of the data, so the loop goes on with the rest.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

Result<std::unique_ptr<CScratchFile>> CScratchFile::Create(const char* purpose) {
    const char* tmp = std::getenv("TMPDIR");
    // mkostemp replaces the X's in place, so afterwards this string is the file's real path.
    std::string pattern =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/zadavivi-print-" + purpose + "-XXXXXX";
    // mkstemp makes the file with mode 0600 and a name nobody can guess.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        // Saved first, because building the message may change errno.
        const int why = errno;
        return Status::FromErrno(
            "cannot make a temporary file in " + pattern.substr(0, pattern.find_last_of('/')), why);
    }
    return std::unique_ptr<CScratchFile>(new CScratchFile(pattern, fd));
}

CScratchFile::~CScratchFile() {
    ::close(m_fd);
    ::unlink(m_path.c_str());
}

Status CScratchFile::FillFrom(int fd, long long limit) {
    std::vector<char> buffer(1 << 16);
    long long total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Status::FromErrno("", errno);
        if (n == 0)
            return Status::Done();
        total += n;
        // Tested before writing: with a limit of 10 and two reads of 8, the second is dropped
        // whole and 8 bytes stay in the file.
        if (limit >= 0 && total > limit)
            return Status::Failed("", "more than " + std::to_string(limit) +
                                          " bytes, the limit of a profile");
        if (!WriteAll(m_fd, buffer.data(), static_cast<std::size_t>(n))) {
            const int why = errno;
            return Status::FromErrno("cannot write " + m_path, why);
        }
    }
}

Status CScratchFile::CopyTo(int fd) const {
    // The writer made its own file under this name; read that, not the descriptor held here.
    const int in = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        const int why = errno;
        return Status::FromErrno("cannot read " + m_path, why);
    }
    std::vector<char> buffer(1 << 16);
    Status copied;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int why = errno;
            copied = Status::FromErrno("cannot read " + m_path, why);
            // Leaves the loop instead of returning, so that the descriptor opened above is still
            // closed.
            break;
        }
        if (n == 0)
            break;
        if (!WriteAll(fd, buffer.data(), static_cast<std::size_t>(n))) {
            copied = Status::FromErrno("", errno);
            break;
        }
    }
    ::close(in);
    return copied;
}
