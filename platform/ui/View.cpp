#include "platform/ui/View.h"

#include "platform/ui/Document.h"

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CView, CWnd)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CScrollView, CView)
END_MESSAGE_MAP()

CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, long, CObject*) { Invalidate(TRUE); }

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

void CView::PaintOn(CDC* pDC) {
    OnPrepareDC(pDC, nullptr);
    OnDraw(pDC);
}

CScrollView::~CScrollView() = default;

void CScrollView::SetScrollSizes(int mapMode, CSize sizeTotal, CSize sizePage, CSize sizeLine) {
    m_nMapMode = mapMode;
    m_totalLog = sizeTotal;
    m_pageLog = sizePage;
    m_lineLog = sizeLine;
}

CPoint CScrollView::GetDeviceScrollPosition() const { return m_scrollPos; }

void CScrollView::ScrollToDevicePosition(CPoint position) { m_scrollPos = position; }

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    pDC->SetMapMode(m_nMapMode);
    if (!pDC->IsPrinting()) {
        const CPoint pos = GetDeviceScrollPosition();
        pDC->SetViewportOrg(-pos.x, -pos.y);
    }
    CView::OnPrepareDC(pDC, pInfo);
}
