#pragma once
// Message maps: static tables of (message or notification, id, member function) that are looked
// up when a command arrives or a control notifies. Entries hold real member function pointers of
// the exact signature, so a handler with the wrong signature does not compile.

#include "platform/WinTypes.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/Object.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
struct CREATESTRUCT;
using LPCREATESTRUCT = CREATESTRUCT*;

enum class AfxSig { Command, CommandUI, MouseFlagsPoint, Create, Destroy };

struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // WM_COMMAND for commands and notifications, else the window message
    int nCode;     // notification code, CN_COMMAND or CN_UPDATE_COMMAND_UI
    UINT nID;      // command or control id; 0 for window messages
    AfxSig sig;
    void (CCmdTarget::*pfnCommand)();
    void (CCmdTarget::*pfnCommandUI)(CCmdUI*);
    void (CWnd::*pfnMouse)(UINT, CPoint);
    int (CWnd::*pfnCreate)(LPCREATESTRUCT);
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* pBaseMap;
    const AFX_MSGMAP_ENTRY* lpEntries; // ends with an entry whose nMessage is 0
};

class CCmdTarget : public CObject {
public:
    static const CRuntimeClass classCCmdTarget;
    const CRuntimeClass* GetRuntimeClass() const override;

    // Runs the handler of (nID, nCode) from this target's map chain; for CN_UPDATE_COMMAND_UI
    // pCmdUI is the item being enabled. Returns TRUE when a handler ran.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI);
    // TRUE when this target's map chain has an entry for (nID, nCode).
    BOOL HasHandler(UINT nID, int nCode) const;
    // The entry for a window message (nID 0), or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage) const {
        return FindEntry(nMessage, 0, 0);
    }

    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_MSGMAP* GetThisMessageMap();

protected:
    const AFX_MSGMAP_ENTRY* FindEntry(UINT nMessage, int nCode, UINT nID) const;
};

#define DECLARE_MESSAGE_MAP()                                                                      \
public:                                                                                            \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

// The entries live in a function so that ThisClass names the class in the entry macros.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return theClass::GetThisMessageMap();                                                      \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, 0, AfxSig::Command, nullptr, nullptr, nullptr, nullptr }                               \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {TheBaseClass::GetThisMessageMap(), &_messageEntries[0]}; \
    return &messageMap;                                                                            \
    }

#define AFX_CMD_PTR(fn) static_cast<void (CCmdTarget::*)()>(fn)
#define AFX_UI_PTR(fn) static_cast<void (CCmdTarget::*)(CCmdUI*)>(fn)

#define ON_COMMAND(id, fn)                                                                         \
    {WM_COMMAND, CN_COMMAND, (id),   AfxSig::Command, AFX_CMD_PTR(&ThisClass::fn),                 \
     nullptr,    nullptr,    nullptr},
#define ON_UPDATE_COMMAND_UI(id, fn)                                                               \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI,       (id),    AfxSig::CommandUI,                           \
     nullptr,    AFX_UI_PTR(&ThisClass::fn), nullptr, nullptr},
#define ON_CONTROL(code, id, fn)                                                                   \
    {WM_COMMAND, (code),  (id),   AfxSig::Command, AFX_CMD_PTR(&ThisClass::fn),                    \
     nullptr,    nullptr, nullptr},
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_SELCANCEL(id, fn) ON_CONTROL(LBN_SELCANCEL, id, fn)

#define AFX_MOUSE_ENTRY(msg, fn)                                                                   \
    {(msg),                                                                                        \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig::MouseFlagsPoint,                                                                      \
     nullptr,                                                                                      \
     nullptr,                                                                                      \
     static_cast<void (CWnd::*)(UINT, CPoint)>(&ThisClass::fn),                                    \
     nullptr},
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_CREATE()                                                                             \
    {                                                                                              \
        WM_CREATE, 0,                                                                              \
        0,         AfxSig::Create,                                                                 \
        nullptr,   nullptr,                                                                        \
        nullptr,   static_cast<int (CWnd::*)(LPCREATESTRUCT)>(&ThisClass::OnCreate)},
#define ON_WM_DESTROY()                                                                            \
    {WM_DESTROY, 0,       0,      AfxSig::Destroy, AFX_CMD_PTR(&ThisClass::OnDestroy),             \
     nullptr,    nullptr, nullptr},
