/*
 * Plugs closed standard descriptors with /dev/null before the run opens its own files, and turns a
 * failed write to standard output into a Status.
 */
#include "tools/print/StandardStreams.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

StandardStreams GuardStandardStreams() {
    StandardStreams closed;
    // Ascending order matters: with 0 dealt with first, open() for 1 does not land on 0.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        if (fd == STDIN_FILENO)
            closed.inputClosed = true;
        if (fd == STDOUT_FILENO)
            closed.outputClosed = true;
        // open() takes the lowest free descriptor: this one.
        const int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
    return closed;
}

Status FlushStandardOutput() {
    // An earlier failed write may leave only the stream's error flag; errno then stays 0 and EIO
    // is reported.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (flushed)
        return Status::Done();
    return Status::FromErrno("", errno != 0 ? errno : EIO);
}
