#include "dialogs/TitleDlg.h"
#include "dialogs/TitleDlgIds.h"

#include "dialogs/Refuse.h"
#include "dialogs/Templates.h"
#include "platform/text/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"
#include "settings/TitleList.h"

#include <algorithm>

using namespace TitleDlgIds;

namespace {
// Equality comes from the comparison that also sorts the list, so two names that it ranks as equal
// count as one entry.
bool Contains(const std::vector<CString>& names, const CString& name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const CString& n) { return CompareListText(n, name) == 0; });
}

// The stored list as the dialog shows it (the default name first, then the stored names once
// each), less `deleted`, plus `added`, in the list box's order; every name followed by "|".
CString MergeTitleList(const CString& stored, const CString& defaultName,
                       const std::vector<CString>& deleted, const std::vector<CString>& added) {
    std::vector<CString> names{defaultName};
    for (const CString& name : SplitTitleList(stored))
        if (!Contains(names, name))
            names.push_back(name);
    std::erase_if(names, [&](const CString& name) { return Contains(deleted, name); });
    for (const CString& name : added)
        if (!Contains(names, name))
            names.push_back(name);
    std::stable_sort(names.begin(), names.end(),
                     [](const CString& a, const CString& b) { return CompareListText(a, b) < 0; });
    CString list;
    for (const CString& name : names) {
        list += name;
        list += kTitleListSeparator;
    }
    return list;
}
} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CTitleDlg, CDialog)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_DELETE, OnDelete)
ON_LBN_DBLCLK(IDC_TITLE_LIST, OnDblclkTitleList)
END_MESSAGE_MAP()
// clang-format on

CTitleDlg::CTitleDlg(CWnd* pParent) : CDialog(ProgramTemplate(IDD_TITLE_LIST), pParent) {}

void CTitleDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE_LIST, m_listTitles);
    DDX_Text(pDX, IDC_TITLE, m_strTitle);
}

bool CTitleDlg::IsListed(const CString& name) const {
    return m_listTitles.FindStringExact(-1, name) != LB_ERR;
}

BOOL CTitleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_strSection.IsEmpty())
        m_strSection = kSectionCurSetting;
    if (m_strKey.IsEmpty())
        m_strKey = kKeyTitles;
    // The options dialog keeps its own list in "Option", whose first name is "Option".
    m_strDefaultName = m_strSection == kSectionOption ? kSectionOption : kDefaultCurTitle;

    CWinApp* app = AfxGetApp();
    const CString nameSection = m_strNameSection.IsEmpty() ? m_strSection : m_strNameSection;
    m_strTitle = app->GetProfileString(nameSection, kKeyCurTitle, m_strDefaultName);
    // The whole list: the profile's string read would cut it at 259 bytes, and the next OK
    // would then store the shortened list and lose the names beyond the cut.
    const CString list = app->Profile().GetStringUncut(m_strSection, m_strKey, m_strDefaultName);

    m_listTitles.AddString(m_strDefaultName);
    for (const CString& name : SplitTitleList(list))
        if (!IsListed(name))
            m_listTitles.AddString(name);
    m_loaded = Entries();
    for (const CString& name : m_extraNames)
        if (!name.IsEmpty() && !IsListed(name))
            m_listTitles.AddString(name);
    UpdateData(FALSE);
    return TRUE;
}

std::vector<CString> CTitleDlg::Entries() const {
    std::vector<CString> names;
    const int count = m_listTitles.GetCount();
    for (int i = 0; i < count; ++i) {
        CString name;
        m_listTitles.GetText(i, name);
        names.push_back(name);
    }
    return names;
}

// If the dialog opened with A and B and now lists A and C, B is deleted and C added. Should the
// stored list meanwhile have gained D, D is in neither group and stays.
CString CTitleDlg::Merged(const CString& stored) const {
    const std::vector<CString> now = Entries();
    std::vector<CString> deleted, added;
    for (const CString& name : m_loaded)
        if (!Contains(now, name))
            deleted.push_back(name);
    for (const CString& name : now)
        if (!Contains(m_loaded, name))
            added.push_back(name);
    return MergeTitleList(stored, m_strDefaultName, deleted, added);
}

void CTitleDlg::AddToTitleList(const CString& name) {
    if (name.IsEmpty() || name.Find(kTitleListSeparator) >= 0)
        return;
    // A failed write is told by the store's write-failure hook.
    static_cast<void>(AfxGetApp()->Profile().UpdateString(
        kSectionCurSetting, kKeyTitles, [&](const CString* stored) -> std::optional<CString> {
            const CString list = stored ? *stored : CString(kDefaultCurTitle);
            if (Contains(SplitTitleList(list), name))
                return std::nullopt;
            return MergeTitleList(list, CString(kDefaultCurTitle), {}, {name});
        }));
}

void CTitleDlg::OnAdd() {
    UpdateData(TRUE);
    if (IsListed(m_strTitle)) {
        Refuse(*this, Sjis("既に登録されています。"));
        return;
    }
    // "|" separates the names in the stored list: such a name would come back as two.
    if (m_strTitle.Find(kTitleListSeparator) >= 0) {
        Refuse(*this, Sjis("タイトル名に「|」は使えません。"));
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
    Refuse(*this, Sjis("リストボックス内の項目が選択されていないみたいです。"));
}

// Only a double click copies an entry to the edit box; a single click just selects it, for
// instance for deletion.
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
        Refuse(*this, Sjis("タイトルが指定されていません"));
        return;
    }
    // The name chosen joins the list, so the design is offered here again. A name with "|"
    // would come back as two names: it stays the caller's business, as with 追加.
    if (!IsListed(m_strTitle) && m_strTitle.Find(kTitleListSeparator) < 0)
        m_listTitles.AddString(m_strTitle);
    CProfileStore& profile = AfxGetApp()->Profile();
    // A failed write is told by the store's write-failure hook; the choice is made all the same,
    // as the old dialog's was.
    static_cast<void>(profile.UpdateString(m_strSection, m_strKey,
                                           [&](const CString* stored) -> std::optional<CString> {
                                               return Merged(stored ? *stored : m_strDefaultName);
                                           }));
    CDialog::OnOK();
}
