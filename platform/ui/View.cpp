/*
 * Joins the framework's views to a Qt scroll area. The area's viewport is the view's window: its
 * paint, mouse, wheel and key events are turned into calls on the owning view, and what the view
 * does not take of wheel and keys goes back to Qt. A scroll view keeps its sizes in logical units,
 * derives device sizes from the zoomed dpi and sets the scroll bars from them; painting and both
 * coordinate conversions use that same dpi and scroll position, so they must change together.
 */
#include "platform/ui/View.h"

#include "platform/gdi/QtDC.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MenuResource.h"
#include "platform/ui/ViewWidget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)

// clang-format off
BEGIN_MESSAGE_MAP(CView, CWnd)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CScrollView, CView)
END_MESSAGE_MAP()
// clang-format on

namespace {
// Other buttons, such as the middle one, leave no flag.
UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// For the start-up benchmark: with ZADAVIVI_EXIT_AFTER_FIRST_PAINT set, the program reports the
// moment of the first painted view and ends.
void ReportFirstPaint() {
    static bool reported = false;
    if (reported || !std::getenv("ZADAVIVI_EXIT_AFTER_FIRST_PAINT"))
        return;
    reported = true;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf(
        "first-paint-realtime-ns %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    // Exit waits for the event loop, so the paint event under way can return first.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
}

// Other map modes pass through unchanged. At 96 dpi, 850 gives 81600, plus 50, over 100: 816
// pixels. Halves round away from zero on both sides, so 33 gives 32 and -33 gives -32. The product
// is 64 bits wide so that a large size does not overflow.
int ToDevice(int logical, int mapMode, int dpi) {
    if (mapMode != MM_LOENGLISH)
        return logical;
    // Hundredths of an inch to pixels, rounded as the old platform's MulDiv rounded.
    const long long num = static_cast<long long>(logical) * dpi;
    return static_cast<int>(num >= 0 ? (num + 50) / 100 : (num - 50) / 100);
}
} // namespace

// Null for a null view and for one whose window has not been created; callers must test for it.
CViewWidget* ViewAreaOf(const CView* view) {
    auto* impl = view ? dynamic_cast<CViewImpl*>(view->Impl()) : nullptr;
    return impl ? impl->area.data() : nullptr;
}

CViewWidget::CViewWidget(CView* owner, QWidget* parent)
    : QAbstractScrollArea(parent), m_owner(owner) {
    setObjectName(QStringLiteral("view"));
    viewport()->setObjectName(QStringLiteral("viewport"));
    // Without tracking, Qt would report moves only while a button is held down.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // Takes focus by click and by Tab, without which no key would reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool CViewWidget::viewportEvent(QEvent* event) {
    if (!m_owner)
        return QAbstractScrollArea::viewportEvent(event);
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(viewport());
        // The view's window class erases with the window colour before every paint.
        painter.fillRect(viewport()->rect(), Qt::white);
        int dpiX = viewport()->logicalDpiX();
        int dpiY = viewport()->logicalDpiY();
        // A scroll view gives its zoomed dpi, the one its scroll sizes were computed with, so the
        // drawing and the scroll range agree.
        if (const auto* scroll = dynamic_cast<const CScrollView*>(m_owner)) {
            dpiX = scroll->PaintDpiX();
            dpiY = scroll->PaintDpiY();
        }
        CQtDC dc(&painter, dpiX, dpiY, false);
        m_owner->PaintOn(&dc);
        painter.end();
        ReportFirstPaint();
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = mouse->position().toPoint();
        const CPoint point(p.x(), p.y());
        const UINT flags = MouseFlags(mouse->buttons(), mouse->modifiers());
        // Stays 0 for the middle button and for a right release: the view is not told, and the
        // event still counts as handled. A right double click arrives as a second WM_RBUTTONDOWN.
        UINT message = 0;
        if (event->type() == QEvent::MouseMove)
            message = WM_MOUSEMOVE;
        else if (mouse->button() == Qt::LeftButton)
            message = event->type() == QEvent::MouseButtonPress     ? WM_LBUTTONDOWN
                      : event->type() == QEvent::MouseButtonRelease ? WM_LBUTTONUP
                                                                    : WM_LBUTTONDBLCLK;
        else if (mouse->button() == Qt::RightButton && event->type() != QEvent::MouseButtonRelease)
            message = WM_RBUTTONDOWN; // the press opens the context menu, not the release
        if (message != 0)
            m_owner->SendMouseMessage(message, flags, point);
        return true;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint p = wheel->position().toPoint();
        if (m_owner->OnViewWheel(MouseFlags(wheel->buttons(), wheel->modifiers()),
                                 wheel->angleDelta().y(), CPoint(p.x(), p.y()))) {
            wheel->accept();
            return true;
        }
        // A wheel turn the view leaves alone scrolls the area in Qt's usual way.
        return QAbstractScrollArea::viewportEvent(event);
    }
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}

