#pragma once
// Platform-private: one output file of a page output, written so that a run that fails or is
// stopped never harms what was there before.
//
// A regular file (or a name that does not exist yet) is written to a temporary file beside it,
// made by this process with a name nobody can guess, and put in its place by a rename only when
// the run has written it whole: until then the old file is untouched, and a run stopped by a
// signal removes the temporary file (PartialFiles.h). A symbolic link is followed, so the link
// stays a link and its target gets the new file; but not another user's link in a folder that
// everyone may write (sticky, as /tmp), which the system itself would not follow either. The new
// file keeps the old one's permission bits (a new one gets those the umask allows).
//
// Anything else is a stream and is written directly: a FIFO (waiting a bounded time for a
// program to read it), a device such as /dev/null or /dev/full. Nothing the process did not
// create is ever removed.
//
// Names are bytes: they need not be UTF-8. A failure names the step and the file as given
// ("cannot write out.pdf") and says why in the system's words, with its errno where there is one.

#include "platform/Status.h"

#include <string>
#include <vector>

class COutputFile {
public:
    // How long a FIFO is waited for a reader before the run gives up.
    static constexpr int kFifoWaitSeconds = 10;

    COutputFile() = default;
    ~COutputFile() { Discard(); }
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;
    COutputFile(COutputFile&& other) noexcept;
    COutputFile& operator=(COutputFile&& other) noexcept;

    // Begins the file; fails when it cannot be begun.
    Status Open(const std::string& path);
    // The descriptor to write to (the temporary file's, or the stream's); -1 when none is open.
    int Descriptor() const { return m_fd; }
    // Where the bytes go until Commit: the temporary file, or the stream itself.
    const std::string& WritePath() const { return m_temp.empty() ? m_target : m_temp; }
    const std::string& Path() const { return m_target; }
    bool IsStream() const { return m_stream; }

    // Every byte, or the failure ("No space left on device").
    Status Write(const void* data, std::size_t size);
    // The bytes are written whole: flushed to the disk and the descriptor closed. The file is
    // still not in its place.
    Status Finish();
    // Puts a finished file in its place (nothing to do for a stream).
    Status Commit();
    // Drops an unfinished or uncommitted file: the temporary file is removed, a stream closed.
    void Discard();

private:
    Status OpenFifo(const std::string& path);
    Status Failed(std::string reason, int error = 0) const;
    Status FailedWithErrno(int error) const;

    std::string m_target; // the name given, its links followed
    std::string m_shown;  // the name given, for messages
    std::string m_temp;   // the temporary file, while there is one
    int m_slot = -1;      // the temporary file's guard
    int m_fd = -1;
    bool m_stream = false;
    bool m_finished = false;
};

// Puts finished files in their places together (the pages of an SVG or PNG run): the signals
// that stop a run wait meanwhile, so a stop leaves all of them in place or none. At the first
// that fails the others are dropped. The list is empty afterwards.
Status CommitTogether(std::vector<COutputFile>& files);
