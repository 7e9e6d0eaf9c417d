#include "platform/ui/CmdUI.h"
#include "render/VylcardView.h"

// All persistent state lives in the profile, so New, Open, Save and Save As never apply, even
// though the application has handlers for New and Open.

void CVylcardView::OnUpdateFileSave(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CVylcardView::OnUpdateFileSaveAs(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CVylcardView::OnUpdateFileOpen(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CVylcardView::OnUpdateFileNew(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
