#pragma once
// The document template: makes the document, its frame and its view from their run-time
// classes. A single-document template keeps at most one document.

#include "platform/text/String.h"
#include "platform/ui/CmdTarget.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt };

    CDocTemplate(UINT nIDResource, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    ~CDocTemplate() override;

    // The part of the document string (string nIDResource, parts separated by line feeds).
    BOOL GetDocString(CString& out, DocStringIndex index) const;

    CDocument* CreateNewDocument();
    // Null when the frame cannot be created (its OnCreate failed).
    CFrameWnd* CreateNewFrame(CDocument* document);
    void SetDefaultTitle(CDocument* document);
    virtual void RemoveDocument(CDocument* document) = 0;
    // pathName null: a new document. Null when it cannot be made; the user has been told why.
    virtual CDocument* OpenDocumentFile(const char* pathName, BOOL makeVisible = TRUE) = 0;

protected:
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
};

class CSingleDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(const char* pathName, BOOL makeVisible = TRUE) override;
    void RemoveDocument(CDocument* document) override;
    CDocument* GetOnlyDocument() const { return m_pOnlyDoc; }

private:
    CDocument* m_pOnlyDoc = nullptr;
};
