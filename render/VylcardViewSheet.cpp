// A title with a catalogue sheet: the labels stand where the template puts them, measured from
// the paper's corner to the hundredth of a millimetre, on the screen, in files and on a printer
// (whose printable area's offset is taken off). Item positions stay in hundredths of an inch
// from each label's origin, rounded to the nearest; the cut lines are drawn in hundredths of a
// millimetre on the label's own edge, following its shape.
#include "render/VylcardView.h"

#include "platform/text/Int16.h"
#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"
#include "settings/SerialRun.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {
constexpr int kOriginInset = 5;               // label origin: 0.05 inch right of the left edge
constexpr double kHundredthsMmPerUnit = 25.4; // one hundredth of an inch
constexpr int kCurveSegments = 144;           // a 120 mm disc's outline stays within 0.02 mm

int ToLoEnglish(std::int64_t hundredthsMm) {
    return static_cast<int>(std::lround(static_cast<double>(hundredthsMm) / kHundredthsMmPerUnit));
}

void Line(CDC* pDC, int x1, int y1, int x2, int y2) {
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// An ellipse inside the box (left, top)-(right, bottom), MM_HIMETRIC with y upwards, its points
// kept inside `clip` (a business-card CD is a disc cut flat at its sides).
void Ellipse(CDC* pDC, double cx, double cy, double rx, double ry, const CRect& clip) {
    auto point = [&](int i) {
        const double a = 2 * std::numbers::pi * i / kCurveSegments;
        const double x = std::clamp(cx + rx * std::cos(a), double(clip.left), double(clip.right));
        const double y = std::clamp(cy + ry * std::sin(a), double(clip.bottom), double(clip.top));
        return CPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    };
    const CPoint first = point(0);
    pDC->MoveTo(first.x, first.y);
    for (int i = 1; i <= kCurveSegments; ++i) {
        const CPoint p = point(i);
        pDC->LineTo(p.x, p.y);
    }
}
} // namespace

void CVylcardView::DrawCatalogueSheet(CDC* pDC, const CString& title, const CSheetGeometry& g) {
    // A printer's origin is its printable area; a template measures from the paper's corner.
    const CPoint oldOrg = pDC->GetViewportOrg();
    if (pDC->IsPrinting())
        pDC->SetViewportOrg(oldOrg.x - pDC->GetDeviceCaps(PHYSICALOFFSETX),
                            oldOrg.y - pDC->GetDeviceCaps(PHYSICALOFFSETY));

    // The serial counter runs over the labels in drawing order as on every other sheet: a
    // numbered serial item shows it and moves it on, until it has passed the last number.
    const CSerialRun serials = SerialRunOf(title, m_nSerial, m_nSerialMax);
    const bool transparent =
        ReadInteger(kSectionPrintMode, kKeyTransparent, kDefaultTransparent) != 0;
    const std::int64_t skip = pDC->IsPrinting() ? std::max<std::int64_t>(0, m_nSkipLabels) : 0;
    const std::int64_t silentAfter = serials.FirstSilent(transparent);
    const std::int64_t firstSilent =
        silentAfter == std::numeric_limits<std::int64_t>::max() ? silentAfter : silentAfter + skip;

    const std::int64_t labels = std::int64_t(g.rows) * g.columns;
    for (std::int64_t k = skip; k < labels && k < firstSilent; ++k) {
        const std::int64_t r = k / g.columns;
        const std::int64_t c = k % g.columns;
        m_nSerial = serials.Before(k - skip);
        const std::int64_t left = g.left + c * g.PitchX();
        const std::int64_t top = g.top + r * g.PitchY();
        DrawLabel(pDC, ToLoEnglish(left) + kOriginInset, -ToLoEnglish(top));
    }
    m_nSerial = serials.Before(std::max<std::int64_t>(0, labels - skip));

    if (ReadInteger(title, kKeyNoCutLine, kDefaultNoCutLine) == 0) {
        pDC->SetMapMode(MM_HIMETRIC);
        for (std::int64_t r = 0; r < g.rows; ++r)
            for (std::int64_t c = 0; c < g.columns; ++c) {
                const int x1 = static_cast<int>(g.left + c * g.PitchX());
                const int y1 = -static_cast<int>(g.top + r * g.PitchY());
                const int x2 = x1 + g.labelWidth;
                const int y2 = y1 - g.labelHeight;
                const CRect box(x1, y1, x2, y2);
                const double cx = (x1 + x2) / 2.0;
                const double cy = (y1 + y2) / 2.0;
                switch (g.shape) {
                case CSheetShape::Rectangle:
                    Line(pDC, x1, y1, x2, y1);
                    Line(pDC, x2, y1, x2, y2);
                    Line(pDC, x2, y2, x1, y2);
                    Line(pDC, x1, y2, x1, y1);
                    break;
                case CSheetShape::Round:
                case CSheetShape::Ellipse:
                    Ellipse(pDC, cx, cy, g.labelWidth / 2.0, g.labelHeight / 2.0, box);
                    break;
                case CSheetShape::Cd: {
                    // The disc is as wide as its larger side; a business card cuts it flat.
                    const double radius = std::max(g.labelWidth, g.labelHeight) / 2.0;
                    Ellipse(pDC, cx, cy, radius, radius, box);
                    if (g.holeRadius > 0)
                        Ellipse(pDC, cx, cy, g.holeRadius, g.holeRadius, box);
                    break;
                }
                }
            }
        pDC->SetMapMode(m_nViewMapMode);
    }
    pDC->SetViewportOrg(oldOrg.x, oldOrg.y);
}
