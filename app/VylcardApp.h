#pragma once
// CVylcardApp: the application. Start-up sets the grey dialog colours, loads the framework's
// settings, registers the single-document template (ZEvaveruDer, CMainFrame, CVylcardView) and
// opens the one empty document with its main window.

#include "platform/ui/WinApp.h"

class CVylcardApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
public:
    CVylcardApp();
    ~CVylcardApp() override;

    BOOL InitInstance() override;

    void OnAppAbout();
};
