#pragma once
// CCalibrationDlg: the calibration dialog of one printer (template 108, "位置補正"), opened
// from the printer set-up. It prints the calibration page on that printer, takes what the user
// measured on it (millimetres), shows the correction those readings give as they are typed, and
// on OK stores it for the printer by its print-system name; readings that are refused are
// answered with a message naming the field, and nothing is stored. The reset button removes the
// printer's correction.

#include "platform/text/String.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "settings/Calibration.h"

class CCalibrationDlg : public CDialog {
public:
    explicit CCalibrationDlg(CWnd* pParent = nullptr);
    DECLARE_MESSAGE_MAP()

public:
    CString m_strPrinter; // the printer's print-system name; set by the opener
    CString m_strLeftA;
    CString m_strTopA;
    CString m_strLeftB;
    CString m_strTopB;
    CString m_strDistance;

    // The message for a refusal, naming the field (UTF-8).
    static std::string RefusalText(CalibrationField field, CalibrationRefusal refusal);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnPrintPage();
    void OnReset();
    void OnChangeReading();

private:
    CCalibrationReadings Readings() const;
    void ShowStored();
    void SetText(int id, const std::string& utf8);
};
