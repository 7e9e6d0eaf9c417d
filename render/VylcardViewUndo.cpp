// Undo and redo of the design changes made in this run: the application's profile journal holds
// them, key by key; the view applies a step and redraws.
#include "platform/text/CodePage.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Document.h"
#include "platform/ui/WinApp.h"
#include "render/VylcardView.h"
#include "settings/UndoLabel.h"

namespace {
std::string LabelOf(const CProfileJournal::Step* step) {
    if (!step)
        return {};
    return step->label.empty() ? UndoLabelOf(*step) : step->label;
}

// "アンドゥ: タイトル1 の位置" with its access key and key text; the bare command when there is
// nothing to undo. A "&" of the label is no access key.
CString CommandText(const char* verb, const std::string& label, const char* keys) {
    std::string text = Sjis(verb).bytes();
    if (!label.empty()) {
        text += Sjis(": ").bytes();
        for (char c : label) {
            text += c;
            if (c == '&')
                text += '&';
        }
    }
    return CString(text + keys);
}

void Tell(CProfileJournal::Outcome outcome, const std::string& label, bool undo) {
    if (outcome != CProfileJournal::Outcome::Changed)
        return; // a failed write was told by the store's failure report
    const CString what(label.empty() ? Sjis("この変更").bytes() : label);
    AfxMessageBox(what + Sjis(undo ? " は、そのあとほかで動いている VYL Raziza で変更されています。"
                                     "その変更を残すため、アンドゥしませんでした。"
                                   : " は、そのあとほかで動いている VYL Raziza で変更されています。"
                                     "その変更を残すため、リドゥしませんでした。"),
                  MB_OK);
}
} // namespace

void CVylcardView::ShowUndone() {
    // The open item dialog shows what the file holds now.
    if (m_bItemDlgOpen)
        ChooseInItemDlg(-1);
    if (CDocument* document = GetDocument())
        document->UpdateAllViews(nullptr);
}

void CVylcardView::OnEditUndo() {
    CProfileJournal& journal = AfxGetApp()->Journal();
    const std::string label = LabelOf(journal.UndoStep());
    const CProfileJournal::Outcome outcome = journal.Undo();
    Tell(outcome, label, true);
    if (outcome == CProfileJournal::Outcome::Done)
        ShowUndone();
}

void CVylcardView::OnEditRedo() {
    CProfileJournal& journal = AfxGetApp()->Journal();
    const std::string label = LabelOf(journal.RedoStep());
    const CProfileJournal::Outcome outcome = journal.Redo();
    Tell(outcome, label, false);
    if (outcome == CProfileJournal::Outcome::Done)
        ShowUndone();
}

void CVylcardView::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    const CProfileJournal::Step* step = AfxGetApp()->Journal().UndoStep();
    pCmdUI->Enable(step != nullptr);
    pCmdUI->SetText(CommandText("アンドゥ", LabelOf(step), "(\036U\037\xb1)\tCtrl+Z"));
}

void CVylcardView::OnUpdateEditRedo(CCmdUI* pCmdUI) {
    const CProfileJournal::Step* step = AfxGetApp()->Journal().RedoStep();
    pCmdUI->Enable(step != nullptr);
    pCmdUI->SetText(CommandText("リドゥ", LabelOf(step), "(\036R\037\xd8)\tCtrl+Y"));
}
