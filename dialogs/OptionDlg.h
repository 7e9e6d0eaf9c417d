#pragma once
// COptionDlg: the options dialog (template 106, "オプション設定"). It sets up the current
// title's sheet: labels across and down, pages per print run, label size with its presets, gap,
// offsets, cut lines and text over the decoration lines, and the setting name under which all of
// it is stored. Everything is read when the dialog opens and written on OK; only the guide-line
// colour is written the moment it is chosen. Numbers stay the text the user typed. An OK whose
// writes do not reach the disk keeps the dialog open.
//
// The centimetre mode is switched off: its box is disabled, the inch box stays checked and no
// value is ever converted; a stored mode other than inch only shows the centimetre captions.
//
// OK writes only what this run changed (see CProfileField), so a sheet value that another
// running program stored since the dialog opened stays, unless the user changed it here too. A
// new setting name stores every value shown under that name, and joins the title list; a setting
// name changed to another existing title shows that title's sheet, so OK never writes one
// title's values over another's unseen.

#include "dialogs/ProfileField.h"
#include "platform/text/String.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "settings/SheetGeometry.h"

#include <optional>
#include <vector>

class COptionDlg : public CDialog {
public:
    explicit COptionDlg(CWnd* pParent = nullptr);
    DECLARE_MESSAGE_MAP()

    // The view's options command: the dialog without a parent window (the main window then),
    // run modally; IDOK or IDCANCEL.
    static int RunModal();

public:
    CButton m_btnCmMode;
    CEdit m_editWidth;
    CStatic m_staticSizeUnit;
    CStatic m_staticOffsetUnit;
    CEdit m_editHeight;
    CStatic m_staticGapUnit;
    CEdit m_editMaxPage;
    CEdit m_editColumn;
    CEdit m_editLine;

    CString m_strLine;
    CString m_strColumn;
    CString m_strMaxPage;
    CString m_strGap;
    CString m_strLeft;
    CString m_strTop;
    int m_bCmMode = 0;
    CString m_strHeight;
    int m_bInchMode = 1;
    CString m_strWidth;
    CString m_strTitle; // the setting name: the title whose section is read and written
    int m_bNoCutLine = 0;
    int m_bFdOnly = 0;
    int m_bFdMo = 0;
    int m_bMoOnly = 0;
    int m_bTransparent = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnChangeColumn();
    void OnChangeLine();
    void OnChangeMaxPage();
    void OnInchMode();
    void OnStandardSize();
    void OnChangeWidth();
    void OnChangeHeight();
    void OnSelectTitle();
    void OnMoOnly();
    void OnFdMo();
    void OnFdOnly();
    void OnGuideColor();
    void OnChangeTitle();
    // The label sheet dialog (OptionDlgSheet.cpp): the chosen sheet's nearest old values are
    // shown at once, and OK stores the sheet exactly into the title.
    void OnSheet();
    bool StoreSheet();

    // The captions beside the gap, the offsets and in the size group, from m_bInchMode.
    void UpdateUnitLabels();

private:
    // A count or size typed as a negative number is refused and the field reset.
    void RefuseNegative(CString& field, const char* resetText);
    // The preset boxes act as one group: the clicked box (already toggled) sets its size.
    void OnPresetClicked(int& clicked, const char* width, const char* height);
    // Each value and what it was when the dialog opened, in the order OK writes them.
    using Value = CString (*)(const COptionDlg&);
    struct Binding {
        CProfileField field;
        Value value;
    };
    // A value bound to `key` of `section`, loaded as it is shown now.
    Binding Bind(const CString& section, const char* key, bool adjusted, Value value) const;
    // OK's writes; false when one did not reach the disk (the profile's write-failure hook has
    // told the user), and OK then keeps the dialog open with what it shows.
    bool StoreValues();
    void LoadTitleValues(const CString& title);
    void FollowSettingName();
    static bool IsExistingTitle(const CString& name);

    CProfileField m_fieldTitle;
    CString m_strLoadedTitle;                    // the title whose sheet the fields show
    std::vector<Binding> m_bindings;             // that title's section
    Binding m_bindingTransparent;                // "PrintMode", common to every title
    std::optional<CSheetGeometry> m_sheetChosen; // chosen in this run, stored by OK
};
