// The view's commands: the options dialog, the context menu, and the file commands that never
// apply (the left button's editing: VylcardViewSelect.cpp).
#include "platform/ui/CmdUI.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "render/CommandIds.h"
#include "render/VylcardView.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"

namespace {
CVylcardView::OptionsDlgRunner g_optionsDlgRunner = nullptr;
}

void CVylcardView::SetOptionsDlgRunner(OptionsDlgRunner runner) {
    g_optionsDlgRunner = runner;
}

void CVylcardView::OnOptions() {
    // The title current before the dialog runs; the dialog may make another one current.
    const CString title = ReadCurrentTitle();
    if (g_optionsDlgRunner == nullptr || g_optionsDlgRunner() != IDOK)
        return;
    // After a change of title these are the old title's counts; the redraw reads the new
    // title's counts into the same members, so the sheet shows the new layout.
    m_nColumns = ReadDecimal(title, kKeyColumn, kDefaultColumn);
    m_nRows = ReadDecimal(title, kKeyLine, kDefaultLine);
    if (CDocument* document = GetDocument())
        document->UpdateAllViews(nullptr);
}

// All persistent state lives in the profile, so New, Open, Save and Save As never apply, even
// though the application has handlers for New and Open.

void CVylcardView::OnUpdateFileSave(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}
void CVylcardView::OnUpdateFileSaveAs(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}
void CVylcardView::OnUpdateFileOpen(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}
void CVylcardView::OnUpdateFileNew(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}

void CVylcardView::OnRButtonDown(UINT, CPoint point) {
    CMenu menu;
    if (menu.LoadMenu(IDR_CONTEXTMENU)) {
        if (CMenu* popup = menu.GetSubMenu(0)) {
            ClientToScreen(&point);
            // Owned by the frame: enabling runs through its command route when the menu opens,
            // and a chosen item reaches the view from the frame like a menu command.
            popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y,
                                  GetParentFrame());
        }
    }
    Default();
    menu.DestroyMenu();
}
