#pragma once
// Platform-private: the toolkit side of a CView, a scroll area whose viewport is the view's
// client area.

#include "platform/ui/WndImpl.h"

#include <QAbstractScrollArea>
#include <QPointer>

class CView;

class CViewWidget : public QAbstractScrollArea {
public:
    CViewWidget(CView* owner, QWidget* parent);
    void Detach() { m_owner = nullptr; }

protected:
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CView* m_owner;
};

struct CViewImpl : CWndImpl {
    explicit CViewImpl(CViewWidget* a) : CWndImpl(a->viewport()), area(a) {}
    QPointer<CViewWidget> area;
};

// The scroll area of a view's window, or null.
CViewWidget* ViewAreaOf(const CView* view);
