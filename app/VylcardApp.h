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

    // Each printer's correction lives in the profile (settings/PrinterCalibration.h); the
    // calibration dialog opens from the printer set-up.
    std::optional<CPageCorrection> GetPrinterCorrection(const CString& printerName) override;
    BOOL IsPrinterCorrectionUnreadable(const CString& printerName) override;
    BOOL HasPrinterCalibration() const override { return TRUE; }
    void OnPrinterCalibration(CWnd* pParent, const CString& printerName) override;

    void OnAppAbout();
};
