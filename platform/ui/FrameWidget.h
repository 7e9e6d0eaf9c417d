/*
 * Qt main window that passes its close request to the frame owning it, until Detach cuts that
 * link.
 */
#pragma once
// Platform-private: the toolkit window of a CFrameWnd.

#include <QCloseEvent>
#include <QMainWindow>

class CFrameWnd;

class CFrameWidget : public QMainWindow {
public:
    explicit CFrameWidget(CFrameWnd* owner) : m_owner(owner) {}
    CFrameWnd* Owner() const { return m_owner; }
    void Detach() { m_owner = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CFrameWnd* m_owner;
};
