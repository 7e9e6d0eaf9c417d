#pragma once
// What the fuzz targets that read or write a profile share: a scratch directory of their own
// under $TMPDIR (scripts/fuzz.sh points it at one in memory, since every write flushes the file
// and a disk's flushes would leave few runs, and removes it afterwards), and an application
// object whose profile file lies there. Both are made once and live as long as the process.
#include "platform/ui/WinApp.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

// A fresh directory named after the target ("font" gives font-fuzz-XXXXXX), or /tmp when it
// cannot be made.
inline const std::string& FuzzScratchDir(const char* target) {
    static const std::string dir = [target] {
        const char* tmp = std::getenv("TMPDIR");
        std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + target + "-fuzz-XXXXXX";
        const char* made = ::mkdtemp(templ.data());
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

// The application object, its profile FUZZ.INI in FuzzScratchDir(target).
inline CWinApp& FuzzApp(const char* target) {
    static CWinApp* app = [target] {
        auto* a = new CWinApp("fuzz");
        a->SetProfilePath(FuzzScratchDir(target) + "/FUZZ.INI");
        return a;
    }();
    return *app;
}
