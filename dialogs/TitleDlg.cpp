#include "dialogs/TitleDlg.h"

#include "dialogs/Templates.h"
#include "platform/text/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"

namespace {
constexpr int IDC_TITLE = 115;
constexpr int IDC_TITLE_LIST = 118;
constexpr int IDC_ADD = 119;
constexpr int IDC_DELETE = 120;
} // namespace

BEGIN_MESSAGE_MAP(CTitleDlg, CDialog)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_LBN_DBLCLK(IDC_TITLE_LIST, OnDblclkTitleList)
    ON_EN_CHANGE(IDC_TITLE, OnChangeTitle)
    ON_LBN_SELCANCEL(IDC_TITLE_LIST, OnSelcancelTitleList)
    ON_LBN_SELCHANGE(IDC_TITLE_LIST, OnSelchangeTitleList)
END_MESSAGE_MAP()

CTitleDlg::CTitleDlg(CWnd* pParent) : CDialog(ProgramTemplate(IDD_TITLE_LIST), pParent) {}

CTitleDlg::~CTitleDlg() = default;

void CTitleDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE_LIST, m_listTitles);
    DDX_Control(pDX, IDC_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_ADD, m_btnAdd);
    DDX_Text(pDX, IDC_TITLE, m_strTitle);
}

bool CTitleDlg::IsListed(const CString& name) const {
    return m_listTitles.FindStringExact(-1, name) != LB_ERR;
}

void CTitleDlg::Refuse(const char* utf8Message) {
    MessageBeep(0);
    MessageBox(Sjis(utf8Message));
}

BOOL CTitleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_strSection.IsEmpty())
        m_strSection = kSectionCurSetting;
    if (m_strKey.IsEmpty())
        m_strKey = kKeyTitles;
    // The options dialog keeps its own list in "Option", whose first name is "Option".
    const CString defaultName = m_strSection == kSectionOption ? kSectionOption : kDefaultCurTitle;

    CWinApp* app = AfxGetApp();
    m_strTitle = app->GetProfileString(m_strSection, kKeyCurTitle, defaultName);
    // The whole list: the profile's string read would cut it at 259 bytes, and the next OK
    // would then store the shortened list and lose the names beyond the cut.
    const CString list = app->Profile().GetStringUncut(m_strSection, m_strKey, defaultName);

    m_listTitles.AddString(defaultName);
    // Runs of "|" separate as one; empty names are dropped.
    for (int start = 0; start < list.GetLength();) {
        int end = list.Find(kTitleListSeparator, start);
        if (end < 0)
            end = list.GetLength();
        const CString name = list.Mid(start, end - start);
        if (!name.IsEmpty() && !IsListed(name))
            m_listTitles.AddString(name);
        start = end + 1;
    }
    UpdateData(FALSE);
    return TRUE;
}

void CTitleDlg::OnAdd() {
    UpdateData(TRUE);
    if (IsListed(m_strTitle)) {
        Refuse("既に登録されています。");
        return;
    }
    // "|" separates the names in the stored list: such a name would come back as two.
    if (m_strTitle.Find(kTitleListSeparator) >= 0) {
        Refuse("タイトル名に「|」は使えません。");
        return;
    }
    m_listTitles.AddString(m_strTitle);
}

void CTitleDlg::OnDelete() {
    UpdateData(TRUE);
    const int selected = m_listTitles.GetCurSel();
    if (selected != LB_ERR) {
        m_listTitles.DeleteString(static_cast<UINT>(selected));
        return;
    }
    const int found = m_listTitles.FindStringExact(-1, m_strTitle);
    if (found != LB_ERR) {
        m_listTitles.DeleteString(static_cast<UINT>(found));
        m_strTitle.Empty();
        UpdateData(FALSE);
        return;
    }
    Refuse("リストボックス内の項目が選択されていないみたいです。");
}

void CTitleDlg::OnDblclkTitleList() {
    const int selected = m_listTitles.GetCurSel();
    if (selected == LB_ERR)
        return;
    m_listTitles.GetText(selected, m_strTitle);
    UpdateData(FALSE);
}

void CTitleDlg::OnOK() {
    UpdateData(TRUE);
    if (m_strTitle.IsEmpty()) {
        Refuse("タイトルが指定されていません");
        return;
    }
    CString list;
    const int count = m_listTitles.GetCount();
    for (int i = 0; i < count; ++i) {
        CString name;
        m_listTitles.GetText(i, name);
        list += name;
        list += kTitleListSeparator;
    }
    AfxGetApp()->WriteProfileString(m_strSection, m_strKey, list);
    CDialog::OnOK();
}
