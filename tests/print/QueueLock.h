#pragma once
// One test at a time on the test print queue (CTest runs tests in parallel): a test that counts
// the jobs arriving while it runs must not see another test's job. Every test that sends jobs to
// the queue holds this lock while it does; the lock is let go only once the queue has no job
// left, so a job still on its way does not land in the next test's count.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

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
        if (m_fd < 0)
            return;
        WaitUntilIdle();
        ::close(m_fd);
    }
    CQueueLock(const CQueueLock&) = delete;
    CQueueLock& operator=(const CQueueLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    // At most ten seconds: a stuck job is the test's own failure to report, not a hang.
    static void WaitUntilIdle() {
        const char* queue = std::getenv("ZADAVIVI_TEST_QUEUE");
        if (queue == nullptr || *queue == '\0')
            return;
        const std::string command = std::string("lpstat -o '") + queue + "' 2>/dev/null";
        for (int i = 0; i < 200; ++i) {
            std::FILE* out = ::popen(command.c_str(), "r");
            if (out == nullptr)
                return;
            const bool pending = std::fgetc(out) != EOF;
            ::pclose(out);
            if (!pending)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    int m_fd = -1;
};
