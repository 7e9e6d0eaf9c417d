/*
 * Keeps a process-wide table of begun files, which a signal handler unlinks before the signal ends
 * the process. CBegunFile enters its path through Remember; Keep frees the slot, and Remove
 * deletes the file first. The first path listed installs the handlers.
 */
#include "platform/gdi/PartialFiles.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace {
// Fixed slots, so that the signal handler reads them without locks or allocation.
constexpr int kSlots = 16;
struct Slot {
    std::atomic<bool> used{false};
    char path[PATH_MAX] = {};
};
Slot g_slots[kSlots];
std::atomic<bool> g_installed{false};

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void RemoveAndRaise(int signal) {
    for (Slot& slot : g_slots)
        if (slot.used.load())
            ::unlink(slot.path); // async-signal-safe
    // The raised signal stays blocked until this handler returns; by then the default action is
    // back and ends the process.
    struct sigaction def {};
    def.sa_handler = SIG_DFL;
    sigemptyset(&def.sa_mask);
    ::sigaction(signal, &def, nullptr);
    ::raise(signal);
}

void InstallOnce() {
    if (g_installed.exchange(true))
        return;
    for (int signal : kSignals) {
        struct sigaction old {};
        ::sigaction(signal, nullptr, &old);
        if (old.sa_handler == SIG_IGN) // a run started to ignore it (nohup) keeps ignoring it
            continue;
        struct sigaction act {};
        act.sa_handler = RemoveAndRaise;
        sigemptyset(&act.sa_mask);
        ::sigaction(signal, &act, nullptr);
    }
}
} // namespace

int CPartialFiles::Remember(const std::string& path) {
    if (path.empty() || path.size() >= PATH_MAX)
        return -1;
    InstallOnce();
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = g_slots[i];
        if (slot.used.load())
            continue;
        // The slot is marked used only after the copy, so a signal in between skips it.
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.used.store(true);
        return i;
    }
    return -1;
}

void CPartialFiles::Forget(int slot) {
    if (slot >= 0 && slot < kSlots)
        g_slots[slot].used.store(false);
}

void CBegunFile::Begin(const std::string& path) {
    Remove();
    m_path = path;
    // On -1 no signal removes the file, but Remove still does, as it goes by m_path.
    m_slot = CPartialFiles::Remember(path);
}

void CBegunFile::Keep() {
    CPartialFiles::Forget(m_slot);
    m_slot = -1;
    m_path.clear();
}

void CBegunFile::Remove() {
    if (!m_path.empty())
        ::unlink(m_path.c_str());
    Keep();
}
