/*
 * Registers the application object globally and gives it access to its profile. The store opens on
 * first use or through SetProfilePath, and each opened store gets its own undo journal. Reads come
 * from a substitute store while ReadFrom has set one; writes still go to the profile.
 */
#include "platform/ui/WinApp.h"

#include "platform/ui/FramePlacement.h"

#include "platform/text/Int16.h"
#include "platform/ui/DocTemplate.h"

#include <unistd.h>

#include <climits>
#include <string>

namespace {
CWinApp* g_app = nullptr;
} // namespace

std::string AfxExecutablePath() {
    char buffer[PATH_MAX];
    // readlink adds no terminator, so one byte stays free for the one written below.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return "zadavivi";
    buffer[n] = '\0';
    return buffer;
}

// clang-format off
BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()
// clang-format on

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName) {
    g_app = this;
}

CWinApp::~CWinApp() {
    // A later CWinApp takes over the registration, and destroying an earlier one must not clear
    // it.
    if (g_app == this)
        g_app = nullptr;
}

CWinApp* AfxGetApp() {
    return g_app;
}

void CWinApp::SetProfilePath(const std::string& path, CProfileStore::Access access) {
    // The journal is hooked into the old store, so it goes before the next assignment destroys
    // that store.
    m_journal.reset();
    m_profile = std::make_unique<CProfileStore>(path, access);
    StartJournal();
}

// The framework's own settings (window placement, zoom, preview pages, recent files) are no
// design change: they make no undo step.
void CWinApp::StartJournal() {
    m_journal = std::make_unique<CProfileJournal>(*m_profile);
    m_journal->SkipSection(kPlacementSection);
    m_journal->SkipSection("Recent File List");
}

CProfileStore& CWinApp::Profile() {
    if (!m_profile) {
        m_profile = std::make_unique<CProfileStore>(DefaultProfilePath(AfxExecutablePath()));
        StartJournal();
    }
    return *m_profile;
}

CProfileJournal& CWinApp::Journal() {
    // Called for its side effect: m_journal is null until a store has been opened.
    Profile();
    return *m_journal;
}

const std::string& CWinApp::ProfilePath() {
    return Profile().Path();
}

// The store is not owned and must outlive its use here. Passing the returned pointer back restores
// the previous source, so calls can nest.
CProfileStore* CWinApp::ReadFrom(CProfileStore* store) {
    CProfileStore* previous = m_reading;
    m_reading = store;
    return previous;
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* def) {
    return (m_reading ? *m_reading : Profile()).GetString(section, entry, def);
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
    return Profile().WriteString(section, entry, value).Ok() ? TRUE : FALSE;
}

std::uint16_t CWinApp::GetProfileInt(const char* section, const char* entry, int def) {
    return (m_reading ? *m_reading : Profile()).GetInt(section, entry, def);
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value) {
    return Profile().WriteInt(section, entry, value).Ok() ? TRUE : FALSE;
}
