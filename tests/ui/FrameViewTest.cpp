// The view's window: painting at the screen's logical resolution through OnPrepareDC and OnDraw,
// the scroll size in hundredths of an inch, the scroll origin, complete repaints after
// UpdateAllViews, and mouse messages through the message map.

#include "tests/ui/FrameTestSupport.h"

#include "platform/gdi/QtDC.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewWidget.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <iterator>

namespace {
// The DC's state at one OnDraw call, copied as values so a test can look at it after the paint is
// over.
struct PaintRecord {
    int mapMode;
    CPoint viewportOrg;
    int dpi;
};

// Keeps the rectangles that paint events ask for.
class CPaintRectWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        // Only a Paint event may be cast to QPaintEvent, so the type is checked first.
        if (e->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent*>(e)->rect());
        // False lets the event go on to the viewport; true would swallow it and OnDraw would not
        // run.
        return false;
    }
    std::vector<QRect> rects;
};
// Globals, because the framework creates the view from its runtime class and the test has no
// chance to hand it a recorder. SetUp empties both lists.
std::vector<PaintRecord> g_paints;
std::vector<std::pair<UINT, CPoint>> g_mouse;

class CSheetDoc : public CDocument {
    DECLARE_DYNCREATE(CSheetDoc)
};
IMPLEMENT_DYNCREATE(CSheetDoc, CDocument)

class CSheetView : public CScrollView {
    DECLARE_DYNCREATE(CSheetView)
    DECLARE_MESSAGE_MAP()
public:
    // MM_LOENGLISH counts hundredths of an inch, so the sheet is 7.60 by 11.95 inches; at 96 dpi
    // that is 730 by 1147 pixels.
    void OnInitialUpdate() override { SetScrollSizes(MM_LOENGLISH, CSize(760, 1195)); }
    void OnDraw(CDC* pDC) override {
        g_paints.push_back({pDC->GetMapMode(), pDC->GetViewportOrg(), pDC->DpiX()});
        EXPECT_NE(dynamic_cast<CQtDC*>(pDC), nullptr);
    }
    // The three button handlers only record and don't call the base class. Each has its entry in
    // the message map below; the button's release has none.
    void OnLButtonDown(UINT, CPoint p) override { g_mouse.push_back({WM_LBUTTONDOWN, p}); }
    void OnLButtonDblClk(UINT, CPoint p) override { g_mouse.push_back({WM_LBUTTONDBLCLK, p}); }
    void OnRButtonDown(UINT flags, CPoint p) override {
        g_mouse.push_back({WM_RBUTTONDOWN, p});
        EXPECT_TRUE(flags & MK_RBUTTON);
    }
};
IMPLEMENT_DYNCREATE(CSheetView, CScrollView)
// clang-format off
BEGIN_MESSAGE_MAP(CSheetView, CScrollView)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()
// clang-format on

class CSheetFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CSheetFrame)
};
IMPLEMENT_DYNCREATE(CSheetFrame, CFrameWnd)

const StringResource kStrings[] = {{9400, "Sheet\nDoc"}};

class FrameViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The strings go in before the template that refers to them by the same number, 9400.
        AfxRegisterStrings(kStrings, std::size(kStrings));
        app.SetProfilePath((dir.path() + "/V.INI").toStdString());
        app.AddDocTemplate(new CSingleDocTemplate(
            9400, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CSheetFrame), RUNTIME_CLASS(CSheetView)));
        // Creates the document, frame and view, so the pointers below can be fetched only after
        // it.
        app.OnFileNew();
        auto* frame = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        view = dynamic_cast<CSheetView*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        area = ViewAreaOf(view);
        ASSERT_NE(area, nullptr);
        // Well below the sheet's height at usual resolutions, which leaves room to scroll down by
        // 200 pixels.
        WidgetOf(frame)->resize(500, 400);
        // Lets the resize and the first paints happen now; the lists are cleared afterwards so
        // each test sees only what it causes itself.
        ProcessEvents();
        g_paints.clear();
        g_mouse.clear();
    }
    void TearDown() override {
        // TearDown also runs when an ASSERT in SetUp failed, so there may be no main window.
        if (app.m_pMainWnd)
            app.m_pMainWnd->DestroyWindow();
        ProcessEvents();
    }
    CMessageBoxWatch messages; // a failure must not wait for a click
    // Members are destroyed from the last to the first, so the directory and the message watch
    // outlive app.
    QTemporaryDir dir;
    CWinApp app;
    CSheetView* view = nullptr;
    CViewWidget* area = nullptr;
};
} // namespace

