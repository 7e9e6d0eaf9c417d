/*
 * Creates a document with its frame and view from run-time classes, and lets the single-document
 * template reuse its one document. Opening runs in a fixed order: document, frame, title,
 * OnNewDocument, and only then the first update of the views, so they draw a document that is
 * already reset. The template's pointer to the document is what decides between building and
 * reusing.
 */
#include "platform/ui/DocTemplate.h"

#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/WinApp.h"

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* docClass,
                           const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : m_nIDResource(nIDResource), m_pDocClass(docClass), m_pFrameClass(frameClass),
      m_pViewClass(viewClass) {}

CDocTemplate::~CDocTemplate() = default;

BOOL CDocTemplate::GetDocString(CString& out, DocStringIndex index) const {
    out.Empty();
    CString all;
    if (!AfxLoadString(m_nIDResource, all))
        return FALSE;
    int start = 0;
    // Skips one line feed per part: for "A\nB\nC" and index 1, start becomes 2 and the next line
    // feed is at 3, giving "B". Too few parts return FALSE with out empty, while a part that is
    // present but empty returns TRUE.
    for (int i = 0; i < index; ++i) {
        const int lf = all.Find('\n', start);
        if (lf < 0)
            return FALSE;
        start = lf + 1;
    }
    const int end = all.Find('\n', start);
    out = end < 0 ? all.Mid(start) : all.Mid(start, end - start);
    return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (!m_pDocClass)
        return nullptr;
    return m_pDocClass->CreateObjectAs<CDocument>();
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document) {
    if (!m_pFrameClass)
        return nullptr;
    CFrameWnd* frame = m_pFrameClass->CreateObjectAs<CFrameWnd>();
    if (!frame)
        return nullptr;
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    if (!frame->LoadFrame(m_nIDResource, nullptr, &context))
        return nullptr; // the frame has deleted itself with its window
    return frame;
}

void CDocTemplate::SetDefaultTitle(CDocument* document) {
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = "Untitled";
    document->SetTitle(title);
}

CSingleDocTemplate::~CSingleDocTemplate() {
    delete m_pOnlyDoc;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* pathName, BOOL makeVisible) {
    if (pathName != nullptr)
        return nullptr; // the program has no document files
    CDocument* doc = m_pOnlyDoc;
    CFrameWnd* frame = nullptr; // a new document's
    if (!doc) {
        doc = CreateNewDocument();
        if (!doc)
            return nullptr;
        m_pOnlyDoc = doc;
        frame = CreateNewFrame(doc);
        if (!frame) {
            AfxMessageBox(AfxLoadString(AFX_IDP_FAILED_TO_CREATE_DOC));
            // Forgets the document before deleting it, so the destructor does not delete it again
            // and the next call builds a new one.
            RemoveDocument(doc);
            delete doc;
            return nullptr;
        }
    }
    SetDefaultTitle(doc);
    if (!doc->OnNewDocument()) {
        // Only a frame made in this call is destroyed; a reused document keeps its window when
        // OnNewDocument fails.
        if (frame)
            frame->DestroyWindow(); // takes the document with it
        return nullptr;
    }
    if (frame) {
        // Set before the first update, and only when the application has no main window yet.
        if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd)
            app->m_pMainWnd = frame;
        frame->InitialUpdateFrame(doc, makeVisible);
    } else {
        doc->UpdateAllViews(nullptr);
    }
    return doc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* document) {
    if (m_pOnlyDoc == document)
        m_pOnlyDoc = nullptr;
}
