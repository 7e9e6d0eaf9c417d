#pragma once
// CSheetDlg: choosing a label sheet from the catalogue (template 120, "ラベル用紙の選択"). The
// search field filters the sheets as the user types (every word must appear in the maker, part
// number, description or paper, letter case aside); the list shows the matching sheets; the
// drawing beside it shows the chosen sheet's paper and labels. OK (or a double click) gives the
// chosen sheet; the dialog itself writes nothing.
//
// Without the label templates the list holds the program's own FD and MO sheets and the dialog
// says how to install the package.

#include "platform/text/String.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "settings/SheetCatalogue.h"

#include <vector>

class CSheetDlg : public CDialog {
public:
    explicit CSheetDlg(CWnd* pParent = nullptr);
    DECLARE_MESSAGE_MAP()

    // The catalogue of this run, read from the package's folder when first asked for.
    static const CSheetCatalogue& Catalogue();

    // The sheet chosen by OK; null before, or after Cancel.
    const CSheet* Chosen() const { return m_chosen; }
    // The sheets the list shows, in its order.
    const std::vector<const CSheet*>& Shown() const { return m_shown; }

    CEdit m_editSearch;
    CListBox m_listSheets;
    CString m_strSearch;
    // The sheet to select when the dialog opens ("BRAND PART"), if it is listed.
    std::string m_strStartSheet;

    void OnDrawItem(int nIDCtl, CDC* pDC, const CRect& rect) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnChangeSearch();
    void OnSelchangeSheets();
    void OnDblclkSheets();

private:
    void Fill();
    void ShowDetails();
    const CSheet* Selected() const;

    std::vector<const CSheet*> m_shown;
    const CSheet* m_chosen = nullptr;
};

// The list entry of a sheet, in code page 932: "BRAND PART  description".
CString SheetListEntry(const CSheet& sheet);
