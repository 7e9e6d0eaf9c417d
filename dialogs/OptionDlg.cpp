#include "dialogs/OptionDlg.h"
#include "dialogs/OptionDlgIds.h"

#include "dialogs/Refuse.h"
#include "dialogs/Templates.h"
#include "dialogs/TitleDlg.h"
#include "platform/text/CodePage.h"
#include "platform/text/Int16.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"
#include "settings/ProfileColor.h"
#include "settings/TitleList.h"

#include <tuple>

using namespace OptionDlgIds;

namespace {
// Where this dialog's own title list was kept before it offered the item dialog's.
constexpr const char* kKeyOldOptionTitles = "Titles";

// Label sizes in 1/100 inch: FD and MO labels, FD only, MO only; the standard size is the first.
constexpr const char* kSizeFdMo = "275";
constexpr const char* kHeightFdOnly = "200";
constexpr const char* kHeightMoOnly = "177";
// A missing size proposed in centimetre mode (never used: the dialog works in inches).
constexpr const char* kSizeCentimetres = "700";

// What a refused count or size becomes. The labels down reset to 4, not to the stored default 3.
constexpr const char* kResetColumn = "2";
constexpr const char* kResetLine = "4";
constexpr const char* kResetMaxPage = "1";
constexpr const char* kResetSize = "275";

// A check box's state as stored, and whether the box shows other than what was stored.
CString CheckText(int checked) {
    return FormatString("%d", Wrap16(checked));
}
bool CheckAdjusted(int stored) {
    return stored != 0 && stored != 1;
}
} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(COptionDlg, CDialog)
ON_EN_CHANGE(IDC_COLUMN, OnChangeColumn)
ON_EN_CHANGE(IDC_LINE, OnChangeLine)
ON_EN_CHANGE(IDC_MAX_PAGE, OnChangeMaxPage)
ON_BN_CLICKED(IDC_INCH_MODE, OnInchMode)
ON_BN_CLICKED(IDC_STANDARD_SIZE, OnStandardSize)
ON_EN_CHANGE(IDC_WIDTH, OnChangeWidth)
ON_EN_CHANGE(IDC_HEIGHT, OnChangeHeight)
ON_BN_CLICKED(IDC_SELECT_TITLE, OnSelectTitle)
ON_BN_CLICKED(IDC_MO_ONLY, OnMoOnly)
ON_BN_CLICKED(IDC_FD_MO, OnFdMo)
ON_BN_CLICKED(IDC_FD_ONLY, OnFdOnly)
ON_BN_CLICKED(IDC_GUIDE_COLOR, OnGuideColor)
ON_EN_CHANGE(IDC_TITLE, OnChangeTitle)
ON_BN_CLICKED(IDC_SHEET, OnSheet)
END_MESSAGE_MAP()
// clang-format on

COptionDlg::COptionDlg(CWnd* pParent) : CDialog(ProgramTemplate(IDD_OPTIONS), pParent) {}

int COptionDlg::RunModal() {
    COptionDlg dialog(nullptr);
    return dialog.DoModal();
}

void COptionDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CM_MODE, m_btnCmMode);
    DDX_Control(pDX, IDC_WIDTH, m_editWidth);
    DDX_Control(pDX, IDC_SIZE_UNIT, m_staticSizeUnit);
    DDX_Control(pDX, IDC_OFFSET_UNIT, m_staticOffsetUnit);
    DDX_Control(pDX, IDC_HEIGHT, m_editHeight);
    DDX_Control(pDX, IDC_GAP_UNIT, m_staticGapUnit);
    DDX_Control(pDX, IDC_MAX_PAGE, m_editMaxPage);
    DDX_Control(pDX, IDC_COLUMN, m_editColumn);
    DDX_Control(pDX, IDC_LINE, m_editLine);
    DDX_Text(pDX, IDC_LINE, m_strLine);
    DDX_Text(pDX, IDC_COLUMN, m_strColumn);
    DDX_Text(pDX, IDC_MAX_PAGE, m_strMaxPage);
    DDX_Text(pDX, IDC_GAP, m_strGap);
    DDX_Text(pDX, IDC_LEFT, m_strLeft);
    DDX_Text(pDX, IDC_TOP, m_strTop);
    DDX_Check(pDX, IDC_CM_MODE, m_bCmMode);
    DDX_Text(pDX, IDC_HEIGHT, m_strHeight);
    DDX_Check(pDX, IDC_INCH_MODE, m_bInchMode);
    DDX_Text(pDX, IDC_WIDTH, m_strWidth);
    DDX_Text(pDX, IDC_TITLE, m_strTitle);
    DDX_Check(pDX, IDC_NO_CUT_LINE, m_bNoCutLine);
    DDX_Check(pDX, IDC_FD_ONLY, m_bFdOnly);
    DDX_Check(pDX, IDC_FD_MO, m_bFdMo);
    DDX_Check(pDX, IDC_MO_ONLY, m_bMoOnly);
    DDX_Check(pDX, IDC_TRANSPARENT, m_bTransparent);
}

