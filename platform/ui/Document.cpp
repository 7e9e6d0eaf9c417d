/*
 * Keeps the list of views and each view's pointer back to its document in step, and passes updates
 * on to the views. The document does not own its views: its destructor only detaches them.
 */
#include "platform/ui/Document.h"

#include "platform/ui/View.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

// clang-format off
BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()
// clang-format on

CDocument::~CDocument() {
    for (CView* view : m_views)
        view->SetDocument(nullptr);
}

BOOL CDocument::OnNewDocument() {
    return TRUE;
}

void CDocument::AddView(CView* view) {
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end()) {
        m_views.push_back(view);
        view->SetDocument(this);
    }
}

void CDocument::RemoveView(CView* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    // A view that already belongs to another document keeps that pointer.
    if (view && view->GetDocument() == this)
        view->SetDocument(nullptr);
}

void CDocument::UpdateAllViews(CView* pSender, long lHint, CObject* pHint) {
    for (CView* view : m_views)
        if (view != pSender)
            view->OnUpdate(pSender, lHint, pHint);
}
