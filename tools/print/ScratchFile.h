#pragma once
// A private file of this run (mode 0600, in $TMPDIR or /tmp), removed when the object goes: the
// profile read from standard input is kept there for the profile engine, and a PDF for standard
// output is written there first (the PDF output writes to a named file), then copied.

#include "platform/Status.h"

#include <memory>
#include <string>

class CScratchFile {
public:
    // The file, or why none can be made.
    static Result<std::unique_ptr<CScratchFile>> Create(const char* purpose);
    ~CScratchFile();
    CScratchFile(const CScratchFile&) = delete;
    CScratchFile& operator=(const CScratchFile&) = delete;

    const std::string& Path() const { return m_path; }
    // Copies everything the descriptor gives until its end (a pipe, a terminal or a file) into
    // the file. Fails on a failed read or write, or when the descriptor gives more than `limit`
    // bytes (none: no limit), before any byte beyond the limit is written. A failed read names
    // no file: the caller knows what the descriptor is.
    Status FillFrom(int fd, long long limit = -1);
    // Writes the file's bytes to the descriptor; fails when they did not all go (a failed write
    // names no file, as above).
    Status CopyTo(int fd) const;

private:
    CScratchFile(std::string path, int fd) : m_path(std::move(path)), m_fd(fd) {}
    std::string m_path;
    int m_fd;
};