BOOL COptionDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CWinApp* app = AfxGetApp();
    m_strTitle = m_fieldTitle.Read(kSectionOption, kKeyCurTitle, kDefaultCurTitle);
    m_bTransparent =
        Wrap16(app->GetProfileInt(kSectionPrintMode, kKeyTransparent, kDefaultTransparent));
    LoadTitleValues(m_strTitle);

    // The check common to every title: loaded once, whichever title the dialog then shows.
    const int storedTransparent = m_bTransparent;
    UpdateData(TRUE); // a stored check state other than 0 and 1 comes back as the box shows it
    m_bindingTransparent =
        Bind(kSectionPrintMode, kKeyTransparent, CheckAdjusted(storedTransparent),
             [](const COptionDlg& d) { return CheckText(d.m_bTransparent); });
    return TRUE;
}

COptionDlg::Binding COptionDlg::Bind(const CString& section, const char* key, bool adjusted,
                                     Value value) const {
    Binding b{{}, value};
    b.field.Load(section, CString(key), value(*this), adjusted);
    return b;
}

// Reads the sheet of `title` into the fields and remembers it as what "unchanged" means there.
void COptionDlg::LoadTitleValues(const CString& title) {
    CWinApp* app = AfxGetApp();
    m_strLoadedTitle = title;
    m_strColumn = app->GetProfileString(title, kKeyColumn, kDefaultColumn);
    m_strLine = app->GetProfileString(title, kKeyLine, kDefaultLine);
    m_strMaxPage = app->GetProfileString(title, kKeyMaxPage, kDefaultMaxPage);
    m_bInchMode = Wrap16(app->GetProfileInt(title, kKeyUnitMode, kDefaultUnitMode));
    m_bNoCutLine = Wrap16(app->GetProfileInt(title, kKeyNoCutLine, kDefaultNoCutLine));
    m_strHeight = app->GetProfileString(title, kKeyHeight, kDefaultLabelSize);
    m_strWidth = app->GetProfileString(title, kKeyWidth, kDefaultLabelSize);
    m_strTop = app->GetProfileString(title, kKeyTop, kDefaultTop);
    m_strLeft = app->GetProfileString(title, kKeyLeft, kDefaultLeft);
    // The drawing's default: a title whose gap was never stored is drawn with 10, so the dialog
    // shows 10 and confirming it untouched keeps every label where it was drawn.
    m_strGap = app->GetProfileString(title, kKeyGap, kDefaultGapDrawing);
    // A size that reads as 0 is replaced by the proposed one, which OK stores as if typed.
    const bool proposedSize = Atoi16(m_strHeight) == 0 || Atoi16(m_strWidth) == 0;
    if (proposedSize) {
        const char* size = m_bInchMode == 1 ? kSizeFdMo : kSizeCentimetres;
        m_strHeight = size;
        m_strWidth = size;
    }
    UpdateUnitLabels();
    const int storedUnitMode = m_bInchMode;
    // Only the inch mode works: whatever was stored, the dialog edits and stores inches.
    m_bCmMode = 0;
    m_bInchMode = 1;
    m_btnCmMode.EnableWindow(FALSE);
    // No preset is checked for a sheet just shown, as when the dialog opens.
    m_bFdMo = m_bFdOnly = m_bMoOnly = 0;
    UpdateData(FALSE);

    // What OK would take from the untouched controls is what "unchanged" means.
    const int storedNoCutLine = m_bNoCutLine;
    UpdateData(TRUE);
    const auto bind = [&](const char* key, bool adjusted, Value value) {
        return Bind(title, key, adjusted, value);
    };
    m_bindings = {
        bind(kKeyColumn, false, [](const COptionDlg& d) { return d.m_strColumn; }),
        bind(kKeyLine, false, [](const COptionDlg& d) { return d.m_strLine; }),
        bind(kKeyMaxPage, false, [](const COptionDlg& d) { return d.m_strMaxPage; }),
        bind(kKeyUnitMode, storedUnitMode != 1,
             [](const COptionDlg& d) { return CheckText(d.m_bInchMode); }),
        bind(kKeyHeight, proposedSize, [](const COptionDlg& d) { return d.m_strHeight; }),
        bind(kKeyWidth, proposedSize, [](const COptionDlg& d) { return d.m_strWidth; }),
        bind(kKeyGap, false, [](const COptionDlg& d) { return d.m_strGap; }),
        bind(kKeyTop, false, [](const COptionDlg& d) { return d.m_strTop; }),
        bind(kKeyLeft, false, [](const COptionDlg& d) { return d.m_strLeft; }),
        bind(kKeyNoCutLine, CheckAdjusted(storedNoCutLine),
             [](const COptionDlg& d) { return CheckText(d.m_bNoCutLine); }),
    };
}

