#pragma once
// CView and CScrollView: the window that shows the document, draws it on screen, in print
// preview and on the printer through one OnDraw.

#include "platform/gdi/DC.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/Wnd.h"

class CDocument;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
    DECLARE_MESSAGE_MAP()
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    void SetDocument(CDocument* document) { m_pDocument = document; }

    virtual void OnInitialUpdate();
    // Invalidates the whole client area and erases it: a complete repaint follows.
    virtual void OnUpdate(CView* pSender, long lHint, CObject* pHint);
    virtual void OnDraw(CDC* pDC) = 0;
    // Prepares the surface before every draw and every printed page.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

    // Printing overridables, called by the framework's print loop.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The name (without folder or ".pdf") that a print to file proposes; the document's title.
    virtual CString GetPrintFileName() const;
    // After a run whose every page went out and whose job ended (not for a preview, a cancelled
    // or a failed run): the view may write back what the run settles. Base: nothing.
    virtual void OnPrintRunDone(CPrintInfo* pInfo);
    // Shows the print dialog (print) or checks that a printer exists (preview); FALSE when the
    // user cancels.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    // The framework's print and preview commands.
    void OnFilePrint();
    void OnFilePrintPreview();

    // Paints the view on the given surface (the window's paint handler and tests call it).
    void PaintOn(CDC* pDC);

    // A key pressed while the view has the focus, before the scroll bars see it: nChar a
    // virtual key (VK_LEFT..., letters and digits their upper-case ASCII code, "+" VK_OEM_PLUS,
    // "-" VK_OEM_MINUS), nFlags MK_SHIFT and MK_CONTROL. TRUE: the view used it.
    virtual BOOL OnViewKey(UINT nChar, UINT nFlags);
    // The wheel turned over the client area (delta 120 a notch, away from the user positive)
    // at point; TRUE: the view used it, else the scroll bars scroll.
    virtual BOOL OnViewWheel(UINT nFlags, int delta, CPoint point);

    // Creates the view's window in the middle of its frame (the framework calls it while the
    // frame is created). The client area paints through OnPrepareDC and OnDraw at the screen's
    // logical resolution; mouse messages go through the message map.
    BOOL CreateViewWindow(CWnd* parentFrame);
    // The routing of a command sent to the view itself: the view, then its document.
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

private:
    CDocument* m_pDocument = nullptr;
};

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
    DECLARE_MESSAGE_MAP()
public:
    CScrollView() = default;
    ~CScrollView() override;

    // Scrollable size in the given mapping mode's logical units; page and line steps of 0 take
    // the platform's defaults (a tenth of the size per line, the client size per page).
    void SetScrollSizes(int mapMode, CSize sizeTotal, CSize sizePage = CSize(),
                        CSize sizeLine = CSize());
    int GetMapMode() const { return m_nMapMode; }
    // Current scroll position in device pixels.
    CPoint GetDeviceScrollPosition() const;
    void ScrollToDevicePosition(CPoint position);
    // The scrollable size in device pixels of the window.
    CSize GetTotalDeviceSize() const;
    // Fits the scroll bars to the window's client size (the window calls it when resized).
    void UpdateBars();

    // Sets the mapping mode and, on screen, shifts the origin by the scroll position.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

    // The screen's scale of the drawing, in percent of its real size: the view paints at the
    // screen's resolution times this, and the scroll sizes grow with it. Zooming keeps the
    // logical point under `anchor` (a client-area point) where it is.
    void SetZoomPercent(int percent, CPoint anchor);
    int GetZoomPercent() const { return m_nZoomPercent; }
    // The client area's size in device pixels (0 by 0 while no window exists).
    CSize GetClientSize() const;
    // The resolution the view paints at on screen (the screen's, zoomed), dots per inch.
    int PaintDpiX() const;
    int PaintDpiY() const;
    // The logical point (MM_LOENGLISH: hundredths of an inch, y upwards) under a client-area
    // point, unrounded, and the client-area point of a logical one.
    void ClientToLogical(CPoint client, double& x, double& y) const;
    CPoint LogicalToClient(double x, double y) const;

private:
    int m_nMapMode = MM_TEXT;
    int m_nZoomPercent = 100;
    CSize m_totalLog;
    CSize m_pageLog;
    CSize m_lineLog;
    CPoint m_scrollPos; // device pixels, used while no window exists
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
};
