#pragma once
// CTitleDlg: the title list dialog (template 105, "タイトル一覧"). The user picks a title's name:
// the dialog shows the list of names kept under m_strKey of m_strSection, adds the typed name to
// it and deletes names from it, and gives back the name in its edit box. OK stores the run's
// additions and deletions, the name it ends with among them: applied to the list as stored when
// OK is pressed, so names that another running program added or deleted meanwhile stay as it
// left them. Cancel forgets the run's changes. It never creates or deletes a title's section and
// never changes the current title itself.

#include "platform/text/String.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

#include <vector>

class CTitleDlg : public CDialog {
public:
    explicit CTitleDlg(CWnd* pParent = nullptr);
    DECLARE_MESSAGE_MAP()

    // Puts name into the item dialog's list ("Titles" of "CurSetting") when it is not listed
    // there yet, as that list's OK would; a name that the list cannot hold stays out.
    static void AddToTitleList(const CString& name);

public:
    CString m_strSection; // section of the list and of the starting name ("CurSetting" if empty)
    CString m_strKey;     // key of the list ("Titles" if empty)
    // Section whose "CurTitle" is the starting name; m_strSection when empty. The options
    // dialog starts from the current title ("Option") on the item dialog's list.
    CString m_strNameSection;
    // Names offered besides the stored list; OK stores those still listed as additions.
    std::vector<CString> m_extraNames;
    CListBox m_listTitles;
    CString m_strTitle; // the chosen name

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnAdd();
    void OnDelete();
    void OnDblclkTitleList();

private:
    bool IsListed(const CString& name) const;
    std::vector<CString> Entries() const;
    // The stored list text with this run's changes applied.
    CString Merged(const CString& stored) const;

    CString m_strDefaultName;
    std::vector<CString> m_loaded; // the entries as the dialog opened
};
