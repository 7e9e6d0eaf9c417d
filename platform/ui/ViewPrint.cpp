#include "platform/ui/View.h"

// The view's side of the framework's print loop. The default overridables do what the old
// framework's did: preparation asks DoPreparePrinting, printing draws the page with OnDraw.

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) { return pInfo && pInfo->m_bDirect ? TRUE : FALSE; }

void CView::OnFilePrint() {}

void CView::OnFilePrintPreview() {}
