// The sheet's zoom: fixed steps from a quarter of the real size to eight times it, the real
// size, and the whole sheet in the window. The zoom is kept for the next run in the program's
// own section, which the old program never reads.
#include "platform/ui/FramePlacement.h"
#include "platform/ui/WinApp.h"
#include "render/VylcardView.h"

#include <algorithm>

namespace {
constexpr const char* kZoomKey = "Zoom";
constexpr int kMinZoom = 25;
constexpr int kMaxZoom = 800;
constexpr int kWheelNotch = 120;
} // namespace

const int CVylcardView::kZoomSteps[] = {25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400, 600, 800};
const int CVylcardView::kZoomStepCount = static_cast<int>(std::size(kZoomSteps));

namespace {
// The window's middle.
CPoint MiddleOf(CVylcardView& view) {
    const CSize client = view.GetClientSize();
    return CPoint(client.cx / 2, client.cy / 2);
}

int NextStep(int percent, int direction) {
    if (direction > 0) {
        for (int step : CVylcardView::kZoomSteps)
            if (step > percent)
                return step;
        return kMaxZoom;
    }
    for (int i = CVylcardView::kZoomStepCount - 1; i >= 0; --i)
        if (CVylcardView::kZoomSteps[i] < percent)
            return CVylcardView::kZoomSteps[i];
    return kMinZoom;
}
} // namespace

void CVylcardView::ZoomStoredOnce() {
    if (m_zoomRead)
        return;
    m_zoomRead = true;
    const int kept =
        static_cast<std::int16_t>(AfxGetApp()->GetProfileInt(kPlacementSection, kZoomKey, 100));
    if (kept >= kMinZoom && kept <= kMaxZoom && kept != GetZoomPercent())
        SetZoomPercent(kept, CPoint(0, 0));
}

void CVylcardView::ZoomTo(int percent, CPoint anchor) {
    percent = std::clamp(percent, kMinZoom, kMaxZoom);
    if (percent == GetZoomPercent())
        return;
    SetZoomPercent(percent, anchor);
    AfxGetApp()->WriteProfileInt(kPlacementSection, kZoomKey, percent);
}

void CVylcardView::ZoomAboutSelection(int percent) {
    const CPoint middle = MiddleOf(*this);
    ZoomTo(percent, middle);
    double x = 0;
    double y = 0;
    if (!SelectionPoint(x, y))
        return;
    const CPoint at = LogicalToClient(x, y);
    const CPoint scroll = GetDeviceScrollPosition();
    ScrollToDevicePosition(
        CPoint(std::max(0, scroll.x + at.x - middle.x), std::max(0, scroll.y + at.y - middle.y)));
    Invalidate(FALSE);
}

void CVylcardView::OnViewZoomIn() {
    ZoomAboutSelection(NextStep(GetZoomPercent(), 1));
}

void CVylcardView::OnViewZoomOut() {
    ZoomAboutSelection(NextStep(GetZoomPercent(), -1));
}

void CVylcardView::OnViewZoomActual() {
    ZoomAboutSelection(100);
}

// The drawn sheet (its labels, gaps and the cut lines' overrun, from the page's corner) fills
// the window's width or height, whichever is reached first.
void CVylcardView::OnViewZoomFit() {
    const CSize client = GetClientSize();
    const int rows = m_bItemDlgOpen ? 1 : std::max<int>(1, m_nRows);
    const int columns = m_bItemDlgOpen ? 1 : std::max<int>(1, m_nColumns);
    const double width = std::max(1, m_nLeft + columns * (m_nLabelWidth + m_nGap) + 20);
    const double height = std::max(1, -m_nTop + rows * (m_nLabelHeight + m_nGap) + 20);
    const double dpi = std::max(1, PaintDpiX()) * 100.0 / GetZoomPercent();
    const double fitX = client.cx * 100.0 * 100.0 / (width * dpi);
    const double fitY = client.cy * 100.0 * 100.0 / (height * dpi);
    const int percent = static_cast<int>(std::min(fitX, fitY));
    ZoomTo(percent, CPoint(0, 0));
    ScrollToDevicePosition(CPoint(0, 0));
}

BOOL CVylcardView::OnViewWheel(UINT nFlags, int delta, CPoint point) {
    if ((nFlags & MK_CONTROL) == 0 || delta == 0)
        return FALSE;
    // A notch a step; a touchpad's small deltas add up to one.
    static int pending = 0;
    pending += delta;
    if (std::abs(pending) < kWheelNotch)
        return TRUE;
    const int direction = pending > 0 ? 1 : -1;
    pending = 0;
    ZoomTo(NextStep(GetZoomPercent(), direction), point);
    return TRUE;
}
