#include "dialogs/CalibrationDlg.h"
#include "dialogs/CalibrationDlgIds.h"

#include "dialogs/Refuse.h"
#include "dialogs/Templates.h"
#include "platform/text/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/PrintDirect.h"
#include "platform/ui/WinApp.h"
#include "render/CalibrationPageView.h"
#include "settings/PrinterCalibration.h"

#include <algorithm>
#include <vector>

using namespace CalibrationDlgIds;

namespace {
// Each field in CalibrationField's order: its edit, its name in the messages and the axis its
// reading measures along (for the scale's refusal).
struct Field {
    int id;
    const char* name;
    const char* axis;
};
constexpr Field kFields[] = {{IDC_LEFT_A, "十字 A の左端からの距離", "横の"},
                             {IDC_TOP_A, "十字 A の上端からの距離", "縦の"},
                             {IDC_LEFT_B, "十字 B の左端からの距離", "横の"},
                             {IDC_TOP_B, "十字 B の上端からの距離", "縦の"},
                             {IDC_DISTANCE, "十字 A から B までの距離", ""}};
static_assert(std::size(kFields) == static_cast<std::size_t>(CalibrationField::Distance) + 1);

const Field& Of(CalibrationField field) {
    return kFields[static_cast<std::size_t>(field)];
}

// A correction as the dialog shows it, from the stored form ("X Y SCALEX SCALEY", or "X Y SCALE"
// when both scales are the same): "右へ -1.50 mm、下へ -0.80 mm", "横 102.04 %", "縦 98.00 %".
struct Shown {
    std::string offsets, across, along;
};

Shown Describe(const CPageCorrection& c) {
    const std::string stored = CCalibration::Format(c).bytes();
    std::vector<std::string> parts;
    for (std::size_t from = 0; from <= stored.size();) {
        const std::size_t to = std::min(stored.find(' ', from), stored.size());
        parts.push_back(stored.substr(from, to - from));
        from = to + 1;
    }
    if (parts.size() == 3)
        parts.push_back(parts[2]);
    if (parts.size() != 4)
        return {stored, "", ""};
    return {"右へ " + parts[0] + " mm、下へ " + parts[1] + " mm", "横 " + parts[2] + " %",
            "縦 " + parts[3] + " %"};
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CCalibrationDlg, CDialog)
ON_BN_CLICKED(IDC_PRINT_PAGE, OnPrintPage)
ON_BN_CLICKED(IDC_RESET, OnReset)
ON_EN_CHANGE(IDC_LEFT_A, OnChangeReading)
ON_EN_CHANGE(IDC_TOP_A, OnChangeReading)
ON_EN_CHANGE(IDC_LEFT_B, OnChangeReading)
ON_EN_CHANGE(IDC_TOP_B, OnChangeReading)
ON_EN_CHANGE(IDC_DISTANCE, OnChangeReading)
END_MESSAGE_MAP()
// clang-format on

CCalibrationDlg::CCalibrationDlg(CWnd* pParent)
    : CDialog(ProgramTemplate(IDD_CALIBRATION), pParent) {}

void CCalibrationDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LEFT_A, m_strLeftA);
    DDX_Text(pDX, IDC_TOP_A, m_strTopA);
    DDX_Text(pDX, IDC_LEFT_B, m_strLeftB);
    DDX_Text(pDX, IDC_TOP_B, m_strTopB);
    DDX_Text(pDX, IDC_DISTANCE, m_strDistance);
}

std::string CCalibrationDlg::RefusalText(CalibrationField field, CalibrationRefusal refusal) {
    const std::string name = std::string("「") + Of(field).name + "」";
    switch (refusal) {
    case CalibrationRefusal::NotANumber:
        return name + "に数値を mm 単位で入力してください。";
    case CalibrationRefusal::NotPositive:
        return name + "には 0 より大きい値を入力してください。";
    case CalibrationRefusal::ScaleOutOfRange:
        return name + "から求めた" + Of(field).axis +
               "倍率が 90 % から 110 % の範囲にありません。測り直してください。";
    case CalibrationRefusal::OffsetTooLarge:
        return name + "から求めたずれが 20 mm を超えています。測り直してください。";
    case CalibrationRefusal::DistanceMismatch:
        return name +
               "が、十字の左端・上端からの距離から求めた距離と合いません。測り直してください。";
    }
    return name;
}

// The order must match the members of CCalibrationReadings: all five are strings, so a swapped
// pair would still compile. The values are as fresh as the last UpdateData(TRUE).
CCalibrationReadings CCalibrationDlg::Readings() const {
    return {m_strLeftA, m_strTopA, m_strLeftB, m_strTopB, m_strDistance};
}

void CCalibrationDlg::SetText(int id, const std::string& utf8) {
    if (CWnd* control = GetDlgItem(id))
        control->SetWindowText(Sjis(utf8));
}

BOOL CCalibrationDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* printer = GetDlgItem(IDC_PRINTER))
        printer->SetWindowText(m_strPrinter);
    ShowStored();
    // Called by hand so that the result line has its text before the first keystroke.
    OnChangeReading();
    return TRUE;
}

void CCalibrationDlg::ShowStored() {
    const auto stored = CPrinterCalibration::Load(AfxGetApp()->Profile(), m_strPrinter);
    const Shown shown = stored ? Describe(*stored) : Shown{"なし", "", ""};
    SetText(IDC_STORED, "今の補正: " + shown.offsets);
    SetText(IDC_STORED_ACROSS, shown.across);
    SetText(IDC_STORED_ALONG, shown.along);
}

// Shows what the readings give as they are typed; a refusal is only told at OK.
void CCalibrationDlg::OnChangeReading() {
    UpdateData(TRUE);
    const CCalibrationOutcome out = CCalibration::FromReadings(Readings());
    const Shown shown = out.correction ? Describe(*out.correction)
                                       : Shown{"(5 つの値を正しく入力すると表示されます)", "", ""};
    SetText(IDC_RESULT, "補正: " + shown.offsets);
    SetText(IDC_RESULT_ACROSS, shown.across);
    SetText(IDC_RESULT_ALONG, shown.along);
}

void CCalibrationDlg::OnOK() {
    UpdateData(TRUE);
    const CCalibrationOutcome out = CCalibration::FromReadings(Readings());
    if (!out.correction) {
        Refuse(*this, Sjis(RefusalText(out.field, out.refusal)));
        if (CWnd* edit = GetDlgItem(Of(out.field).id))
            edit->SetFocus();
        return;
    }
    // A write that does not reach the disk is told by the profile's own report; the dialog
    // stays open so the readings are not lost.
    if (!CPrinterCalibration::Store(AfxGetApp()->Profile(), m_strPrinter, *out.correction))
        return;
    CDialog::OnOK();
}

void CCalibrationDlg::OnReset() {
    // A removal that fails leaves the correction stored, and ShowStored shows it still.
    static_cast<void>(CPrinterCalibration::Remove(AfxGetApp()->Profile(), m_strPrinter));
    ShowStored();
}

void CCalibrationDlg::OnPrintPage() {
    CCalibrationPageView page;
    page.m_strPrinterName = m_strPrinter;
    const PrintResult result = AfxPrintOnPrinter(&page, m_strPrinter, Sjis("位置補正ページ"));
    if (result.status == PrintStatus::Printed)
        return;
    const std::string why = result.output.Text();
    const CString reason = Utf8ToCp932(why).value_or(CString(why));
    MessageBox(FormatString(Sjis("プリンタ %s で印刷できませんでした。\n%s"), m_strPrinter.c_str(),
                            reason.c_str()));
}
