#include "dialogs/ItemDlg.h"
#include "dialogs/ItemDlgIds.h"

#include "dialogs/LineDlg.h"
#include "dialogs/ModalScope.h"
#include "dialogs/Refuse.h"
#include "dialogs/ScreenTopRight.h"
#include "dialogs/Templates.h"
#include "dialogs/TitleDlg.h"
#include "platform/text/CodePage.h"
#include "platform/text/Int16.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Document.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/WinApp.h"
#include "render/VylcardView.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"
#include "settings/ProfileFont.h"
#include "settings/SerialRun.h"

#include <optional>
#include <utility>

using namespace ItemDlgIds;

namespace {
// The highest positions typing may give, in hundredths of an inch from the label origin.
constexpr int kMaxXPos = 358;
constexpr int kMaxYPos = 220;

CItemDlg* g_openDialog = nullptr;
} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CItemDlg, CDialog)
ON_BN_CLICKED(IDC_SELECT_TITLE, OnSelectTitle)
ON_BN_CLICKED(IDC_FONT, OnFont)
ON_LBN_DBLCLK(IDC_ITEM_LIST, OnDblclkItemList)
ON_LBN_SELCHANGE(IDC_ITEM_LIST, OnSelchangeItemList)
ON_EN_CHANGE(IDC_XPOS, OnChangeXPos)
ON_EN_CHANGE(IDC_YPOS, OnChangeYPos)
ON_EN_CHANGE(IDC_CONTENT, OnChangeContent)
ON_BN_CLICKED(IDC_VIEW_UPDATE, OnViewUpdate)
ON_BN_CLICKED(IDC_LINE1, OnLine1)
ON_BN_CLICKED(IDC_LINE2, OnLine2)
ON_BN_CLICKED(IDC_LINE3, OnLine3)
ON_BN_CLICKED(IDC_RIGHT_ALIGN, OnRightAlign)
ON_BN_CLICKED(IDC_CENTERING, OnCentering)
ON_EN_CHANGE(IDC_INITIAL, OnChangeSerialRange)
ON_EN_CHANGE(IDC_MAX, OnChangeSerialRange)
ON_LBN_SELCHANGE(IDC_BARCODE_LIST, OnChangeBarcode)
ON_EN_CHANGE(IDC_BARCODE_WIDTH, OnChangeBarcode)
ON_EN_CHANGE(IDC_BARCODE_HEIGHT, OnChangeBarcode)
ON_BN_CLICKED(IDC_FIRST_ROW, OnFirstRow)
ON_BN_CLICKED(IDC_PREVIOUS_ROW, OnPreviousRow)
ON_BN_CLICKED(IDC_NEXT_ROW, OnNextRow)
ON_BN_CLICKED(IDC_CHOOSE_DATA, OnChooseDataFile)
ON_BN_CLICKED(IDC_UNBIND_DATA, OnUnbindDataFile)
END_MESSAGE_MAP()
// clang-format on

CItemDlg::CItemDlg(CVylcardView* pView)
    : CDialog(ProgramTemplate(IDD_ITEM_INPUT), pView), m_strTitle(kDefaultCurTitle), m_strXPos("0"),
      m_strYPos("0"), m_pView(pView) {
    std::memcpy(m_logFont.lfFaceName, kDefaultFontFace, std::strlen(kDefaultFontFace));
}

CItemDlg::~CItemDlg() {
    if (g_openDialog == this)
        g_openDialog = nullptr;
}

CItemDlg* CItemDlg::Open() {
    return g_openDialog;
}

BOOL CItemDlg::OpenFor(CVylcardView* pView) {
    CVylcardView::SetItemDlgChooser(&CItemDlg::ChooseInOpen);
    auto* dialog = new CItemDlg(pView);
    if (!dialog->Create(ProgramTemplate(IDD_ITEM_INPUT), pView)) {
        delete dialog; // no window was made, so nothing else will ever delete it
        return FALSE;
    }
    return TRUE;
}

void CItemDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INITIAL_LABEL, m_staticInitial);
    DDX_Control(pDX, IDC_MAX_LABEL, m_staticMax);
    DDX_Control(pDX, IDC_INITIAL, m_editInitial);
    DDX_Control(pDX, IDC_MAX, m_editMax);
    DDX_Control(pDX, IDC_ITEM_LIST, m_listItems);
    DDX_Text(pDX, IDC_CONTENT, m_strContent);
    DDX_Text(pDX, IDC_ITEM, m_strItem);
    DDX_Text(pDX, IDC_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_XPOS, m_strXPos);
    DDX_Text(pDX, IDC_YPOS, m_strYPos);
    DDX_Text(pDX, IDC_MAX, m_strMax);
    DDX_Text(pDX, IDC_INITIAL, m_strInitial);
    DDX_Control(pDX, IDC_BARCODE_LIST, m_listBarcode);
    DDX_Text(pDX, IDC_BARCODE_WIDTH, m_strBarcodeWidth);
    DDX_Text(pDX, IDC_BARCODE_HEIGHT, m_strBarcodeHeight);
}

BOOL CItemDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    MoveToScreenTopRight(*this);

    m_strTitle = m_fieldCurTitle.Read(kSectionOption, kKeyCurTitle, kDefaultCurTitle);
    for (int item = 0; item < kItemCount; ++item)
        m_listItems.AddString(ItemName(item));
    m_strItem = ItemName(kItemTitle1);
    InitBarcodeList();
    LoadItem();
    ShowDataFile();
    g_openDialog = this;
    return TRUE;
}

void CItemDlg::FollowCurrentTitle() {
    if (m_nModal > 0 || !IsWindow())
        return;
    const CString current = ReadCurrentTitle();
    if (current != m_strTitle) {
        StoreItem();
        m_strTitle = current;
        m_fieldCurTitle.Load(kSectionOption, kKeyCurTitle, m_strTitle);
        LoadItem();
        ShowDataFile();
    } else {
        FollowFile();
    }
    UpdateSerialHint();
}

// A field whose value another program changed follows it, unless its user is typing there or
// has typed what is not stored yet: that text stays, and storing it tells of the other value.
void CItemDlg::FollowFile() {
    UpdateData(TRUE); // what the user typed so far is what the fields hold
    struct Field {
        CProfileField& field;
        int id;
        CString& member;
    };
    std::vector<Field> fields = {{m_fieldContent, IDC_CONTENT, m_strContent},
                                 {m_fieldXPos, IDC_XPOS, m_strXPos},
                                 {m_fieldYPos, IDC_YPOS, m_strYPos}};
    if (IsSerialItem()) {
        fields.push_back({m_fieldInitial, IDC_INITIAL, m_strInitial});
        fields.push_back({m_fieldMax, IDC_MAX, m_strMax});
    }
    const CWnd* focus = CWnd::GetFocus();
    bool followed = false;
    for (Field& f : fields) {
        const CWnd* control = GetDlgItem(f.id);
        const bool typing = control && control == focus && f.field.Edited();
        if (std::optional<CString> text = f.field.Follow(f.member, typing)) {
            f.member = *text;
            followed = true;
        }
    }
    if (!followed)
        return;
    UpdateData(FALSE);
    ShowTypedPosition();
    Redraw();
}

// Another program changed a field between its reading and the user's change: nothing of the
// user's was written over it, and the user hears what it holds now.
bool CItemDlg::TellConflicts() {
    const std::pair<CProfileField*, const char*> fields[] = {{&m_fieldContent, "内容"},
                                                             {&m_fieldXPos, "X座標"},
                                                             {&m_fieldYPos, "Y座標"},
                                                             {&m_fieldInitial, "初期値"},
                                                             {&m_fieldMax, "最大値"}};
    CString told;
    for (const auto& [field, name] : fields)
        if (std::optional<CString> other = field->TakeConflict())
            told += Sjis("「") + Sjis(name) + Sjis("」: ") + *other + "\n";
    if (told.IsEmpty())
        return false;
    const CModalScope modal(m_nModal);
    MessageBox(Sjis("ほかのプログラムがこの項目を変更していました。\n\n") + told +
               Sjis("\n入力中の内容はまだ保存していません。このまま入力を続けるか OK を押すと、"
                    "入力中の内容で置き換えます。"));
    return true;
}

void CItemDlg::OnChangeSerialRange() {
    UpdateSerialHint();
}

