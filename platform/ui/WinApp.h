#pragma once
// CWinApp: the application object. Its profile calls reach the private-profile engine with the
// program's profile file; the window side (start-up, message loop, printer set-up, help) is
// built on Qt Widgets.

#include "platform/WinTypes.h"
#include "platform/gdi/PageCorrection.h"
#include "platform/profile/ProfileJournal.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/String.h"
#include "platform/ui/CmdTarget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CWnd;
class CDocTemplate;

class CWinApp : public CCmdTarget {
    DECLARE_MESSAGE_MAP()
public:
    // The one application object registers itself as AfxGetApp(). The profile file is named
    // after the executable (see DefaultProfilePath) unless SetProfilePath chooses another.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    // Profile access (the old platform's private-profile calls with the program's file). The
    // writes give the old platform's BOOL, FALSE when the store's write failed; the store's
    // write-failure hook has the reason (see CProfileStore::SetWriteFailureHook).
    CString GetProfileString(const char* section, const char* entry, const char* def = nullptr);
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    std::uint16_t GetProfileInt(const char* section, const char* entry, int def);
    BOOL WriteProfileInt(const char* section, const char* entry, int value);

    // Opens (or re-opens) the profile at path; ReadOnly never writes it (batch printing).
    void SetProfilePath(const std::string& path,
                        CProfileStore::Access access = CProfileStore::Access::ReadWrite);
    CProfileStore& Profile();
    // The undo history of this run's edits of the profile (a new one with each profile opened).
    // The window layer seals its step once per handled message.
    CProfileJournal& Journal();
    const std::string& ProfilePath();
    // While a print run draws a page, the profile reads (GetProfileString, GetProfileInt) answer
    // from the run's snapshot of the profile, so that every page shows the design as it was when
    // the run started; writes still go to the file. Null: read the profile. Returns the store
    // read before.
    CProfileStore* ReadFrom(CProfileStore* store);

    // Application title (string 57344 once resources are loaded).
    CString m_pszAppName;
    CString m_pszExeName;
    CString m_pszHelpFilePath;
    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance() { return TRUE; }
    // Writes the framework's settings back (when they were loaded) and returns the exit code.
    virtual int ExitInstance();

    // What the framework does before InitInstance: the application title (string 57344) when
    // none was given, the executable's name, the help file beside it, and the profile engine's
    // write-failure report. The command line has no effect.
    void InitFramework();
    // The message loop; ends when the main window closes. Without a main window it ends at
    // once. Returns ExitInstance's code.
    virtual int Run();

    // Every dialog and message box gets this background and text colour.
    void SetDialogBkColor(COLORREF background = RGB(192, 192, 192), COLORREF text = RGB(0, 0, 0));

    // The framework's own settings in the profile: "Recent File List" (File1 ... FileN) and
    // "Settings"/"PreviewPages". Saving writes a file entry only when it is not empty and the
    // page count only when it is not 0 and not the one loaded, so an unused list leaves the
    // profile untouched and the count that print preview stored during the run stays.
    void LoadStdProfileSettings(UINT maxRecentFiles = 4);
    void SaveStdProfileSettings();
    const std::vector<CString>& RecentFiles() const { return m_recentFiles; }
    // Print preview keeps its number of pages here.
    UINT m_nNumPreviewPages = 0;

    void AddDocTemplate(CDocTemplate* pTemplate); // the application owns it from now on
    CDocTemplate* GetFirstDocTemplate() const;

    // The framework's command handlers that applications put into their message maps.
    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    void OnHelpIndex();
    void OnFilePrintSetup();

    // The printer that print runs use: the one chosen in printer set-up, else the system's
    // default. Empty when the system has no printer.
    CString GetPrinterName() const;
    void SetPrinterName(const char* name);

    // Per-printer calibration, which the application keeps (the framework keeps none). The print
    // command asks for the correction of the printer it prints on, never for a file; the printer
    // set-up dialog shows its calibration button when HasPrinterCalibration says so, and the
    // button calls OnPrinterCalibration with the printer chosen there and the set-up dialog as
    // parent.
    virtual std::optional<CPageCorrection> GetPrinterCorrection(const CString& printerName);
    // True when a correction is stored for the printer and cannot be read (a hand edit): the
    // print command then tells the user before it prints uncorrected.
    virtual BOOL IsPrinterCorrectionUnreadable(const CString&) { return FALSE; }
    virtual BOOL HasPrinterCalibration() const { return FALSE; }
    virtual void OnPrinterCalibration(CWnd* pParent, const CString& printerName);

    // Opens the help file in the desktop's browser; tests replace it. Returns success.
    std::function<bool(const std::string& path)> m_helpOpener;

private:
    void StartJournal();
    std::unique_ptr<CProfileStore> m_profile;
    std::unique_ptr<CProfileJournal> m_journal; // hooked into m_profile: goes first
    CProfileStore* m_reading = nullptr;
    std::vector<CString> m_recentFiles;
    bool m_stdSettingsLoaded = false;
    UINT m_nLoadedPreviewPages = 0; // m_nNumPreviewPages as LoadStdProfileSettings read it
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    CString m_printerName;
};

CWinApp* AfxGetApp();

// The running program's file (from /proc/self/exe; "zadavivi" when it cannot be read): the
// profile and the help file are named after it.
std::string AfxExecutablePath();

// The help page of the program at exe: its base name in lower case with ".html". In the order
// they are tried: an installed program's share/ (PREFIX/bin/NAME reads
// PREFIX/share/NAME/NAME.html, wherever PREFIX is), then docs/help/ beside the executable (the
// build tree's copy) and above it (the source tree around a build directory).
std::vector<std::string> AfxHelpFileCandidates(const std::string& exe);
// The first candidate that is a file; when none is, the installed place, which the missing-help
// message then names.
std::string AfxFindHelpFile(const std::string& exe);

// A message box over the main window with the application's title as caption (tests see and
// answer it through ui/TestSeam.h, as every message box).
int AfxMessageBox(const char* text, UINT type = MB_OK);

// The program's entry: starts the toolkit, runs the application object's InitInstance and its
// message loop, and returns the exit code.
int AfxWinMain(int argc, char** argv);
