/*
 * Lets the user narrow the sheet catalogue by typed words and pick one sheet, with its sizes and a
 * drawing beside the list. m_shown ties the parts together: row i of the list box is m_shown[i],
 * and Selected() turns the current row back into a sheet for the details, the drawing and OK.
 * Typing refills both, then ShowDetails renews the text and invalidates the drawing, which
 * OnDrawItem paints. Code that refills the list or moves its selection must call ShowDetails
 * afterwards.
 */
#include "dialogs/SheetDlg.h"
#include "dialogs/SheetDlgIds.h"

#include "dialogs/Refuse.h"
#include "dialogs/ShownCp932.h"
#include "dialogs/Templates.h"
#include "platform/gdi/DC.h"
#include "platform/text/CodePage.h"
#include "platform/ui/DataExchange.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace SheetDlgIds;

namespace {
constexpr int kCurveSegments = 48;

// Runs of blanks give no empty words, so " a  b" yields "a" and "b". Splitting bytewise cannot cut
// a UTF-8 character, whose further bytes are all 0x80 or above.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}
} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CSheetDlg, CDialog)
ON_EN_CHANGE(IDC_SEARCH, OnChangeSearch)
ON_LBN_SELCHANGE(IDC_SHEETS, OnSelchangeSheets)
ON_LBN_DBLCLK(IDC_SHEETS, OnDblclkSheets)
END_MESSAGE_MAP()
// clang-format on

CSheetDlg::CSheetDlg(CWnd* pParent) : CDialog(ProgramTemplate(IDD_SHEET), pParent) {}

// Loaded once and kept until the program ends, so a package installed meanwhile is seen only after
// a restart.
const CSheetCatalogue& CSheetDlg::Catalogue() {
    static const CSheetCatalogue catalogue =
        CSheetCatalogue::Load(CSheetCatalogue::DefaultFolder());
    return catalogue;
}

CString SheetListEntry(const CSheet& sheet) {
    std::string text = sheet.Name();
    if (!sheet.description.empty())
        text += "  " + sheet.description;
    return ShownCp932(text);
}

void CSheetDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SEARCH, m_editSearch);
    DDX_Control(pDX, IDC_SHEETS, m_listSheets);
    DDX_Text(pDX, IDC_SEARCH, m_strSearch);
}

BOOL CSheetDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (Catalogue().PackageMissing())
        if (CWnd* note = GetDlgItem(IDC_NOTE))
            note->SetWindowText(
                Sjis("メーカーのラベル用紙の一覧がありません。glabels-data "
                     "パッケージを入れると使えます (sudo apt install glabels-data)。"));
    // The list must be filled before the start sheet is looked up, since its place in m_shown is
    // the row to select.
    Fill();
    if (!m_strStartSheet.empty()) {
        const auto at = std::find_if(m_shown.begin(), m_shown.end(),
                                     [&](const CSheet* s) { return s->Name() == m_strStartSheet; });
        if (at != m_shown.end())
            m_listSheets.SetCurSel(static_cast<int>(at - m_shown.begin()));
    }
    ShowDetails();
    m_editSearch.SetFocus();
    // FALSE because the focus was set here; TRUE would let the dialog manager move it to the first
    // control.
    return FALSE;
}

// Rows match m_shown only while the list box is unsorted, as its template has it. Emptying the
// list also drops the selection, and SetCurSel sends no LBN_SELCHANGE.
void CSheetDlg::Fill() {
    m_shown = Catalogue().Search(Words(Cp932ToUtf8(m_strSearch)));
    m_listSheets.ResetContent();
    for (const CSheet* s : m_shown)
        m_listSheets.AddString(SheetListEntry(*s));
    // One match is the one meant.
    if (m_shown.size() == 1)
        m_listSheets.SetCurSel(0);
}

const CSheet* CSheetDlg::Selected() const {
    const int sel = m_listSheets.GetCurSel();
    return sel >= 0 && static_cast<std::size_t>(sel) < m_shown.size() ? m_shown[sel] : nullptr;
}

void CSheetDlg::ShowDetails() {
    const CSheet* s = Selected();
    std::string text;
    if (s != nullptr) {
        const CSheetLayout& l = s->MainLayout();
        text = s->paperName + "\n" + std::to_string(l.nx) + " x " + std::to_string(l.ny) + " 枚\n" +
               Millimetres(s->labelWidth) + " x " + Millimetres(s->labelHeight) + " mm";
        if (s->layouts.size() > 1)
            text += "\n(最大の配置を使います)";
        if (!s->FitsPaper())
            text += "\n用紙からはみ出します";
    }
    if (CWnd* details = GetDlgItem(IDC_DETAILS))
        details->SetWindowText(ShownCp932(text));
    if (CWnd* drawing = GetDlgItem(IDC_DRAWING))
        drawing->Invalidate();
    // Without the package the note keeps the installation hint from OnInitDialog, so the count
    // must not replace it.
    if (!Catalogue().PackageMissing())
        if (CWnd* note = GetDlgItem(IDC_NOTE))
            note->SetWindowText(ShownCp932(std::to_string(m_shown.size()) + " 種類"));
}

