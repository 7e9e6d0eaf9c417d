#include "dialogs/ProfileField.h"

#include "platform/ui/WinApp.h"

namespace {
// What the file holds now; nothing when the key is missing.
std::optional<CString> StoredNow(const CString& section, const CString& key) {
    const CProfileStore& profile = AfxGetApp()->Profile();
    if (!profile.HasKey(section, key))
        return std::nullopt;
    return profile.GetStringUncut(section, key, "");
}

// The stored value a write found (null: the key is missing) is the one the dialog read.
bool AsRead(const CString* stored, const std::optional<CString>& read) {
    return stored ? read == *stored : !read;
}
} // namespace

void CProfileField::Load(const CString& section, const CString& key, const CString& shown,
                         bool adjusted) {
    m_section = section;
    m_key = key;
    m_stored = StoredNow(section, key);
    m_shown = shown;
    m_adjusted = adjusted;
    m_edited = false;
    m_conflict.reset();
}

CString CProfileField::Read(const CString& section, const CString& key, const char* def) {
    const CString shown = AfxGetApp()->GetProfileString(section, key, def);
    Load(section, key, shown);
    m_default = def;
    return shown;
}

BOOL CProfileField::Store(const CString& value) {
    return StoreValue(value, false);
}

BOOL CProfileField::StoreOrTell(const CString& value) {
    return StoreValue(value, true);
}

BOOL CProfileField::StoreValue(const CString& value, bool tell) {
    CProfileStore& profile = AfxGetApp()->Profile();
    if (value != m_shown) {
        std::optional<std::optional<CString>> other; // what another program stored, if so
        const Status written = profile.UpdateString(
            m_section, m_key, [&](const CString* stored) -> std::optional<CString> {
                if (!tell || AsRead(stored, m_stored) || (stored && *stored == value))
                    return value;
                other = stored ? std::optional<CString>(*stored) : std::nullopt;
                return std::nullopt;
            });
        if (!written)
            return FALSE;
        if (other) {
            // Told once; from now on the other program's value is what this dialog has seen.
            m_stored = *other;
            m_conflict = other->value_or(m_default);
            return TRUE;
        }
        m_stored = value;
        m_shown = value;
        m_adjusted = false;
        m_edited = true;
        return TRUE;
    }
    if (m_stored && !m_adjusted)
        return TRUE; // shown as stored and not changed: nothing of this run to write
    bool wrote = false;
    const Status written = profile.UpdateString(
        m_section, m_key, [&](const CString* stored) -> std::optional<CString> {
            if (!AsRead(stored, m_stored))
                return std::nullopt; // another program stored something since: it stays
            wrote = true;
            return value;
        });
    if (!written)
        return FALSE;
    if (wrote) {
        m_stored = value;
        m_adjusted = false;
    }
    return TRUE;
}

std::optional<CString> CProfileField::TakeConflict() {
    std::optional<CString> conflict;
    conflict.swap(m_conflict);
    return conflict;
}

std::optional<CString> CProfileField::Follow(const CString& shownNow, bool keep) {
    if (StoredNow(m_section, m_key) == m_stored)
        return std::nullopt; // the file holds what this dialog read or wrote
    if (keep || shownNow != m_shown || m_adjusted)
        return std::nullopt; // the user's unsaved text stays; Store tells of the other value
    const CString section = m_section, key = m_key, def = m_default;
    return Read(section, key, def.c_str());
}