// A title with a sheet of its own: a name that is only listed has nothing to overwrite.
bool COptionDlg::IsExistingTitle(const CString& name) {
    return !name.IsEmpty() && AfxGetApp()->Profile().HasSection(name);
}

// A setting name that names another existing title shows that title's sheet, so OK writes
// only what the user sees (and changes) there; a new name keeps the values shown, which OK
// then stores under it.
void COptionDlg::FollowSettingName() {
    if (m_strTitle.CompareNoCase(m_strLoadedTitle) == 0 || !IsExistingTitle(m_strTitle))
        return;
    const CString typed = m_strTitle;
    LoadTitleValues(typed);
    m_strTitle = typed;
}

void COptionDlg::OnChangeTitle() {
    UpdateData(TRUE);
    FollowSettingName();
}

void COptionDlg::UpdateUnitLabels() {
    const bool inches = m_bInchMode == 1;
    const CString perHundredth = Sjis(inches ? "1/100ｲﾝﾁ単位" : "1/100ｾﾝﾁ単位");
    m_staticGapUnit.SetWindowText(perHundredth);
    m_staticSizeUnit.SetWindowText(Sjis(inches ? "単位は1/100ｲﾝﾁです" : "単位は1/100ｾﾝﾁです"));
    m_staticOffsetUnit.SetWindowText(perHundredth);
}

void COptionDlg::RefuseNegative(CString& field, const char* resetText) {
    UpdateData(TRUE);
    // Only a minus sign with digits is refused (or a number past 32767, which wraps to one);
    // zero and text that is no number are accepted.
    if (Atoi16(field) >= 0)
        return;
    MessageBox(Sjis("不正な値です"));
    field = resetText;
    UpdateData(FALSE);
}

void COptionDlg::OnChangeColumn() {
    RefuseNegative(m_strColumn, kResetColumn);
}
void COptionDlg::OnChangeLine() {
    RefuseNegative(m_strLine, kResetLine);
}
void COptionDlg::OnChangeMaxPage() {
    RefuseNegative(m_strMaxPage, kResetMaxPage);
}
void COptionDlg::OnChangeWidth() {
    RefuseNegative(m_strWidth, kResetSize);
}
void COptionDlg::OnChangeHeight() {
    RefuseNegative(m_strHeight, kResetSize);
}

void COptionDlg::OnInchMode() {
    // The box cannot be unchecked: a click that clears it checks it again at once.
    UpdateData(TRUE);
    m_bInchMode = 1;
    UpdateData(FALSE);
}

void COptionDlg::OnStandardSize() {
    UpdateData(TRUE);
    m_strWidth = kSizeFdMo;
    m_strHeight = kSizeFdMo;
    UpdateData(FALSE);
}

void COptionDlg::OnPresetClicked(int& clicked, const char* width, const char* height) {
    UpdateData(TRUE);
    if (clicked) {
        m_strWidth = width;
        m_strHeight = height;
        m_bFdMo = m_bFdOnly = m_bMoOnly = 0;
        clicked = 1;
    } else if (!m_bFdMo && !m_bFdOnly && !m_bMoOnly) {
        m_bFdMo = 1; // the click cleared the only checked box: the group keeps one, the size stays
    }
    UpdateData(FALSE);
}

