// The item input command and the enabling of the commands that the open item dialog grays.
#include "platform/ui/CmdUI.h"
#include "platform/ui/Document.h"
#include "render/VylcardView.h"

namespace {
CVylcardView::ItemDlgMaker g_itemDlgMaker = nullptr;
}

void CVylcardView::SetItemDlgMaker(ItemDlgMaker maker) {
    g_itemDlgMaker = maker;
}

// The view keeps no pointer to the dialog: the dialog clears m_bItemDlgOpen itself on OK or
// Cancel, so at most one exists at a time.
void CVylcardView::OnItemInput() {
    if (m_bItemDlgOpen)
        return;
    m_bItemDlgOpen = TRUE;
    // Without a window nobody would ever clear the flag again, and the sheet would stay a single
    // label with item input, print and print preview grayed for the rest of the run.
    if (g_itemDlgMaker == nullptr || !g_itemDlgMaker(this))
        m_bItemDlgOpen = FALSE;
    if (CDocument* document = GetDocument())
        document->UpdateAllViews(nullptr);
}

void CVylcardView::OnUpdateItemInput(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_bItemDlgOpen != 1);
}
void CVylcardView::OnUpdateFilePrint(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_bItemDlgOpen == 0);
}
void CVylcardView::OnUpdateFilePrintPreview(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_bItemDlgOpen == 0);
}
