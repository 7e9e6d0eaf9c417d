#pragma once
// CProfileField: one value that a dialog shows and may write back, with what the profile held
// when the dialog read it. A dialog writes only what its user changed: with two programs open on
// one profile, the one whose user typed nothing must not put back the value it read at opening
// over what the other one stored since.
//
// Store(value) writes
//  - a value that differs from the one shown at loading: the user's change, stored as it stands;
//  - otherwise, when the key was missing or the dialog showed something other than what was
//    stored (a proposed label size, the inch mode), the value shown, but only while the key is
//    still as it was at loading (still missing, or still the same text): storing creates the
//    keys as the old dialogs did, and never writes over another program's change;
//  - otherwise nothing.
// Every test of "as it was" runs under the write's lock on the file as it is on disk then.

#include "platform/WinTypes.h"
#include "platform/text/String.h"

#include <optional>

class CProfileField {
public:
    // Records the stored value of section/key and the text that the dialog shows for it;
    // `adjusted`: the dialog shows something other than what was stored.
    void Load(const CString& section, const CString& key, const CString& shown,
              bool adjusted = false);
    // Reads section/key (def when missing) as the dialog shows it, loads it as above, and gives it.
    CString Read(const CString& section, const CString& key, const char* def);
    // Writes `value` as above; FALSE when a needed write did not reach the disk.
    BOOL Store(const CString& value);

    const CString& Section() const { return m_section; }
    const CString& Key() const { return m_key; }
    const CString& Shown() const { return m_shown; }

private:
    CString m_section, m_key;
    std::optional<CString> m_stored; // what the file held at loading; nothing: the key was missing
    CString m_shown;
    bool m_adjusted = false;
};
