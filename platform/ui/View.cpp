/*
 * Connects a view to a toolkit scroll area whose viewport is the view's client area. Paint and
 * mouse events reach CViewWidget::viewportEvent, which draws through PaintOn and turns mouse input
 * into window messages. SetScrollSizes converts a scroll view's logical sizes to pixels,
 * UpdateBars turns those into bar ranges, and OnPrepareDC shifts the drawing by the bars'
 * position. The view deletes its area, but a closing frame can destroy it first, so the code
 * reaches it through ViewAreaOf and accepts null.
 */
#include "platform/ui/View.h"

#include "platform/gdi/QtDC.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ViewWidget.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CView, CWnd)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CScrollView, CView)
END_MESSAGE_MAP()

namespace {
// Qt reports the buttons still held after the event, so a WM_LBUTTONUP comes without MK_LBUTTON.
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
    std::printf("first-paint-realtime-ns %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    // Queued, so that the paint event in progress returns to the event loop before the program
    // ends.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
}

// Modes other than MM_LOENGLISH pass through as pixels. The product is 64 bits wide so that a
// large size cannot overflow, and half the divisor is added away from zero before the truncating
// division: 101 at 96 dpi gives 9696, then 9746 / 100 = 97, and -101 gives -97.
int ToDevice(int logical, int mapMode, int dpi) {
    if (mapMode != MM_LOENGLISH)
        return logical;
    // Hundredths of an inch to pixels, rounded as the old platform's MulDiv rounded.
    const long long num = static_cast<long long>(logical) * dpi;
    return static_cast<int>(num >= 0 ? (num + 50) / 100 : (num - 50) / 100);
}
} // namespace

// Null for a null view, for one without a window, and after the toolkit has destroyed the area,
// because the QPointer clears itself.
CViewWidget* ViewAreaOf(const CView* view) {
    auto* impl = view ? dynamic_cast<CViewImpl*>(view->Impl()) : nullptr;
    return impl ? impl->area.data() : nullptr;
}

CViewWidget::CViewWidget(CView* owner, QWidget* parent) : QAbstractScrollArea(parent), m_owner(owner) {
    setObjectName(QStringLiteral("view"));
    viewport()->setObjectName(QStringLiteral("viewport"));
    // Without tracking, moves would arrive only while a button is held down.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool CViewWidget::viewportEvent(QEvent* event) {
    // After Detach no event may reach the view, so the base class handles them.
    if (!m_owner)
        return QAbstractScrollArea::viewportEvent(event);
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(viewport());
        // The view's window class erases with the window colour before every paint.
        painter.fillRect(viewport()->rect(), Qt::white);
        CQtDC dc(&painter, viewport()->logicalDpiX(), viewport()->logicalDpiY(), false);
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
        UINT message = 0;
        if (event->type() == QEvent::MouseMove)
            message = WM_MOUSEMOVE;
        else if (mouse->button() == Qt::LeftButton)
            message = event->type() == QEvent::MouseButtonPress     ? WM_LBUTTONDOWN
                      : event->type() == QEvent::MouseButtonRelease ? WM_LBUTTONUP
                                                                    : WM_LBUTTONDBLCLK;
        else if (mouse->button() == Qt::RightButton && event->type() != QEvent::MouseButtonRelease)
            message = WM_RBUTTONDOWN; // the press opens the context menu, not the release
        // A middle button or a right release leaves 0 and sends nothing, yet still counts as
        // handled. A right double click is sent as another WM_RBUTTONDOWN.
        if (message != 0)
            m_owner->SendMouseMessage(message, flags, point);
        return true;
    }
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}

void CViewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The cast gives null for a plain view and for a detached owner. A resize during
    // CreateViewWindow, before the area is attached, has no effect in UpdateBars.
    if (auto* scroll = dynamic_cast<CScrollView*>(m_owner))
        scroll->UpdateBars();
}

CView::~CView() {
    if (CViewWidget* area = ViewAreaOf(this)) {
        // Must precede the delete: the derived parts of the view are already gone, so an event
        // arriving while the area dies must not lead to OnDraw, which is pure virtual at this
        // level.
        area->Detach();
        delete area; // takes the viewport, the CWnd's widget, with it
    }
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::CreateViewWindow(CWnd* parentFrame) {
    auto* window = qobject_cast<QMainWindow*>(WidgetOf(parentFrame));
    // If the frame's widget is no QMainWindow, the area has no parent and is not placed in the
    // frame; the result is TRUE all the same.
    auto* area = new CViewWidget(this, window);
    if (window)
        window->setCentralWidget(area);
    auto impl = std::make_unique<CViewImpl>();
    impl->widget = area->viewport();
    BindWnd(area->viewport(), this);
    impl->area = area;
    AttachImpl(std::move(impl));
    SetParentWnd(parentFrame);
    return TRUE;
}

// The view's own message map comes first, so a command it handles does not reach the document.
BOOL CView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
    if (CCmdTarget::OnCmdMsg(nID, nCode, pCmdUI))
        return TRUE;
    return m_pDocument ? m_pDocument->OnCmdMsg(nID, nCode, pCmdUI) : FALSE;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, long, CObject*) { Invalidate(TRUE); }

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

