/*
 * Joins the document, frame, view and dialogs into one running program. The constructor fills the
 * resource tables that InitInstance and the framework then look up by id. The printer functions
 * take a printer's name and go to the profile each time, keeping no copy here.
 */
#include "app/VylcardApp.h"

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/Resource.h"
#include "app/ZEvaveruDer.h"
#include "dialogs/CalibrationDlg.h"
#include "dialogs/ItemDlg.h"
#include "dialogs/OptionDlg.h"
#include "platform/ui/DocTemplate.h"
#include "render/VylcardView.h"
#include "settings/PrinterCalibration.h"

// clang-format off
BEGIN_MESSAGE_MAP(CVylcardApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
ON_COMMAND(ID_HELP_INDEX, CWinApp::OnHelpIndex)
ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()
// clang-format on

// Constructed with no name: the framework takes the title from the string table.
CVylcardApp::CVylcardApp() {
    RegisterVylcardResources();
}

CVylcardApp::~CVylcardApp() = default;

BOOL CVylcardApp::InitInstance() {
    SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    LoadStdProfileSettings();
    // The view gets its dialogs as functions, set before OnFileNew opens a document and its view.
    CVylcardView::SetItemDlgMaker(&CItemDlg::OpenFor);
    CVylcardView::SetOptionsDlgRunner(&COptionDlg::RunModal);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(ZEvaveruDer),
                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVylcardView)));
    // Needs the template added above, from which the new document, frame and view are made.
    OnFileNew();
    return TRUE;
}

std::optional<CPageCorrection> CVylcardApp::GetPrinterCorrection(const CString& printerName) {
    return CPrinterCalibration::Load(Profile(), printerName);
}

BOOL CVylcardApp::IsPrinterCorrectionUnreadable(const CString& printerName) {
    // Read carries an unreadable flag, which Load's optional result has no place for.
    return CPrinterCalibration::Read(Profile(), printerName).unreadable ? TRUE : FALSE;
}

void CVylcardApp::OnPrinterCalibration(CWnd* pParent, const CString& printerName) {
    CCalibrationDlg dialog(pParent);
    // Must be set before DoModal, which returns only once the dialog closes.
    dialog.m_strPrinter = printerName;
    dialog.DoModal();
}

void CVylcardApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