namespace {
// The virtual key of a toolkit key, 0 for one the views never take.
UINT VirtualKeyOf(int key) {
    // For letters and digits Qt's key codes equal the virtual key codes, so they need no table.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<UINT>(key);
    switch (key) {
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    // Plus and equals share a key on many keyboards, so the key acts alike with and without Shift.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return VK_OEM_PLUS;
    case Qt::Key_Minus:
        return VK_OEM_MINUS;
    default:
        return 0;
    }
}
} // namespace

void CViewWidget::keyPressEvent(QKeyEvent* event) {
    if (m_owner) {
        UINT vk = VirtualKeyOf(event->key());
        // The keypad's plus and minus are keys of their own.
        if (event->modifiers() & Qt::KeypadModifier) {
            if (event->key() == Qt::Key_Plus)
                vk = VK_ADD;
            else if (event->key() == Qt::Key_Minus)
                vk = VK_SUBTRACT;
        }
        // A key the view refuses falls through to the base class, where the arrows scroll.
        if (vk != 0 && m_owner->OnViewKey(vk, MouseFlags(Qt::NoButton, event->modifiers()))) {
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CViewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The range depends on the viewport's size, so each resize must work it out again. The cast
    // gives null for plain views and for a missing owner.
    if (auto* scroll = dynamic_cast<CScrollView*>(m_owner))
        scroll->UpdateBars();
}

CView::~CView() {
    if (CViewWidget* area = ViewAreaOf(this)) {
        // Detached before it is deleted, so that events during the deletion do not call into a
        // view already being destroyed.
        area->Detach();
        delete area; // takes the viewport, the CWnd's widget, with it
    }
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::CreateViewWindow(CWnd* parentFrame) {
    auto* window = qobject_cast<QMainWindow*>(WidgetOf(parentFrame));
    auto* area = new CViewWidget(this, window);
    // The main window takes ownership of the area and deletes the central widget it had before.
    if (window)
        window->setCentralWidget(area);
    AttachImpl(std::make_unique<CViewImpl>(area));
    // The viewport and not the area is bound, so client coordinates start inside the scroll bars.
    BindWnd(area->viewport(), this);
    SetParentWnd(parentFrame);
    return TRUE;
}

// The view's own handlers come first, then the document's; without a document an unhandled command
// ends here with FALSE.
BOOL CView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
    if (CCmdTarget::OnCmdMsg(nID, nCode, pCmdUI))
        return TRUE;
    return m_pDocument ? m_pDocument->OnCmdMsg(nID, nCode, pCmdUI) : FALSE;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, long, CObject*) {
    // Repaints the whole view whatever the sender and hint are; a view that wants less must
    // override this.
    Invalidate(TRUE);
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

BOOL CView::OnViewKey(UINT, UINT) {
    return FALSE;
}

BOOL CView::OnViewWheel(UINT, int, CPoint) {
    return FALSE;
}

void CView::PaintOn(CDC* pDC) {
    // Must come before OnDraw, which relies on the map mode and origin set there. The null print
    // info marks drawing for the screen.
    OnPrepareDC(pDC, nullptr);
    OnDraw(pDC);
}

CScrollView::~CScrollView() = default;

void CScrollView::SetScrollSizes(int mapMode, CSize sizeTotal, CSize sizePage, CSize sizeLine) {
    m_nMapMode = mapMode;
    m_totalLog = sizeTotal;
    m_pageLog = sizePage;
    m_lineLog = sizeLine;
    const int dpiX = PaintDpiX();
    const int dpiY = PaintDpiY();
    const auto toDevice = [&](CSize s) {
        return CSize(ToDevice(s.cx, mapMode, dpiX), ToDevice(s.cy, mapMode, dpiY));
    };
    const auto tenth = [](CSize s) { return CSize(s.cx / 10, s.cy / 10); };
    m_totalDev = toDevice(sizeTotal);
    // The old framework's defaults: a tenth of the size per page, a tenth of a page per line.
    m_pageDev = sizePage == CSize() ? tenth(m_totalDev) : toDevice(sizePage);
    m_lineDev = sizeLine == CSize() ? tenth(m_pageDev) : toDevice(sizeLine);
    UpdateBars();
}

CSize CScrollView::GetTotalDeviceSize() const {
    return m_totalDev;
}

void CScrollView::UpdateBars() {
    CViewWidget* area = ViewAreaOf(this);
    if (!area)
        return;
    const QSize client = area->viewport()->size();
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    // Content 816 wide in a client 600 wide scrolls from 0 to 216. Where the content fits, the
    // range is 0 to 0 and the bar hides.
    h->setRange(0, std::max(0, m_totalDev.cx - client.width()));
    v->setRange(0, std::max(0, m_totalDev.cy - client.height()));
    // At least 1, as a tenth of a small size comes to 0 and the bar would not move.
    h->setPageStep(std::max(1, m_pageDev.cx));
    v->setPageStep(std::max(1, m_pageDev.cy));
    h->setSingleStep(std::max(1, m_lineDev.cx));
    v->setSingleStep(std::max(1, m_lineDev.cy));
}

CPoint CScrollView::GetDeviceScrollPosition() const {
    // The bars hold the true position once there is a window; m_scrollPos serves only before that.
    if (const CViewWidget* area = ViewAreaOf(this))
        return CPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    return m_scrollPos;
}

void CScrollView::ScrollToDevicePosition(CPoint position) {
    m_scrollPos = position;
    if (CViewWidget* area = ViewAreaOf(this)) {
        // The bar limits the value to its range, so the position read back can differ from the one
        // asked for.
        area->horizontalScrollBar()->setValue(position.x);
        area->verticalScrollBar()->setValue(position.y);
    }
}

CSize CScrollView::GetClientSize() const {
    const CViewWidget* area = ViewAreaOf(this);
    return area ? CSize(area->viewport()->width(), area->viewport()->height()) : CSize();
}

// Without a window 96 dpi is assumed. The division drops fractions: 96 at 150 percent is 144, at
// 10 percent 9.
int CScrollView::PaintDpiX() const {
    const CViewWidget* area = ViewAreaOf(this);
    return (area ? area->viewport()->logicalDpiX() : 96) * m_nZoomPercent / 100;
}

int CScrollView::PaintDpiY() const {
    const CViewWidget* area = ViewAreaOf(this);
    return (area ? area->viewport()->logicalDpiY() : 96) * m_nZoomPercent / 100;
}

// In MM_LOENGLISH y grows upwards, hence the minus: unscrolled at 96 dpi, client (96, 192) becomes
// (100, -200). The result stays in doubles so that a zoom can find the same point again.
void CScrollView::ClientToLogical(CPoint client, double& x, double& y) const {
    const CPoint scroll = GetDeviceScrollPosition();
    const double dx = client.x + scroll.x;
    const double dy = client.y + scroll.y;
    if (m_nMapMode != MM_LOENGLISH) {
        x = dx;
        y = dy;
        return;
    }
    x = dx * 100.0 / std::max(1, PaintDpiX());
    y = -dy * 100.0 / std::max(1, PaintDpiY());
}

// The reverse of ClientToLogical, rounded to the nearest pixel before the scroll position is taken
// off.
CPoint CScrollView::LogicalToClient(double x, double y) const {
    const CPoint scroll = GetDeviceScrollPosition();
    if (m_nMapMode != MM_LOENGLISH)
        return CPoint(static_cast<int>(std::lround(x)) - scroll.x,
                      static_cast<int>(std::lround(y)) - scroll.y);
    return CPoint(static_cast<int>(std::lround(x * PaintDpiX() / 100.0)) - scroll.x,
                  static_cast<int>(std::lround(-y * PaintDpiY() / 100.0)) - scroll.y);
}

void CScrollView::SetZoomPercent(int percent, CPoint anchor) {
    percent = std::clamp(percent, 10, 1000);
    if (percent == m_nZoomPercent)
        return;
    double x = 0;
    double y = 0;
    // Must run before the zoom changes, as it asks which logical point lies under the anchor at
    // the old dpi.
    ClientToLogical(anchor, x, y);
    m_nZoomPercent = percent;
    SetScrollSizes(m_nMapMode, m_totalLog, m_pageLog, m_lineLog);
    const CPoint now = LogicalToClient(x, y);
    // Read after the new sizes are set, since a shrinking range may already have moved the bars.
    const CPoint scroll = GetDeviceScrollPosition();
    // Scrolls by the distance the point has moved from the anchor. In MM_LOENGLISH at 96 dpi,
    // unscrolled, with the anchor at x 48, going from 100 to 200 percent puts the point at 96, so
    // the view scrolls by 48, as far as the range allows.
    ScrollToDevicePosition(
        CPoint(std::max(0, scroll.x + now.x - anchor.x), std::max(0, scroll.y + now.y - anchor.y)));
    Invalidate(TRUE);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    pDC->SetMapMode(m_nMapMode);
    // Only the screen is shifted by the scroll position; a printed page must not depend on where
    // the view stands.
    if (!pDC->IsPrinting()) {
        const CPoint pos = GetDeviceScrollPosition();
        pDC->SetViewportOrg(-pos.x, -pos.y);
    }
    CView::OnPrepareDC(pDC, pInfo);
}
