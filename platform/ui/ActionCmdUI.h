#pragma once
// Platform-private: a CCmdUI whose item is a toolkit action (menu item, menu-bar command,
// toolbar button).

#include "platform/ui/CmdUI.h"
#include "platform/ui/Menu.h"

#include <QAction>
#include <QPointer>

class CActionCmdUI : public CCmdUI {
public:
    CActionCmdUI(QAction* action, UINT id) : CCmdUI(id), m_action(action) {}

    void Enable(BOOL on = TRUE) override {
        CCmdUI::Enable(on);
        if (m_action)
            m_action->setEnabled(on != FALSE);
    }
    // Menu text in code page 932, in the resources' mnemonic form.
    void SetText(const char* text) override {
        CCmdUI::SetText(text);
        if (m_action)
            m_action->setText(QString::fromUtf8(MenuTextForDisplay(CString(text))));
    }
    void SetCheck(int check = 1) override {
        CCmdUI::SetCheck(check);
        if (m_action) {
            m_action->setCheckable(true);
            m_action->setChecked(check != 0);
        }
    }

private:
    QPointer<QAction> m_action;
};

// The command id an action of ours carries; 0 for others.
inline UINT CommandIdOf(const QAction* action) {
    return action ? action->data().toUInt() : 0;
}
