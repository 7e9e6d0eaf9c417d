/*
 * Finds the handler for a command or notification in a target's static message maps and runs it.
 * The virtual GetMessageMap starts the search at the most derived class, and pBaseMap leads it on
 * to the root map here.
 */
#include "platform/ui/CmdTarget.h"

const CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", nullptr, &CObject::classCObject};
const CRuntimeClass* CCmdTarget::GetRuntimeClass() const {
    return &classCCmdTarget;
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // Holds just the end marker, so the search always has a table to read.
    static const AFX_MSGMAP_ENTRY entries[] = {
        {0, 0, 0, AfxSig::Command, nullptr, nullptr, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT nMessage, int nCode, UINT nID) const {
    // Derived maps come first, so their entry hides a base class's entry for the same triple.
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr; map = map->pBaseMap)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage != 0; ++e)
            if (e->nMessage == nMessage && e->nCode == nCode && e->nID == nID)
                return e;
    return nullptr;
}

BOOL CCmdTarget::HasHandler(UINT nID, int nCode) const {
    return FindEntry(WM_COMMAND, nCode, nID) != nullptr ? TRUE : FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
    const AFX_MSGMAP_ENTRY* e = FindEntry(WM_COMMAND, nCode, nID);
    if (e == nullptr)
        return FALSE;
    // sig tells which pointer the entry filled in; the other one is null.
    if (e->sig == AfxSig::CommandUI) {
        if (pCmdUI == nullptr)
            return FALSE;
        (this->*(e->pfnCommandUI))(pCmdUI);
    } else {
        (this->*(e->pfnCommand))();
    }
    return TRUE;
}