void CSheetDlg::OnChangeSearch() {
    m_strSearch = m_editSearch.GetWindowText();
    Fill();
    ShowDetails();
}

void CSheetDlg::OnSelchangeSheets() {
    ShowDetails();
}

void CSheetDlg::OnDblclkSheets() {
    // With no row selected a double click does nothing, where OnOK would beep and refuse.
    if (Selected() != nullptr)
        OnOK();
}

void CSheetDlg::OnOK() {
    const CSheet* s = Selected();
    if (s == nullptr) {
        Refuse(*this, Sjis("ラベル用紙を選んでください。"));
        return;
    }
    m_chosen = s;
    CDialog::OnOK();
}

// The paper, scaled to fit the box, and every label of the main layout in its shape.
void CSheetDlg::OnDrawItem(int nIDCtl, CDC* pDC, const CRect& rect) {
    const CSheet* s = Selected();
    if (nIDCtl != IDC_DRAWING || s == nullptr || s->paperWidth <= 0 || s->paperHeight <= 0)
        return;
    const double margin = 6;
    // The tighter direction decides. Paper of 595 x 842 in a 180 x 230 box: 168 / 595 = 0.282 and
    // 218 / 842 = 0.259, so 0.259 is used and the paper is centred across.
    const double scale = std::min((rect.Width() - 2 * margin) / s->paperWidth,
                                  (rect.Height() - 2 * margin) / s->paperHeight);
    // A box narrower or lower than the two margins gives a negative scale; written this way the
    // test also stops a NaN.
    if (!(scale > 0))
        return;
    const double ox = rect.left + (rect.Width() - s->paperWidth * scale) / 2;
    const double oy = rect.top + (rect.Height() - s->paperHeight * scale) / 2;
    auto X = [&](double pt) { return static_cast<int>(std::lround(ox + pt * scale)); };
    auto Y = [&](double pt) { return static_cast<int>(std::lround(oy + pt * scale)); };
    auto box = [&](double x1, double y1, double x2, double y2) {
        pDC->MoveTo(X(x1), Y(y1));
        pDC->LineTo(X(x2), Y(y1));
        pDC->LineTo(X(x2), Y(y2));
        pDC->LineTo(X(x1), Y(y2));
        pDC->LineTo(X(x1), Y(y1));
    };
    auto ellipse = [&](double cx, double cy, double rx, double ry) {
        // The last step repeats the angle of the first, which closes the curve.
        for (int i = 0; i <= kCurveSegments; ++i) {
            const double a = 2 * std::numbers::pi * i / kCurveSegments;
            const int x = X(cx + rx * std::cos(a));
            const int y = Y(cy + ry * std::sin(a));
            if (i == 0)
                pDC->MoveTo(x, y);
            else
                pDC->LineTo(x, y);
        }
    };
    CPen paperPen(PS_SOLID, 0, RGB(0, 0, 0));
    CPen labelPen(PS_SOLID, 0, RGB(0, 0, 192));
    CPen* old = pDC->SelectObject(&paperPen);
    box(0, 0, s->paperWidth, s->paperHeight);
    pDC->SelectObject(&labelPen);
    const CSheetLayout& l = s->MainLayout();
    for (int r = 0; r < l.ny; ++r)
        for (int c = 0; c < l.nx; ++c) {
            // dx and dy are pitches from one label's edge to the next one's: with x0 = 10 and dx =
            // 100, column 2 starts at 210.
            const double x = l.x0 + c * l.dx;
            const double y = l.y0 + r * l.dy;
            const double w = s->labelWidth;
            const double h = s->labelHeight;
            if (s->shape == CSheetShape::Rectangle) {
                box(x, y, x + w, y + h);
            } else {
                // A Cd is a circle over its longer side, so 100 x 80 gives radius 50; other shapes
                // keep 0 here and become an ellipse of 50 by 40.
                const double radius = s->shape == CSheetShape::Cd ? std::max(w, h) / 2 : 0;
                ellipse(x + w / 2, y + h / 2, radius > 0 ? radius : w / 2,
                        radius > 0 ? radius : h / 2);
                if (s->shape == CSheetShape::Cd && s->holeRadius > 0)
                    ellipse(x + w / 2, y + h / 2, s->holeRadius, s->holeRadius);
            }
        }
    // The old pen goes back first, as a pen must not be deleted while it is selected.
    pDC->SelectObject(old);
    paperPen.DeleteObject();
    labelPen.DeleteObject();
}
