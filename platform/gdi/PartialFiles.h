#pragma once
// Platform-private: the files that page outputs have begun and not finished. A run stopped from
// outside (Ctrl+C, or a terminate signal, to batch printing) would otherwise leave a file that
// looks whole and is not (a PDF without its cross-reference table); on SIGINT, SIGTERM, SIGHUP,
// SIGQUIT and SIGPIPE the files listed are removed and the signal then ends the process as it
// would have. Only files this process made itself are ever listed.

#include <signal.h>

#include <string>

class CPartialFiles {
public:
    // Lists path until Forget(slot); -1 for a path that cannot be listed (empty, or longer than
    // the system's path limit). There is no limit on how many are listed at once.
    static int Remember(const std::string& path);
    static void Forget(int slot);
};

// While one lives, the signals above wait: a run that puts several finished files in place
// (the pages of a PNG set) puts all of them there or, stopped before, none.
class CSignalsHeld {
public:
    CSignalsHeld();
    ~CSignalsHeld();
    CSignalsHeld(const CSignalsHeld&) = delete;
    CSignalsHeld& operator=(const CSignalsHeld&) = delete;

private:
    sigset_t m_saved; // the thread's signal mask before
};
