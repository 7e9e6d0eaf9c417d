#include "platform/profile/FolderTrust.h"

#include <cerrno>
#include <climits>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <vector>

namespace profile {
namespace {

uid_t FileSystemUid() {
    return static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1)));
}

// A folder looked into on the way, and the entry taken from it.
struct Step {
    std::string folder;
    std::string entry; // its path
    struct stat folderStat {};
    bool entryExists = false;
    struct stat entryStat {};
};

std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t slash = path.find('/', at);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > at)
            parts.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string Parent(const std::string& folder) {
    const auto slash = folder.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

// Walks path as the kernel would (links followed, at most 40), keeping each folder looked into.
// Stops at the first missing entry. False when a link cannot be read.
bool Walk(const std::string& path, std::vector<Step>& steps, std::string& final) {
    std::string start = path;
    if (start.empty() || start.front() != '/') {
        char cwd[PATH_MAX];
        if (!::getcwd(cwd, sizeof cwd))
            return false;
        start = std::string(cwd) + "/" + start;
    }
    std::vector<std::string> rest = Components(start);
    std::string at = "/";
    // The folder's stat when the entry taken last was it (no link): lstat of what is no link is
    // its stat, so each folder on the way is looked at once.
    std::optional<struct stat> atStat;
    int links = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& name = rest[i];
        if (name == ".")
            continue;
        if (name == "..") {
            at = Parent(at);
            atStat.reset();
            continue;
        }
        Step step;
        step.folder = at;
        if (atStat)
            step.folderStat = *atStat;
        else if (::stat(at.c_str(), &step.folderStat) != 0)
            return false;
        const std::string next = Join(at, name);
        step.entry = next;
        step.entryExists = ::lstat(next.c_str(), &step.entryStat) == 0;
        steps.push_back(step);
        if (!step.entryExists) {
            final.clear();
            return true; // the rest is made by the writer, as the user's own
        }
        if (S_ISLNK(step.entryStat.st_mode)) {
            if (++links > 40)
                return false;
            char buffer[PATH_MAX];
            const ssize_t n = ::readlink(next.c_str(), buffer, sizeof buffer);
            if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer)
                return false;
            const std::string target(buffer, static_cast<std::size_t>(n));
            std::vector<std::string> replaced = Components(target);
            replaced.insert(replaced.end(), rest.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                            rest.end());
            rest = std::move(replaced);
            i = static_cast<std::size_t>(-1);
            if (target.front() == '/')
                at = "/";
            atStat.reset();
            continue;
        }
        at = next;
        atStat = step.entryStat;
    }
    final = at;
    return true;
}

} // namespace

DiskStatus CheckFoldersOnPath(const std::string& path) {
    std::vector<Step> steps;
    std::string final;
    if (!Walk(path, steps, final))
        return {}; // what cannot be walked fails later with its own reason
    const uid_t me = FileSystemUid();
    struct stat file {};
    const bool regular =
        !final.empty() && ::stat(final.c_str(), &file) == 0 && S_ISREG(file.st_mode);
    // Root writing a user's profile (sudo) trusts that user's folders, as sshd trusts the
    // folders of the user whose keys it reads.
    const auto trusted = [&](uid_t uid) {
        return uid == me || uid == 0 || (me == 0 && regular && uid == file.st_uid);
    };
    // The folder that holds the profile file: the last folder looked into, when the last entry
    // taken from it is the file itself (no link).
    const Step* home = nullptr;
    if (regular && !steps.empty() && steps.back().entryExists &&
        S_ISREG(steps.back().entryStat.st_mode))
        home = &steps.back();
    for (const Step& step : steps) {
        const struct stat& d = step.folderStat;
        const bool othersWrite = (d.st_mode & (S_IWGRP | S_IWOTH)) != 0;
        // The members of the group write the file in turn, each becoming its owner: the
        // folder's owner shares it with them, whoever wrote last.
        const bool shared = home == &step && (d.st_mode & S_IWOTH) == 0 &&
                            (d.st_mode & S_IWGRP) != 0 && d.st_gid == file.st_gid &&
                            (file.st_mode & S_IWGRP) != 0;
        const bool safe = shared || (trusted(d.st_uid) && (!othersWrite || (d.st_mode & S_ISVTX)));
        if (!safe) {
            return {EACCES, Fault::UnsafeFolder, step.folder};
        }
        // In a sticky folder others may write, only entries owned as above are ours to trust:
        // another user's folder or link there is theirs to change.
        if (othersWrite && !shared && step.entryExists && !trusted(step.entryStat.st_uid)) {
            return {EACCES, Fault::UnsafeFolder, step.entry};
        }
    }
    return {};
}

} // namespace profile
