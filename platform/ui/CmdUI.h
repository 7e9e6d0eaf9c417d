#pragma once
// CCmdUI: one user-interface item (menu item, toolbar button, accelerator key) whose state the
// command's enabling handler sets. The framework runs enabling when a menu opens, at idle time
// for the toolbar and the menu bar's own commands, and before an accelerator key's command.
//
// What callers rely on: an enabling handler found on the command route decides; when none is
// found, the item is enabled exactly when some target on the route handles the command, so a
// command that nobody handles can never be chosen.

#include "platform/WinTypes.h"

class CCmdTarget;

class CCmdUI {
public:
    CCmdUI() = default;
    explicit CCmdUI(UINT id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetText(const char* text);

    // Runs the enabling of m_nID through target's command route (a frame routes to its active
    // view, the document, itself and the application). Returns TRUE when an enabling handler ran.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    BOOL IsEnabled() const { return m_bEnabled; }
    int GetCheck() const { return m_nCheck; }

    UINT m_nID = 0;
    UINT m_nIndex = 0;

private:
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    bool m_bEnableChanged = false;
};

// TRUE when a target on target's command route has a command handler for nID.
BOOL AfxRouteHasCommandHandler(CCmdTarget* target, UINT nID);
// The state an item of the command would get now (used for accelerator keys).
BOOL AfxIsCommandEnabled(CCmdTarget* target, UINT nID);
