#include "app/AboutDlg.h"

#include "app/Resource.h"
#include "dialogs/Templates.h"
#include "platform/text/CodePage.h"
#include "platform/ui/DataExchange.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(ProgramTemplate(IDD_ABOUTBOX)) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_NOTICE, m_staticNotice);
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_staticNotice.SetWindowText(Sjis("この実行ファイルはWin16用です。Windows3.1ユーザー向けに用意させていただきました。"
                                      "Win32版でもWin32sを組み込めばWindows3.1でも動作しますので今後はそちらをご利用ください。"));
    return TRUE;
}
