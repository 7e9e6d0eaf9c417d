/*
 * Works out whether a command's item is enabled. DoUpdate first lets the target's update handler
 * decide, and without one falls back on whether a command handler exists.
 */
#include "platform/ui/CmdUI.h"

#include "platform/ui/CmdTarget.h"
#include "platform/ui/FrameWnd.h"

void CCmdUI::Enable(BOOL on) {
    m_bEnabled = on ? TRUE : FALSE;
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int check) {
    m_nCheck = check;
}

void CCmdUI::SetText(const char*) {}

BOOL AfxRouteHasCommandHandler(CCmdTarget* target, UINT nID) {
    // A frame answers for its whole command route, not just its own map.
    if (auto* frame = dynamic_cast<CFrameWnd*>(target)) {
        for (CCmdTarget* t : frame->CommandRoute())
            if (t->HasHandler(nID, CN_COMMAND))
                return TRUE;
        return FALSE;
    }
    return target && target->HasHandler(nID, CN_COMMAND) ? TRUE : FALSE;
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    // Cleared first, so that afterwards it tells whether Enable ran during this update.
    m_bEnableChanged = false;
    const BOOL handled = target ? target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this) : FALSE;
    if (!handled && !m_bEnableChanged && disableIfNoHandler)
        Enable(AfxRouteHasCommandHandler(target, m_nID));
    return handled;
}

namespace {
// Records the state without showing it anywhere.
class CProbeCmdUI : public CCmdUI {
public:
    using CCmdUI::CCmdUI;
};
} // namespace

// Runs the real update handler, but on a probe tied to no visible item.
BOOL AfxIsCommandEnabled(CCmdTarget* target, UINT nID) {
    CProbeCmdUI probe(nID);
    probe.DoUpdate(target, TRUE);
    return probe.IsEnabled();
}
