#pragma once
// CTitleDlg: the title list dialog (template 105, "タイトル一覧"). The user picks a title's name:
// the dialog shows the list of names kept under m_strKey of m_strSection, adds the typed name to
// it and deletes names from it, and gives back the name in its edit box. OK stores the list;
// Cancel forgets the run's additions and deletions. It never creates or deletes a title's
// section and never changes the current title itself.

#include "platform/text/String.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

class CTitleDlg : public CDialog {
public:
    explicit CTitleDlg(CWnd* pParent = nullptr);
    ~CTitleDlg() override;
    DECLARE_MESSAGE_MAP()

public:
    CString m_strSection; // section of the list and of the starting name ("CurSetting" if empty)
    CString m_strKey;     // key of the list ("Titles" if empty)
    CListBox m_listTitles;
    CButton m_btnDelete;
    CButton m_btnAdd;
    CString m_strTitle; // the chosen name

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnAdd();
    void OnDelete();
    void OnDblclkTitleList();
    void OnChangeTitle() {}
    void OnSelcancelTitleList() {}
    void OnSelchangeTitleList() {}

private:
    bool IsListed(const CString& name) const;
    void Refuse(const char* utf8Message);
};