// The labels of a run past the serial range stay empty (settings/SerialRun.h): the line says how
// many of them carry a number when that is fewer than all.
void CItemDlg::UpdateSerialHint() {
    CWinApp* app = AfxGetApp();
    const bool current = IsSerialItem();
    const CString text = current ? GetDlgItem(IDC_CONTENT)->GetWindowText()
                                 : app->GetProfileString(m_strTitle, SerialItemName(), "");
    CString hint;
    if (text.Find(kSerialPlaceholder) >= 0) {
        // The range as it will be printed: the fields of the serial item in hand (stored with
        // it), else what the title holds, with the printing's default for a missing "Max".
        const std::int16_t initial = current
                                         ? Atoi16(m_editInitial.GetWindowText())
                                         : ReadDecimal(m_strTitle, kKeyInitial, kDefaultInitial);
        const std::int16_t max = current ? Atoi16(m_editMax.GetWindowText())
                                         : ReadDecimal(m_strTitle, kKeyMax, kDefaultMaxPrint);
        const long columns = ReadDecimal(m_strTitle, kKeyColumn, kDefaultColumn);
        const long rows = ReadDecimal(m_strTitle, kKeyLine, kDefaultLine);
        const long pages = ReadDecimal(m_strTitle, kKeyMaxPage, kDefaultMaxPage);
        const long labels = columns > 0 && rows > 0 && pages > 0 ? columns * rows * pages : 0;
        const std::int64_t numbered = NumberedLabels(initial, max);
        if (labels > 0 && numbered == 0)
            hint = Sjis("最大値が初期値より小さく、番号が付くラベルは 0 枚です");
        else if (numbered < labels)
            hint = Sjis("1回の印刷 ") + FormatString("%ld", labels) +
                   Sjis(" 枚のうち、番号が付くのは ") +
                   FormatString("%ld", static_cast<long>(numbered)) + Sjis(" 枚です");
    }
    CWnd* line = GetDlgItem(IDC_SERIAL_HINT);
    if (!line || hint == m_strHintShown)
        return;
    m_strHintShown = hint;
    line->SetWindowText(hint);
}

bool CItemDlg::IsSerialItem() const {
    return m_strItem == SerialItemName();
}

void CItemDlg::EnableSerialGroup(BOOL enable) {
    m_editInitial.EnableWindow(enable);
    m_editMax.EnableWindow(enable);
    m_staticInitial.EnableWindow(enable);
    m_staticMax.EnableWindow(enable);
}

void CItemDlg::Redraw() {
    if (m_pView && m_pView->GetDocument())
        m_pView->GetDocument()->UpdateAllViews(nullptr);
}

void CItemDlg::LoadItem() {
    m_strContent = m_fieldContent.Read(m_strTitle, m_strItem, kDefaultItemText);
    m_strXPos = m_fieldXPos.Read(m_strTitle, ItemKey(m_strItem, kSuffixXPos), kDefaultItemPos);
    m_strYPos = m_fieldYPos.Read(m_strTitle, ItemKey(m_strItem, kSuffixYPos), kDefaultItemPos);
    if (IsSerialItem()) {
        m_strInitial = m_fieldInitial.Read(m_strTitle, kKeyInitial, kDefaultInitial);
        m_strMax = m_fieldMax.Read(m_strTitle, kKeyMax, kDefaultMaxScreen);
    }
    LoadBarcode();
    UpdateData(FALSE);
    ClearTypedPosition(); // the fields hold the stored position (or another item's)
    UpdateSerialHint();
    EnableSerialGroup(IsSerialItem() ? TRUE : FALSE);
}

// What the user changed is written as it stands, also when empty; storing creates the keys
// that are missing; an untouched value is not written again, so another program's edit of it
// since the item was loaded stays. A write that fails was told by the profile's failure report
// (once per run of failures); its field keeps the user's text as not stored yet, so the next
// store tries it again, and a position not stored stays shown as typed.
void CItemDlg::StoreItem() {
    UpdateData(TRUE);
    m_fieldContent.StoreOrTell(m_strContent);
    const bool xStored = m_fieldXPos.StoreOrTell(m_strXPos) != FALSE;
    const bool yStored = m_fieldYPos.StoreOrTell(m_strYPos) != FALSE;
    if (IsSerialItem()) {
        m_fieldInitial.StoreOrTell(m_strInitial);
        m_fieldMax.StoreOrTell(m_strMax);
    }
    StoreBarcode();
    const bool positionStored = xStored && yStored;
    if (positionStored)
        ClearTypedPosition(); // what was typed is the stored position now
    m_bConflictTold = TellConflicts();
    if (m_bConflictTold || !positionStored)
        ShowTypedPosition(); // not stored (over the other program's, or at all): still only typed
}

