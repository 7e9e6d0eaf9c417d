#pragma once
// CDocument: the document of the document/view frame. The program's document holds no data;
// what matters is UpdateAllViews, through which every redraw is asked for.

#include "platform/text/String.h"
#include "platform/ui/CmdTarget.h"

#include <vector>

class CView;
class CArchive;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
    DECLARE_MESSAGE_MAP()
public:
    CDocument() = default;
    ~CDocument() override;

    virtual BOOL OnNewDocument();
    virtual void Serialize(CArchive&) {}

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& Views() const { return m_views; }
    // Every view but pSender updates (the program's views then repaint completely).
    void UpdateAllViews(CView* pSender, long lHint = 0, CObject* pHint = nullptr);

    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const char* title) { m_strTitle = title; }

private:
    std::vector<CView*> m_views;
    CString m_strTitle;
};

class CArchive {
public:
    explicit CArchive(bool storing) : m_storing(storing) {}
    BOOL IsStoring() const { return m_storing ? TRUE : FALSE; }

private:
    bool m_storing;
};
