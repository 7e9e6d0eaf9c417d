#include "render/CalibrationPageView.h"

#include "platform/text/CodePage.h"
#include "platform/text/Int16.h"
#include "settings/Calibration.h"

#include <cmath>
#include <cstring>

namespace {
constexpr double kCrossArm = 4.0; // mm each way from the centre, clear of the rulers
// The rulers fit JIS B5 (182 x 257 mm), the smallest paper of the program.
constexpr int kRulerFrom = 10;      // mm
constexpr int kRulerAcrossTo = 170; // mm from the left edge
constexpr int kRulerDownTo = 240;   // mm from the top edge
constexpr double kRulerAt = 10.0;   // the across ruler's line 10 mm below the top edge, the down
                                    // ruler's 10 mm right of the left edge

LOGFONT PageFont(int heightTenthsMm) {
    LOGFONT lf{};
    lf.lfHeight = Neg16(heightTenthsMm);
    lf.lfWeight = 400;
    lf.lfCharSet = 128; // SHIFTJIS_CHARSET
    std::strcpy(lf.lfFaceName, Sjis("ＭＳ ゴシック").c_str());
    return lf;
}

void Line(CDC* pDC, CPoint a, CPoint b) {
    pDC->MoveTo(a.x, a.y);
    pDC->LineTo(b.x, b.y);
}

void Text(CDC* pDC, CPoint at, int height, const CString& text) {
    CFont font;
    const LOGFONT lf = PageFont(height);
    font.CreateFontIndirect(&lf);
    CFont* old = pDC->SelectObject(&font);
    pDC->TextOut(at.x, at.y, text);
    if (old)
        pDC->SelectObject(old);
}
} // namespace

BOOL CCalibrationPageView::OnPreparePrinting(CPrintInfo* pInfo) {
    pInfo->SetMaxPage(1);
    return DoPreparePrinting(pInfo);
}

void CCalibrationPageView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    pDC->SetMapMode(MM_LOMETRIC);
    CView::OnPrepareDC(pDC, pInfo);
}

CPoint CCalibrationPageView::PaperPoint(CDC* pDC, double x, double y) {
    // The origin lies at the printable area's corner: take its distance from the paper's.
    const double marginX =
        pDC->GetDeviceCaps(PHYSICALOFFSETX) * 254.0 / pDC->GetDeviceCaps(LOGPIXELSX);
    const double marginY =
        pDC->GetDeviceCaps(PHYSICALOFFSETY) * 254.0 / pDC->GetDeviceCaps(LOGPIXELSY);
    return {static_cast<int>(std::lround(x * 10.0 - marginX)),
            static_cast<int>(std::lround(-(y * 10.0 - marginY)))};
}

void CCalibrationPageView::OnDraw(CDC* pDC) {
    pDC->SetBkMode(TRANSPARENT);
    DrawRulers(pDC);
    DrawCross(pDC, kCrossALeft, kCrossATop, "A");
    DrawCross(pDC, kCrossBLeft, kCrossATop, "");
    DrawCross(pDC, kCrossALeft, kCrossBTop, "");
    DrawCross(pDC, kCrossBLeft, kCrossBTop, "B");
    DrawTexts(pDC);
}

// A thin cross with a small square round its centre, so the centre is easy to find with a ruler.
void CCalibrationPageView::DrawCross(CDC* pDC, double x, double y, const char* label) {
    Line(pDC, PaperPoint(pDC, x - kCrossArm, y), PaperPoint(pDC, x + kCrossArm, y));
    Line(pDC, PaperPoint(pDC, x, y - kCrossArm), PaperPoint(pDC, x, y + kCrossArm));
    const CPoint corners[] = {PaperPoint(pDC, x - 2, y - 2), PaperPoint(pDC, x + 2, y - 2),
                              PaperPoint(pDC, x + 2, y + 2), PaperPoint(pDC, x - 2, y + 2)};
    for (int i = 0; i < 4; ++i)
        Line(pDC, corners[i], corners[(i + 1) % 4]);
    if (*label)
        Text(pDC, PaperPoint(pDC, x + 3, y + 3), 40, CString(label));
}

// Ticks every millimetre, longer every 5 and 10, numbered every 10 with the distance from the
// paper's edge.
void CCalibrationPageView::DrawRulers(CDC* pDC) {
    Line(pDC, PaperPoint(pDC, kRulerFrom, kRulerAt), PaperPoint(pDC, kRulerAcrossTo, kRulerAt));
    Line(pDC, PaperPoint(pDC, kRulerAt, kRulerFrom), PaperPoint(pDC, kRulerAt, kRulerDownTo));
    auto tick = [](int mm) { return mm % 10 == 0 ? 4.0 : (mm % 5 == 0 ? 2.5 : 1.5); };
    for (int mm = kRulerFrom; mm <= kRulerAcrossTo; ++mm) {
        Line(pDC, PaperPoint(pDC, mm, kRulerAt), PaperPoint(pDC, mm, kRulerAt + tick(mm)));
        if (mm % 10 == 0 && mm > kRulerFrom)
            Text(pDC, PaperPoint(pDC, mm + 0.5, kRulerAt + 2.5), 22, FormatString("%d", mm));
    }
    for (int mm = kRulerFrom; mm <= kRulerDownTo; ++mm) {
        Line(pDC, PaperPoint(pDC, kRulerAt, mm), PaperPoint(pDC, kRulerAt + tick(mm), mm));
        if (mm % 10 == 0 && mm > kRulerFrom)
            Text(pDC, PaperPoint(pDC, kRulerAt + 2.5, mm + 0.5), 22, FormatString("%d", mm));
    }
}

void CCalibrationPageView::DrawTexts(CDC* pDC) {
    const double x = kCrossALeft + 12.0;
    Text(pDC, PaperPoint(pDC, x, 40), 50, Sjis("位置補正ページ"));
    if (!m_strPrinterName.IsEmpty())
        Text(pDC, PaperPoint(pDC, x, 48), 35, Sjis("プリンタ: ") + m_strPrinterName);
    const char* lines[] = {
        "定規で十字の中心までの距離を mm 単位で測ってください。",
        "1. 十字 A の中心: 用紙の左端から、上端から",
        "2. 十字 B の中心: 用紙の左端から、上端から",
        "3. 十字 A から十字 B まで (ずれのない印刷で 250 mm)",
        "測った値を「位置補正」ダイアログに入力すると、",
        "このプリンタで印刷するときのずれと縮みが補正されます。",
        "十字 A は左端 20 mm・上端 20 mm、十字 B は左端 170 mm・上端 220 mm に",
        "あるはずの位置です。目盛りは用紙の端からの mm です。",
    };
    double y = 60.0;
    for (const char* line : lines) {
        Text(pDC, PaperPoint(pDC, x, y), 32, Sjis(line));
        y += 6.0;
    }
}