// A keyboard user chooses with the arrow keys what a mouse user chooses by clicking.
void CItemDlg::OnSelchangeItemList() {
    const int selected = m_listItems.GetCurSel();
    if (selected == LB_ERR)
        return;
    CString name;
    m_listItems.GetText(selected, name);
    if (name == m_strItem)
        return;
    OnDblclkItemList();
    // A double click starts with a click: the item that click chose is not chosen again.
    m_bChosenByClick = true;
}

void CItemDlg::OnDblclkItemList() {
    const int selected = m_listItems.GetCurSel();
    if (selected == LB_ERR)
        return;
    if (std::exchange(m_bChosenByClick, false)) {
        CString name;
        m_listItems.GetText(selected, name);
        if (name == m_strItem)
            return;
    }
    StoreItem();
    m_listItems.GetText(selected, m_strItem);
    LoadItem();
}

// A position is not stored here: the next StoreItem stores it. The sheet shows it meanwhile.
void CItemDlg::CheckPosition(CString& position, int highest) {
    m_bChosenByClick = false;
    const CModalScope modal(m_nModal);
    UpdateData(TRUE);
    const std::int16_t value = Atoi16(position);
    if (value >= 0 && value <= highest)
        return;
    Refuse(*this, Sjis("不正な値です"));
    position = "10";
    UpdateData(FALSE);
}

void CItemDlg::OnChangeXPos() {
    CheckPosition(m_strXPos, kMaxXPos);
    ShowTypedPosition();
}
void CItemDlg::OnChangeYPos() {
    CheckPosition(m_strYPos, kMaxYPos);
    ShowTypedPosition();
}

namespace {
// The position a field's text gives when the check accepts it, read as the drawing reads the
// stored one.
std::optional<int> AcceptedPosition(const CString& text, int highest) {
    const std::int16_t value = Atoi16(text);
    if (value < 0 || value > highest)
        return std::nullopt;
    return value;
}
} // namespace

void CItemDlg::ShowTypedPosition() {
    if (m_pView == nullptr || !IsWindow())
        return;
    m_pView->ShowTypedPosition(m_strTitle, m_strItem, AcceptedPosition(m_strXPos, kMaxXPos),
                               AcceptedPosition(m_strYPos, kMaxYPos));
}

void CItemDlg::ClearTypedPosition() {
    if (m_pView != nullptr)
        m_pView->ClearTypedPosition();
}

void CItemDlg::OnChangeContent() {
    m_bChosenByClick = false;
    StoreItem();
    if (IsSerialItem())
        UpdateSerialHint();
    if (m_pView)
        Redraw();
}

void CItemDlg::OnViewUpdate() {
    if (!m_pView)
        return;
    StoreItem();
    Redraw();
}

void CItemDlg::OnSelectTitle() {
    const CModalScope modal(m_nModal);
    UpdateData(TRUE);
    CTitleDlg dialog;
    // It starts on the current title ("CurTitle" of "Option"), so OK without a choice keeps it.
    dialog.m_strNameSection = kSectionOption;
    if (dialog.DoModal() != IDOK)
        return;
    // The item in hand goes to the title it was typed for before the switch, so a position
    // typed last is not lost.
    StoreItem();
    m_strTitle = dialog.m_strTitle;
    m_strItem = ItemName(kItemTitle1);
    // The user's own choice: written even when it names the title shown.
    AfxGetApp()->WriteProfileString(kSectionOption, kKeyCurTitle, m_strTitle);
    m_fieldCurTitle.Load(kSectionOption, kKeyCurTitle, m_strTitle);
    LoadItem();
    UpdateData(FALSE);
    ShowDataFile();
    Redraw();
}

