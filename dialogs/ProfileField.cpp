/*
 * Remembers what a dialog showed for one profile key and what the profile held then, and decides
 * from the two whether a later write is due. Load or Read must run before Store, which takes its
 * section and key from them.
 */
#include "dialogs/ProfileField.h"

#include "platform/ui/WinApp.h"

void CProfileField::Load(const CString& section, const CString& key, const CString& shown,
                         bool adjusted) {
    CProfileStore& profile = AfxGetApp()->Profile();
    m_section = section;
    m_key = key;
    // Stays empty for a missing key, whereas a key stored with empty text gives an engaged ""
    // here.
    m_stored.reset();
    if (profile.HasKey(section, key))
        m_stored = profile.GetStringUncut(section, key, "");
    m_shown = shown;
    m_adjusted = adjusted;
}

CString CProfileField::Read(const CString& section, const CString& key, const char* def) {
    const CString shown = AfxGetApp()->GetProfileString(section, key, def);
    Load(section, key, shown);
    return shown;
}

BOOL CProfileField::Store(const CString& value) {
    CProfileStore& profile = AfxGetApp()->Profile();
    if (value != m_shown) {
        if (!profile.WriteString(m_section, m_key, value))
            return FALSE;
        m_stored = value;
        m_shown = value;
        m_adjusted = false;
        return TRUE;
    }
    if (m_stored && !m_adjusted)
        return TRUE; // shown as stored and not changed: nothing of this run to write
    bool wrote = false;
    const BOOL ok = profile.UpdateString(
        m_section, m_key, [&](const CString* stored) -> std::optional<CString> {
            const bool asLoaded = stored ? (m_stored && *stored == *m_stored) : !m_stored;
            if (!asLoaded)
                return std::nullopt; // another program stored something since: it stays
            wrote = true;
            return value;
        });
    // ok alone does not say that the value went out: when the callback declines, the loaded state
    // must stay as it is.
    if (ok && wrote) {
        m_stored = value;
        m_adjusted = false;
    }
    return ok;
}
