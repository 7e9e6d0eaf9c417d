#pragma once
// CCalibrationPageView: the calibration page, printed through the print loop like the sheet.
// Crosshairs stand near the four corners of a 150 x 200 mm rectangle whose top-left one (A)
// is 20 mm from the paper's left and top edges (settings/Calibration.h has the places), and two
// rulers count millimetres from the paper's left and top edges. The page is drawn in MM_LOMETRIC
// with the printer's printable area taken into account, so every mark is where its number says
// on the paper, as far as the printer is right; what the user measures says how far it is not.

#include "platform/text/String.h"
#include "platform/ui/View.h"

class CCalibrationPageView : public CView {
public:
    CString m_strPrinterName; // shown on the page

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override; // one page
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnDraw(CDC* pDC) override;

    // A paper point in millimetres as the surface's logical point (MM_LOMETRIC, origin at the
    // device's origin).
    static CPoint PaperPoint(CDC* pDC, double xMillimetres, double yMillimetres);

private:
    void DrawCross(CDC* pDC, double x, double y, const char* label);
    void DrawRulers(CDC* pDC);
    void DrawTexts(CDC* pDC);
};
