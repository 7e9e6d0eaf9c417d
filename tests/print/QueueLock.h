#pragma once
// One test at a time on the test print queue (CTest runs tests in parallel): a test that counts
// the jobs arriving while it runs must not see another test's job. Every test that sends jobs to
// the queue holds this lock while it does.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class CQueueLock {
public:
    // Waits for the lock beside the queue's job files; no lock without a queue directory.
    CQueueLock() {
        const char* jobs = std::getenv("ZADAVIVI_TEST_QUEUE_DIR");
        if (jobs == nullptr || *jobs == '\0')
            return;
        m_fd = ::open((std::string(jobs) + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~CQueueLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CQueueLock(const CQueueLock&) = delete;
    CQueueLock& operator=(const CQueueLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
