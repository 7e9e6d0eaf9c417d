/*
 * Carries out window operations on the toolkit widget that a CWnd reaches through its CWndImpl.
 * Most methods fetch the widget with WidgetOf first and return early, or give an empty result,
 * when there is none. The link runs both ways: the glue holds the widget, and BindWnd marks the
 * widget with its CWnd for WndOf to find. Teardown must therefore cut both directions before the
 * widget goes.
 */
#include "platform/ui/Wnd.h"

#include "platform/text/QtText.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WndImpl.h"

#include <QApplication>
#include <QScreen>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

// clang-format off
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()
// clang-format on

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // Both links are cut before the delete, so nothing that runs while the widget is torn down can
    // reach this half-destroyed object through WidgetOf or WndOf.
    if (QWidget* w = WidgetOf(this)) {
        m_impl->widget = nullptr;
        BindWnd(w, nullptr);
        delete w;
    }
}

// Takes ownership of the glue but does not bind the widget; WndOf finds this CWnd only after a
// separate BindWnd.
void CWnd::AttachImpl(std::unique_ptr<CWndImpl> impl) {
    m_impl = std::move(impl);
}

BOOL CWnd::IsWindow() const {
    return WidgetOf(this) != nullptr ? TRUE : FALSE;
}

void CWnd::SetWindowText(const char* text) {
    if (WidgetOf(this))
        m_impl->SetText(ToQString(CString(text)));
}

CString CWnd::GetWindowText() const {
    if (WidgetOf(this))
        return FromQString(m_impl->Text()).value_or(CString());
    return {};
}

BOOL CWnd::EnableWindow(BOOL enable) {
    QWidget* w = WidgetOf(this);
    if (!w)
        return FALSE;
    const bool wasDisabled = !w->isEnabled();
    w->setEnabled(enable != FALSE);
    return wasDisabled ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int command) {
    QWidget* w = WidgetOf(this);
    if (!w)
        return FALSE;
    const bool wasVisible = w->isVisible();
    w->setVisible(command != SW_HIDE);
    return wasVisible ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const {
    QWidget* w = WidgetOf(this);
    return (w && w->isVisible()) ? TRUE : FALSE;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    QWidget* w = WidgetOf(this);
    if (!w)
        return;
    if (w->isWindow()) {
        // The old platform's window rectangle includes the frame; Qt's geometry is the client.
        const QRect frame = w->frameGeometry();
        const QRect client = w->geometry();
        // For a frame of 816 x 639 round a client of 800 x 600 the extras are 16 and 39, so a
        // request for 400 x 300 resizes the client to 384 x 261.
        const int extraW = frame.width() - client.width();
        const int extraH = frame.height() - client.height();
        w->move(x, y);
        w->resize(width - extraW, height - extraH);
    } else {
        w->setGeometry(x, y, width, height);
    }
    if (repaint)
        w->update();
}

void CWnd::GetWindowRect(LPRECT rect) const {
    if (!rect)
        return;
    *rect = RECT{};
    QWidget* w = WidgetOf(this);
    if (!w)
        return;
    // Right and bottom are exclusive: left 100 and width 200 give 300, where QRect::right() would
    // give 299.
    QRect r = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

CWnd* CWnd::SetFocus() {
    CWnd* old = GetFocus();
    if (QWidget* w = WidgetOf(this))
        w->setFocus(Qt::OtherFocusReason);
    return old;
}

void CWnd::ClientToScreen(CPoint* point) const {
    if (!point)
        return;
    if (QWidget* w = WidgetOf(this)) {
        const QPoint p = w->mapToGlobal(QPoint(point->x, point->y));
        *point = CPoint(p.x(), p.y());
    }
}

void CWnd::Invalidate(BOOL) {
    if (QWidget* w = WidgetOf(this))
        w->update();
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    // A depth, not a flag: a nested UpdateData must not let notifications through again before the
    // outermost exchange ends.
    ++m_exchangeDepth;
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    --m_exchangeDepth;
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    QWidget* w = WidgetOf(this);
    if (!w)
        return FALSE;
    // From here WidgetOf gives null, so a second DestroyWindow returns FALSE.
    m_impl->widget = nullptr;
    // The widgets outlive this call until the event loop deletes them; they must no longer lead
    // to the CWnd objects, which a self-owning window deletes in PostNcDestroy.
    BindWnd(w, nullptr);
    for (QWidget* child : w->findChildren<QWidget*>())
        BindWnd(child, nullptr);
    w->hide();
    w->deleteLater();
    // Must stay the last use of this object, since PostNcDestroy may delete it.
    OnWindowGone();
    return TRUE;
}

void CWnd::OnWindowGone() {
    PostNcDestroy();
}

BOOL CWnd::OnCommand(UINT nID, int nCode) {
    // Notifications that the window's own data exchange causes are not delivered.
    if (nCode != CN_COMMAND && IsExchangingData())
        return TRUE;
    return OnCmdMsg(nID, nCode, nullptr);
}

BOOL CWnd::SendMouseMessage(UINT message, UINT flags, CPoint point) {
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message);
    // The signature is checked before pfnMouse is called; an entry of another kind counts as
    // unhandled.
    if (!e || e->sig != AfxSig::MouseFlagsPoint)
        return FALSE;
    (this->*(e->pfnMouse))(flags, point);
    return TRUE;
}

int GetSystemMetrics(int index) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return index == SM_CXSCREEN ? 640 : 480;
    const QSize size = screen->size();
    return index == SM_CXSCREEN ? size.width() : index == SM_CYSCREEN ? size.height() : 0;
}

CWnd* CWnd::GetDlgItem(int id) const {
    QWidget* w = WidgetOf(this);
    if (!w)
        return nullptr;
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (HasControlId(child, id))
            return WndOf(child);
    return nullptr;
}

CWnd* CWnd::GetFocus() {
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget())
        if (CWnd* wnd = WndOf(w))
            return wnd;
    return nullptr;
}
