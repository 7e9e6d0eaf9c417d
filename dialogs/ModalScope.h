#pragma once
// Counts a dialog or message box of the item dialog's while it runs its own loop, for as long as
// the scope lasts (the item dialog follows the current title only when none is open).

class CModalScope {
public:
    explicit CModalScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~CModalScope() { --m_depth; }
    CModalScope(const CModalScope&) = delete;
    CModalScope& operator=(const CModalScope&) = delete;

private:
    int& m_depth;
};
