// The sheet chooses an item in the open item dialog: what the user typed for the item shown so
// far is stored first, as when another item is double-clicked in the list.
#include "dialogs/ItemDlg.h"

#include "settings/KeySchema.h"

void CItemDlg::ChooseInOpen(int itemIndex) {
    CItemDlg* dialog = Open();
    if (dialog == nullptr || !dialog->IsWindow() || itemIndex < 0 || itemIndex >= kItemCount)
        return;
    const int entry = dialog->m_listItems.FindStringExact(-1, ItemName(itemIndex));
    if (entry < 0)
        return;
    dialog->m_listItems.SetCurSel(entry);
    dialog->OnDblclkItemList();
}
