#pragma once
// Other local users for the profile tests: unprivileged uids in forked children (setgid/setuid),
// so the tests need root to start from and skip without it.

#include <functional>
#include <vector>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace otheruser {

inline constexpr uid_t kNobody = 65534;
inline constexpr uid_t kMember1 = 64001; // members of the shared group
inline constexpr uid_t kMember2 = 64002;
inline constexpr gid_t kShared = 64000;

// Runs body in a forked child as uid (with gid and the extra groups) and returns its exit code
// (-1 when it died of a signal).
inline int AsUser(uid_t uid, gid_t gid, std::vector<gid_t> groups,
                  const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 ||
            ::setuid(uid) != 0)
            ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace otheruser
