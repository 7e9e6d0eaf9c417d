#pragma once
// CWnd: a window of the program, wrapping a toolkit widget that lives behind a private
// implementation. A CWnd exists before its window (Create makes the widget) and may outlive it.
// Window-level services answer sensibly without a window (no widget: nothing happens, empty
// results), so program code can be driven by tests without a display.

#include "platform/WinTypes.h"
#include "platform/gdi/DC.h"
#include "platform/text/String.h"
#include "platform/ui/CmdTarget.h"

#include <memory>

class CFrameWnd;
class CDataExchange;
struct CWndImpl; // platform-private: the widget and its glue

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
    DECLARE_MESSAGE_MAP()
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    BOOL IsWindow() const;
    CWnd* GetParent() const { return m_pParentWnd; }
    void SetParentWnd(CWnd* parent) { m_pParentWnd = parent; }
    CFrameWnd* GetParentFrame() const;
    UINT GetDlgCtrlID() const { return m_nID; }
    void SetDlgCtrlID(UINT id) { m_nID = id; }

    void SetWindowText(const char* text);
    CString GetWindowText() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void GetWindowRect(LPRECT rect) const; // screen pixels
    CWnd* SetFocus();
    static CWnd* GetFocus();
    void ClientToScreen(CPoint* point) const;
    void Invalidate(BOOL erase = TRUE);

    // A measuring and drawing surface on the window's client area (screen resolution); null
    // while no window exists. Virtual so that tests can hand out a surface of their own.
    virtual CDC* GetDC();
    virtual int ReleaseDC(CDC* dc);

    // The child control with this id, or null.
    CWnd* GetDlgItem(int id) const;

    // Message box with the application's title as caption when none is given.
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);

    // Data exchange: TRUE takes the control values into the members, FALSE shows the members in
    // the controls. While it runs, the window's own control notifications are not delivered.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    bool IsExchangingData() const { return m_exchangeDepth > 0; }

    virtual BOOL DestroyWindow();

    // Default processing of the message being handled.
    void Default() {}

    // Routes a control notification or command from a child or from the toolkit.
    virtual BOOL OnCommand(UINT nID, int nCode);
    // Delivers a window message through the message map; FALSE when no entry handles it.
    BOOL SendMouseMessage(UINT message, UINT flags, CPoint point);

    // Window messages and their default processing.
    virtual void OnLButtonDown(UINT, CPoint) {}
    virtual void OnLButtonUp(UINT, CPoint) {}
    virtual void OnLButtonDblClk(UINT, CPoint) {}
    virtual void OnMouseMove(UINT, CPoint) {}
    virtual void OnRButtonDown(UINT, CPoint) {}
    virtual int OnCreate(LPCREATESTRUCT) { return 0; }
    virtual void OnDestroy() {}

    // Platform-private access to the widget glue.
    CWndImpl* Impl() const { return m_impl.get(); }
    void AttachImpl(std::unique_ptr<CWndImpl> impl);

protected:
    virtual void DoDataExchange(CDataExchange*) {}
    // Runs once the window is gone; a self-owning window deletes itself here.
    virtual void PostNcDestroy() {}
    // Called by the platform when the widget has been destroyed.
    void OnWindowGone();

private:
    friend struct CWndImpl;
    std::unique_ptr<CWndImpl> m_impl;
    CWnd* m_pParentWnd = nullptr;
    UINT m_nID = 0;
    int m_exchangeDepth = 0;
    std::unique_ptr<CDC> m_clientDC;
};

// The screen's metrics (SM_CXSCREEN, SM_CYSCREEN) in pixels.
int GetSystemMetrics(int index);

// The platform's default beep (observable by tests, see ui/TestSeam.h).
BOOL MessageBeep(UINT type);
