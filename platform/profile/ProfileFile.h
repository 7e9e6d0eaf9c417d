#pragma once
// The profile's file on disk: reading it whole, telling whether it changed, and replacing it
// atomically under an advisory lock. The directory may be shared with other users (a user may point
// $XDG_CONFIG_HOME at a shared place), so nothing here follows another user's link in a shared
// folder, opens what is not a regular file, or waits without bound. Errors are errno values with
// what they concern (error 0: success).

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include <sys/types.h>

struct stat;

namespace profile {

// What an error concerns, beyond its errno: the window layer's message names it.
enum class Fault {
    File,            // the file itself (not readable, not writable, a full disk while writing it)
    Folder,          // the directory that holds it: cannot be made, written or flushed
    NotRegularFile,  // a directory, FIFO, device or socket where the file should be
    ForeignLink,     // a link owned by another user in a shared folder (sticky, world-writable)
    LockHeld,        // another process held the lock longer than a write waits
    LockFile,        // the lock file cannot be used: a link, not a regular file, not writable
    NoLocation,      // no directory to keep the file in (no home directory known)
    TooLarge,        // larger than kMaxProfileBytes (EFBIG)
    UnsafeFolder,    // a folder on the way that another user owns or may write (FolderTrust.h)
    ForeignLockFile, // a lock file of another user in a folder that user may write
};

// The largest profile read: far above any real one (a design is some 2 KB, a thousand titles
// 2 MB), so a huge file or an endless stream is refused with a message instead of taking all
// the memory. The batch printer's profile from standard input has the same limit.
inline constexpr std::int64_t kMaxProfileBytes = std::int64_t{256} << 20; // 256 MiB

struct DiskStatus {
    DiskStatus() = default;
    DiskStatus(int e, Fault f, std::string what = {})
        : error(e), fault(f), folder(std::move(what)) {}
    int error = 0; // errno; 0: success
    Fault fault = Fault::File;
    std::string folder; // Fault::UnsafeFolder: the folder; Fault::ForeignLockFile: the lock file
    explicit operator bool() const { return error != 0; } // true: failed
};

// What tells one version of the file from another: device, inode, size and modification time.
struct FileIdentity {
    bool exists = false;
    bool regular = false; // a regular file (only those are read or replaced)
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeSec = 0;
    std::int64_t mtimeNsec = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of what path names now (symbolic links followed); exists == false when missing.
FileIdentity StatFile(const std::string& path);

// The whole file into bytes, with the identity of what was read. A missing file gives empty bytes
// and success; what is not a regular file (EISDIR for a directory, else EINVAL) is refused without
// being opened, so a FIFO or a device cannot make the reader wait or read forever. A file larger
// than kMaxProfileBytes (also one that grows past it while being read) is refused with EFBIG,
// Fault::TooLarge, before any of it is read.
DiskStatus ReadFile(const std::string& path, std::string& bytes, FileIdentity& identity);

// Success when path names a regular file or nothing; else Fault::NotRegularFile (EISDIR for a
// directory, else EINVAL), found without opening it.
DiskStatus RegularOrMissing(const std::string& path);

// The file that path names, its symbolic links followed (the links themselves stay), as the file
// to read and to replace. A link in a sticky, world-writable directory is followed only when its
// owner is the user or the directory's owner, as the kernel's protected links rule has it; another
// user's link there gives EACCES, Fault::ForeignLink.
DiskStatus ResolveLinks(const std::string& path, std::string& target);

// Creates the directory and its missing parents (mode 0700, as per-user settings directories are),
// flushing each new one to its parent so that it survives a power cut with the file in it.
DiskStatus MakeDirectories(const std::string& dir);

std::string DirectoryOf(const std::string& path);

// An exclusive write lock (an open file description lock, fcntl F_OFD_SETLK) on a lock file
// beside the profile, held until destruction. The lock is on a file of its own because the
// profile is replaced by rename(2): a lock on the profile's inode would not be seen by a process
// that opens the new file. A write lock needs the file open for writing, so a user who may only
// read the lock file cannot take it; and a lock that another process holds is waited for at most
// `wait`, then given up (EWOULDBLOCK, Fault::LockHeld).
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // The lock file is never followed as a link and never opened when it is not a regular file.
    // Made new, and kept so when it is the user's own, it may be read and written by those who
    // may write the profile (`profile`: its identity, missing when there is none): the user only,
    // unless a shared profile grants its group or everyone write access; it takes the profile's
    // group. Beyond that:
    //  - a lock file of another user (not root, not the profile's owner, not of a group-shared
    //    profile's group) in a folder that user may write is refused (Fault::ForeignLockFile):
    //    they made it first to hold it;
    //  - one of the user's own that a reader holds a read lock on (it was left readable) is
    //    replaced by a new one, and so is the owner's 0600 lock of a profile since shared with
    //    its group, which the other members cannot open: locked first, then renamed into place.
    //    Whoever then gets the old one finds its name taken and starts again with the new one.
    DiskStatus Acquire(const std::string& lockPath, const std::string& profile,
                       std::chrono::milliseconds wait);
    // Whether the lock file's name still names the file locked: false once another writer put a
    // new lock file in its place. A write checks it last, before replacing the profile.
    bool StillNamed() const;

private:
    DiskStatus Replace(mode_t mode, const struct stat* profile);
    void Close();
    std::string m_path;
    int m_fd = -1;
};

// Writes bytes to a temporary file of an unpredictable name in target's directory, created with
// the final permission bits from the start (the old file's, or 0666 less the umask for a new one)
// and the old file's group, flushes it (fsync), renames it over target and flushes the directory.
// Either the old file or the new one is there at every moment. `written` is the new file's
// identity once the rename is done; a failure to flush the directory after it is still reported
// (Fault::Folder), with `written` set.
DiskStatus ReplaceFile(const std::string& target, const std::string& bytes, FileIdentity& written);

// Removes temporary files that a writer killed in the middle of a write left beside target (the
// user's own only). Call it under the FileLock, where no other writer has one open.
void RemoveStaleTemporaryFiles(const std::string& target);

} // namespace profile