TEST_F(FrameViewTest, ScrollSizeFollowsTheScreenResolution) {
    // The resolution is read from the viewport rather than assumed, so the test holds on any
    // screen.
    const int dpi = area->viewport()->logicalDpiX();
    const CSize total = view->GetTotalDeviceSize();
    // Adding 50 before dividing by 100 rounds to the nearest pixel: at 96 dpi, 73010 / 100 gives
    // 730.
    EXPECT_EQ(total.cx, (760 * dpi + 50) / 100);
    EXPECT_EQ(total.cy, (1195 * area->viewport()->logicalDpiY() + 50) / 100);
    const QSize client = area->viewport()->size();
    // The last scroll position shows the sheet's far edge at the window's edge; a sheet smaller
    // than the window gives 0, not a negative range.
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), std::max(0, total.cx - client.width()));
    EXPECT_EQ(area->verticalScrollBar()->maximum(), std::max(0, total.cy - client.height()));
    // The old framework's steps: a tenth of the size per page, a tenth of a page per line.
    EXPECT_EQ(area->verticalScrollBar()->pageStep(), total.cy / 10);
    EXPECT_EQ(area->verticalScrollBar()->singleStep(), total.cy / 100);
}

TEST_F(FrameViewTest, PaintsInLogicalUnitsWithTheScrollOriginAndRepaintsCompletely) {
    view->ScrollToDevicePosition(CPoint(0, 200));
    EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(0, 200));
    ProcessEvents();
    ASSERT_FALSE(g_paints.empty());
    EXPECT_EQ(g_paints.back().mapMode, MM_LOENGLISH);
    // Scrolling down by 200 moves the origin up by 200, so the sheet's top lies above the window.
    EXPECT_EQ(g_paints.back().viewportOrg, CPoint(0, -200));
    EXPECT_EQ(g_paints.back().dpi, area->viewport()->logicalDpiX());

    // Drops the paints caused by scrolling, so the counts below belong to UpdateAllViews alone.
    g_paints.clear();
    CPaintRectWatch watch;
    area->viewport()->installEventFilter(&watch);
    view->GetDocument()->UpdateAllViews(nullptr);
    ProcessEvents();
    // The watch is a local object, so it is taken off before the test ends.
    area->viewport()->removeEventFilter(&watch);
    ASSERT_EQ(g_paints.size(), 1u);
    ASSERT_EQ(watch.rects.size(), 1u);
    EXPECT_EQ(watch.rects[0], area->viewport()->rect()); // the whole client area
}

TEST_F(FrameViewTest, MouseButtonsArriveAsWindowMessagesInClientCoordinates) {
    QWidget* viewport = area->viewport();
    auto send = [&](QEvent::Type type, Qt::MouseButton button, QPoint p) {
        // The event's buttons argument is the state after the event, so a release passes none
        // while a press includes its own button.
        QMouseEvent e(type, QPointF(p), viewport->mapToGlobal(QPointF(p)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                      Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    send(QEvent::MouseButtonPress, Qt::RightButton, QPoint(30, 40));
    send(QEvent::MouseButtonRelease, Qt::RightButton, QPoint(30, 40)); // the release opens nothing
    send(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 6));
    send(QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(5, 6));
    send(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 6)); // no handler in the map
    // Five events go in and three messages come out, in order; both releases leave no record.
    const std::vector<std::pair<UINT, CPoint>> expected = {
        {WM_RBUTTONDOWN, CPoint(30, 40)},
        {WM_LBUTTONDOWN, CPoint(5, 6)},
        {WM_LBUTTONDBLCLK, CPoint(5, 6)},
    };
    EXPECT_EQ(g_mouse, expected);
}

TEST_F(FrameViewTest, MeasuringSurfaceHasTheScreenResolution) {
    // Taken outside any paint event, so text can be measured at screen resolution at any time.
    CDC* dc = view->GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->DpiX(), area->viewport()->logicalDpiX());
    EXPECT_EQ(view->ReleaseDC(dc), 1);
    CView* noWindow = nullptr;
    // Built directly, not by the framework, so this view has no window and therefore no DC to
    // give.
    CSheetView detached;
    noWindow = &detached;
    EXPECT_EQ(noWindow->GetDC(), nullptr);
}
