#include "tools/print/ScratchFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {
std::string Reason() {
    return std::strerror(errno);
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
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

std::unique_ptr<CScratchFile> CScratchFile::Create(const char* purpose, std::string& error) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/zadavivi-print-" + purpose + "-XXXXXX";
    // mkstemp makes the file with mode 0600 and a name nobody can guess.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot make a temporary file in " + pattern.substr(0, pattern.find_last_of('/')) +
                ": " + Reason();
        return nullptr;
    }
    return std::unique_ptr<CScratchFile>(new CScratchFile(pattern, fd));
}

CScratchFile::~CScratchFile() {
    ::close(m_fd);
    ::unlink(m_path.c_str());
}

bool CScratchFile::FillFrom(int fd, std::string& error, long long limit) {
    std::vector<char> buffer(1 << 16);
    long long total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = Reason();
            return false;
        }
        if (n == 0)
            return true;
        total += n;
        if (limit >= 0 && total > limit) {
            error = "more than " + std::to_string(limit) + " bytes, the limit of a profile";
            return false;
        }
        if (!WriteAll(m_fd, buffer.data(), static_cast<std::size_t>(n))) {
            error = "cannot write " + m_path + ": " + Reason();
            return false;
        }
    }
}

bool CScratchFile::CopyTo(int fd, std::string& error) const {
    // The writer made its own file under this name; read that, not the descriptor held here.
    const int in = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = "cannot read " + m_path + ": " + Reason();
        return false;
    }
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = "cannot read " + m_path + ": " + Reason();
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (!WriteAll(fd, buffer.data(), static_cast<std::size_t>(n))) {
            error = Reason();
            ok = false;
            break;
        }
    }
    ::close(in);
    return ok;
}
