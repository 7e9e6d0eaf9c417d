#pragma once
// CWinApp: the application object. Its profile calls reach the private-profile engine with the
// program's profile file; the window side (start-up, message loop, printer set-up, help) is
// built on Qt Widgets.

#include "platform/WinTypes.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/String.h"
#include "platform/ui/CmdTarget.h"

#include <cstdint>
#include <memory>
#include <string>

class CWnd;

class CWinApp : public CCmdTarget {
    DECLARE_MESSAGE_MAP()
public:
    // The one application object registers itself as AfxGetApp(). The profile file is named
    // after the executable (see DefaultProfilePath) unless SetProfilePath chooses another.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    // Profile access (the old platform's private-profile calls with the program's file).
    CString GetProfileString(const char* section, const char* entry, const char* def = nullptr);
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    std::uint16_t GetProfileInt(const char* section, const char* entry, int def);
    BOOL WriteProfileInt(const char* section, const char* entry, int value);

    // Opens (or re-opens) the profile at path; ReadOnly never writes it (batch printing).
    void SetProfilePath(const std::string& path,
                        CProfileStore::Access access = CProfileStore::Access::ReadWrite);
    CProfileStore& Profile();
    const std::string& ProfilePath();

    // Application title (string 57344 once resources are loaded).
    CString m_pszAppName;
    CString m_pszExeName;
    CString m_pszHelpFilePath;
    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

private:
    std::unique_ptr<CProfileStore> m_profile;
};

CWinApp* AfxGetApp();
