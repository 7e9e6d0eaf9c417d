#include "platform/gdi/PartialFiles.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>
#include <vector>

namespace {
// Nodes of a list that only grows, each holding one path: the signal handler walks it without
// locks or allocation. A node whose file is finished is marked free and reused; none is freed.
struct Node {
    std::atomic<bool> used{false};
    char path[PATH_MAX] = {};
    Node* next = nullptr;
};
std::atomic<Node*> g_head{nullptr};
std::mutex g_listLock;      // between threads that list files; the handler never takes it
std::vector<Node*> g_nodes; // by slot number
std::vector<int> g_free;    // slots whose files are finished
std::atomic<bool> g_installed{false};

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

void RemoveAndRaise(int signal) {
    for (Node* node = g_head.load(); node != nullptr; node = node->next)
        if (node->used.load())
            ::unlink(node->path); // async-signal-safe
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
    const std::lock_guard<std::mutex> lock(g_listLock);
    if (!g_free.empty()) {
        const int slot = g_free.back();
        g_free.pop_back();
        Node* node = g_nodes[static_cast<std::size_t>(slot)];
        std::memcpy(node->path, path.c_str(), path.size() + 1); // free: the handler skips it
        node->used.store(true);
        return slot;
    }
    auto* node = new Node; // kept for the process's life: the handler may be walking the list
    std::memcpy(node->path, path.c_str(), path.size() + 1);
    node->used.store(true);
    node->next = g_head.load();
    g_head.store(node);
    g_nodes.push_back(node);
    return static_cast<int>(g_nodes.size()) - 1;
}

void CPartialFiles::Forget(int slot) {
    if (slot < 0)
        return;
    const std::lock_guard<std::mutex> lock(g_listLock);
    if (static_cast<std::size_t>(slot) >= g_nodes.size() ||
        !g_nodes[static_cast<std::size_t>(slot)]->used.load())
        return;
    g_nodes[static_cast<std::size_t>(slot)]->used.store(false);
    g_free.push_back(slot);
}

CSignalsHeld::CSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kSignals)
        sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &m_saved);
}

CSignalsHeld::~CSignalsHeld() {
    ::pthread_sigmask(SIG_SETMASK, &m_saved, nullptr);
}
