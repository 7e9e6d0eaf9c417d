#pragma once
// The profile's file on disk: reading it whole, telling whether it changed, and replacing it
// atomically under an advisory lock. Errors are errno values (0: success).

#include <cstdint>
#include <string>

namespace profile {

// What tells one version of the file from another: device, inode, size and modification time.
struct FileIdentity {
    bool exists = false;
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
// and 0; a path that is not a regular file gives EISDIR (a directory) or EINVAL.
int ReadFile(const std::string& path, std::string& bytes, FileIdentity& identity);

// The file that a write must replace: path with its symbolic links followed (the link itself stays).
int ResolveWriteTarget(const std::string& path, std::string& target);

// Creates the directory and its missing parents (mode 0700, as per-user settings directories are).
int MakeDirectories(const std::string& dir);

std::string DirectoryOf(const std::string& path);

// An exclusive flock(2) on a lock file beside the profile, held until destruction. The lock is on
// a file of its own because the profile itself is replaced by rename(2): a lock on the profile's
// inode would not be seen by a process that opens the new file.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    int Acquire(const std::string& lockPath);

private:
    int m_fd = -1;
};

// Writes bytes to a temporary file in target's directory, flushes it to the disk (fsync), gives
// it the old file's permission bits (new files: 0666 less the umask), renames it over target and
// flushes the directory. Either the old file or the new one is there at every moment. Call it
// under the FileLock: the temporary file's name is fixed, so a crashed writer leaves at most one
// behind and the next writer removes it.
int ReplaceFile(const std::string& target, const std::string& bytes, FileIdentity& written);

} // namespace profile