void CView::PaintOn(CDC* pDC) {
    // Mapping mode and origin must be set before OnDraw, which draws in logical units.
    OnPrepareDC(pDC, nullptr);
    OnDraw(pDC);
}

CScrollView::~CScrollView() = default;

// Without a window 96 dpi is assumed. For example, MM_LOENGLISH with a total of 1000 x 500 at 96
// dpi gives 960 x 480 pixels, a default page of 96 x 48 and a default line of 9 x 4.
void CScrollView::SetScrollSizes(int mapMode, CSize sizeTotal, CSize sizePage, CSize sizeLine) {
    m_nMapMode = mapMode;
    m_totalLog = sizeTotal;
    m_pageLog = sizePage;
    m_lineLog = sizeLine;
    const CViewWidget* area = ViewAreaOf(this);
    const int dpiX = area ? area->viewport()->logicalDpiX() : 96;
    const int dpiY = area ? area->viewport()->logicalDpiY() : 96;
    m_totalDev = CSize(ToDevice(sizeTotal.cx, mapMode, dpiX), ToDevice(sizeTotal.cy, mapMode, dpiY));
    // The old framework's defaults: a tenth of the size per page, a tenth of a page per line.
    m_pageDev = sizePage == CSize() ? CSize(m_totalDev.cx / 10, m_totalDev.cy / 10)
                                    : CSize(ToDevice(sizePage.cx, mapMode, dpiX),
                                            ToDevice(sizePage.cy, mapMode, dpiY));
    m_lineDev = sizeLine == CSize() ? CSize(m_pageDev.cx / 10, m_pageDev.cy / 10)
                                    : CSize(ToDevice(sizeLine.cx, mapMode, dpiX),
                                            ToDevice(sizeLine.cy, mapMode, dpiY));
    UpdateBars();
}

CSize CScrollView::GetTotalDeviceSize() const { return m_totalDev; }

void CScrollView::UpdateBars() {
    CViewWidget* area = ViewAreaOf(this);
    if (!area)
        return;
    const QSize client = area->viewport()->size();
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    // The range is the part that does not fit: 960 pixels in a client width of 400 scroll from 0
    // to 560. A total that fits gives 0, which hides the bar. A bar that appears or disappears
    // resizes the viewport, which leads back here through resizeEvent.
    h->setRange(0, std::max(0, m_totalDev.cx - client.width()));
    v->setRange(0, std::max(0, m_totalDev.cy - client.height()));
    h->setPageStep(std::max(1, m_pageDev.cx));
    v->setPageStep(std::max(1, m_pageDev.cy));
    // Small sizes divide down to 0, and a step of 0 would leave the arrows dead: a total of 50
    // gives a page of 5 and a line of 0, raised to 1.
    h->setSingleStep(std::max(1, m_lineDev.cx));
    v->setSingleStep(std::max(1, m_lineDev.cy));
}

CPoint CScrollView::GetDeviceScrollPosition() const {
    if (const CViewWidget* area = ViewAreaOf(this))
        return CPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    return m_scrollPos;
}

// The bars clamp the position to their range while m_scrollPos keeps it as given: asking for 700
// in a range of 0 to 560 scrolls to 560, which GetDeviceScrollPosition then returns.
void CScrollView::ScrollToDevicePosition(CPoint position) {
    m_scrollPos = position;
    if (CViewWidget* area = ViewAreaOf(this)) {
        area->horizontalScrollBar()->setValue(position.x);
        area->verticalScrollBar()->setValue(position.y);
    }
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    pDC->SetMapMode(m_nMapMode);
    if (!pDC->IsPrinting()) {
        const CPoint pos = GetDeviceScrollPosition();
        // The origin moves against the scroll direction: scrolled down by 120, it lies 120 pixels
        // above the client area. A printed page ignores the scroll position.
        pDC->SetViewportOrg(-pos.x, -pos.y);
    }
    CView::OnPrepareDC(pDC, pInfo);
}
