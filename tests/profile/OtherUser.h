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

// A process of another user that holds something (a lock, an open file) until released: the
// child keeps its descriptors and locks while the test acts.
class Holder {
public:
    // hold runs as uid in the child; it returns 0 once it holds what it should.
    Holder(uid_t uid, const std::function<int()>& hold) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
                ::_exit(99);
            const char result = static_cast<char>(hold());
            (void)!::write(ready[1], &result, 1);
            char c;
            (void)!::read(release[0], &c, 1); // until the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char result = 1;
        m_holding = ::read(ready[0], &result, 1) == 1 && result == 0;
        ::close(ready[0]);
    }
    ~Holder() { Release(); }
    bool Holding() const { return m_holding; }
    void Release() {
        if (m_release >= 0)
            ::close(m_release);
        m_release = -1;
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_holding = false;
};

} // namespace otheruser
