#include "app/AboutDlg.h"

#include "app/Resource.h"
#include "dialogs/Templates.h"
#include "platform/text/CodePage.h"
#include "platform/ui/DataExchange.h"

// clang-format off
BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()
// clang-format on

CAboutDlg::CAboutDlg() : CDialog(ProgramTemplate(IDD_ABOUTBOX)) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_NOTICE, m_staticNotice);
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The version is the build's own; the notice tells a user of this build what it is for.
    if (CWnd* version = GetDlgItem(IDC_ABOUT_VERSION))
        version->SetWindowText("ver." ZADAVIVI_VERSION);
    m_staticNotice.SetWindowText(
        Sjis("この実行ファイルはLinux用です。Windows3.1版で作った設定ファイル(ZADAVIVI.INI)を"
             "そのまま読み書きできますので、これまでのラベルも引き続きご利用いただけます。"
             "一括印刷にはzadavivi-printをご利用ください。"));
    return TRUE;
}