void COptionDlg::OnFdMo() {
    OnPresetClicked(m_bFdMo, kSizeFdMo, kSizeFdMo);
}
void COptionDlg::OnFdOnly() {
    OnPresetClicked(m_bFdOnly, kSizeFdMo, kHeightFdOnly);
}
void COptionDlg::OnMoOnly() {
    OnPresetClicked(m_bMoOnly, kSizeFdMo, kHeightMoOnly);
}

void COptionDlg::OnSelectTitle() {
    CTitleDlg dialog(nullptr);
    // What was typed so far survives the refresh below.
    UpdateData(TRUE);
    // The item dialog's list ("Titles" of "CurSetting"), so that a design made in either is
    // offered by both; it starts from the current title.
    dialog.m_strNameSection = kSectionOption;
    // This dialog kept a list of its own under "Titles" of "Option" before: its names are offered
    // too (and join the list on OK), so no design made through it is lost from sight. "Option"
    // was only that list's default name, never a title.
    for (const CString& name : SplitTitleList(
             AfxGetApp()->Profile().GetStringUncut(kSectionOption, kKeyOldOptionTitles, "")))
        if (name != kSectionOption)
            dialog.m_extraNames.push_back(name);
    if (dialog.DoModal() != IDOK)
        return;
    // It becomes the current title only when this dialog is confirmed.
    m_strTitle = dialog.m_strTitle;
    UpdateData(FALSE);
    FollowSettingName();
}

void COptionDlg::OnGuideColor() {
    // Starts from black, not from the stored guide colour (no CC_RGBINIT).
    CColorDialog dialog(0, 0, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    // Written at once: cancelling the options afterwards keeps the new colour. The dialog shows
    // no colour, so a failed write has nothing to change here.
    static_cast<void>(CProfileColor().Save(kSectionOption, kKeyHojosen, dialog.GetColor()));
}

void COptionDlg::OnOK() {
    UpdateData(TRUE);
    // Only emptiness is checked, and only of the counts and the size.
    const std::tuple<const CString&, const char*, CEdit&> required[] = {
        {m_strColumn, "ちゃんと横に何列並べるか指定してください。", m_editColumn},
        {m_strLine, "ちゃんと縦に何列並べるか指定してください。", m_editLine},
        {m_strMaxPage, "ちゃんと何ページ出力するか指定してください。", m_editMaxPage},
        {m_strHeight, "ちゃんと用紙の高さを指定してください。", m_editHeight},
        {m_strWidth, "ちゃんと用紙の幅を指定してください。", m_editWidth}};
    for (const auto& [field, message, edit] : required) {
        if (field.IsEmpty()) {
            MessageBox(Sjis(message));
            edit.SetFocus();
            return;
        }
    }

    // Refused as the title list refuses them: a section without a name is no design anyone can
    // find again, and "|" separates the stored list of titles (and marks the program's own
    // sections, which no title may share).
    const char* refusal = m_strTitle.IsEmpty() ? "タイトルが指定されていません"
                          : m_strTitle.Find(kTitleListSeparator) >= 0
                              ? "タイトル名に「|」は使えません。"
                              : nullptr;
    if (refusal) {
        Refuse(*this, Sjis(refusal));
        if (CWnd* name = GetDlgItem(IDC_TITLE))
            name->SetFocus();
        return;
    }
    // Both are written whatever the first gave, as before; the dialog closes once both are stored.
    const bool valuesStored = StoreValues();
    const bool sheetStored = StoreSheet();
    if (valuesStored && sheetStored)
        CDialog::OnOK();
}

// The name first: a new name becomes the current title, receives every value shown and joins
// the title list. Under the title whose sheet is shown (the one it opened with, or an existing
// one the setting name was changed to), only this run's changes are written.
bool COptionDlg::StoreValues() {
    const bool renamed = m_strTitle != m_fieldTitle.Shown();
    const bool newSection = m_strTitle.CompareNoCase(m_strLoadedTitle) != 0;
    bool stored = m_fieldTitle.Store(m_strTitle) != FALSE;
    if (renamed)
        CTitleDlg::AddToTitleList(m_strTitle); // the list is no value shown here
    CWinApp* app = AfxGetApp();
    for (Binding& b : m_bindings) {
        const CString value = b.value(*this);
        const BOOL written = newSection ? app->WriteProfileString(m_strTitle, b.field.Key(), value)
                                        : b.field.Store(value);
        stored = written && stored;
    }
    return m_bindingTransparent.field.Store(m_bindingTransparent.value(*this)) && stored;
}
