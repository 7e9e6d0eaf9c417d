#pragma once
// Platform-private: the files that page outputs have begun and not finished. A run stopped from
// outside (Ctrl+C, or a terminate signal, to batch printing) would otherwise leave a file that
// looks whole and is not (a PDF without its cross-reference table); on SIGINT, SIGTERM, SIGHUP
// and SIGQUIT the files listed are removed and the signal then ends the process as it would have.

#include <string>

class CPartialFiles {
public:
    // Lists path until Forget(slot); -1 when the list is full (the file is then not guarded).
    static int Remember(const std::string& path);
    static void Forget(int slot);
};

// A file one page output has begun: guarded (above) until Keep() says it is whole, removed by
// Remove() when its run stops or fails.
class CBegunFile {
public:
    CBegunFile() = default;
    CBegunFile(const CBegunFile&) = delete;
    CBegunFile& operator=(const CBegunFile&) = delete;
    ~CBegunFile() { Remove(); }

    void Begin(const std::string& path);
    void Keep();   // the file is whole: no longer guarded, never removed
    void Remove(); // the file, if one is begun and not kept

private:
    std::string m_path; // empty: none
    int m_slot = -1;
};
