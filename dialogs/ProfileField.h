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
//
// StoreOrTell(value) is Store for a dialog whose values are written as they are typed, when the
// user's change meets another program's: when the key no longer holds what the dialog read
// (another running program stored something else since), the user's change is not written over
// it unseen. It then writes nothing and keeps the other value as Conflict(), for the dialog to
// tell; that value becomes what the dialog read, so the user's next Store (the next key, or OK)
// writes the user's text, which is then a choice made knowing of the other.
//
// Follow (idle time): when the file now holds something other than what was read, and the user
// has nothing unsaved there, the field takes the file's value, as if it had just been read.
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
    // Writes `value` as above; FALSE when a needed write did not reach the disk (the store's
    // write-failure hook tells the user why, once per run of failures).
    BOOL Store(const CString& value);
    // Store, except that a change of the user's over another program's is told first (above).
    BOOL StoreOrTell(const CString& value);
    // What another program had stored when the last StoreOrTell met it (see above), once.
    std::optional<CString> TakeConflict();
    // The text to show now when the field follows the file: `shownNow` is the control's text,
    // `keep` true while the user is typing there (focused and changed in this dialog), which
    // then keeps the user's text. Nothing when the field stays as it is. Fields loaded by Read.
    std::optional<CString> Follow(const CString& shownNow, bool keep);
    // The user has written a change of this field since it was loaded.
    bool Edited() const { return m_edited; }

    const CString& Section() const { return m_section; }
    const CString& Key() const { return m_key; }
    const CString& Shown() const { return m_shown; }

private:
    BOOL StoreValue(const CString& value, bool tell);

    CString m_section, m_key;
    std::optional<CString> m_stored; // what the file held at loading; nothing: the key was missing
    CString m_shown;
    CString m_default; // what Read shows for a missing key
    bool m_adjusted = false;
    bool m_edited = false;
    std::optional<CString> m_conflict;
};