void CItemDlg::OnFont() {
    const CModalScope modal(m_nModal);
    UpdateData(TRUE);
    COLORREF color = RGB(0, 0, 0);
    CProfileFont record;
    // A record that does not load leaves m_logFont as it was; the colour is then black.
    record.Load(m_strTitle, m_strItem, m_logFont, color);
    CFontDialog dialog(&m_logFont, CF_SCREENFONTS | CF_EFFECTS, nullptr, nullptr);
    dialog.m_cf.rgbColors = color;
    const CString uprightKey = ItemKey(m_strItem, kSuffixUprightDigits);
    const bool upright = ReadDecimal(m_strTitle, uprightKey, kDefaultUprightDigits) != 0;
    dialog.m_bUprightDigits = upright ? TRUE : FALSE;
    if (dialog.DoModal() != IDOK)
        return;
    // The height is stored as the dialog gives it; the drawing takes it in hundredths of an inch.
    // A write that fails changes nothing here: the sheet draws, and the next font dialog starts
    // from, what is stored.
    static_cast<void>(record.Save(m_strTitle, m_strItem, m_logFont, dialog.GetColor()));
    // The new key is written only once the user has ticked it, so an old title stays as it was.
    if (dialog.m_bUprightDigits || upright)
        static_cast<void>(AfxGetApp()->WriteProfileString(m_strTitle, uprightKey,
                                                          dialog.m_bUprightDigits ? "1" : "0"));
    Redraw();
}

void CItemDlg::RunLineDialog(int line) {
    const CModalScope modal(m_nModal);
    CLineDlg dialog(m_pView);
    dialog.m_nLine = line;
    dialog.DoModal();
    Redraw(); // the colour may have been stored even when the dialog was cancelled
}

void CItemDlg::OnLine1() {
    RunLineDialog(1);
}
void CItemDlg::OnLine2() {
    RunLineDialog(2);
}
void CItemDlg::OnLine3() {
    RunLineDialog(3);
}

// An alignment is a one-time computation of the x position; the text is not moved again when
// it, its font or the label width change later.
void CItemDlg::Align(bool centre) {
    UpdateData(TRUE);
    if (m_bAligning || !m_pView)
        return;
    m_bAligning = TRUE;
    int columnWidth = -1;
    const int textWidth = m_pView->MeasureItemText(m_strItem, &columnWidth);
    if (textWidth == -1) {
        m_bAligning = FALSE;
        return;
    }
    const std::int16_t labelWidth = m_pView->m_nLabelWidth;
    std::int16_t x = 0;
    if (columnWidth >= 0) {
        // A column written down the page lies left of its point: centred, the point is half
        // the label and half the column from the left; right-aligned, the label's right edge.
        x = centre ? Div16(Add16(labelWidth, columnWidth), 2) : labelWidth;
    } else if (textWidth < labelWidth) {
        const std::int16_t room = Sub16(labelWidth, textWidth);
        x = centre ? Div16(room, 2) : room;
    }
    // Not held to the range typing may give: showing it runs no position check.
    m_strXPos.Format("%d", x);
    UpdateData(FALSE);
    StoreItem();
    Redraw();
    m_bAligning = FALSE;
}

void CItemDlg::OnRightAlign() {
    Align(false);
}
void CItemDlg::OnCentering() {
    Align(true);
}

void CItemDlg::OnOK() {
    // Enter in the item list chooses the item there; the dialog stays open.
    if (const CWnd* focus = CWnd::GetFocus();
        focus && (focus == &m_listItems || focus == GetDlgItem(IDC_ITEM_LIST))) {
        OnDblclkItemList();
        return;
    }
    // The item's changes, positions too: a position typed last would otherwise be dropped.
    StoreItem();
    if (m_bConflictTold)
        return; // the dialog stays: OK again stores the user's text over the other program's
    // Only created when missing: the title shown is the current one (the dialog follows it), and
    // a name that another program made current since is not undone.
    m_fieldCurTitle.Store(m_strTitle);
    Close();
}

void CItemDlg::OnCancel() {
    ClearTypedPosition(); // the sheet shows the stored position again
    Close();
}

void CItemDlg::Close() {
    if (g_openDialog == this)
        g_openDialog = nullptr;
    if (m_pView)
        m_pView->m_bItemDlgOpen = FALSE; // the sheet shows every label again
    Redraw();
    DestroyWindow(); // deletes this
}

void CItemDlg::PostNcDestroy() {
    delete this;
}
