// The sheet chooses an item in the open item dialog (-1: the item it shows, read again after an
// undo): what the user typed for the item shown so far is stored first, as when another item is
// double-clicked in the list. Read again with nothing typed unstored, the item is only read: a
// write then (the item's missing keys) would be a change of its own after the undo, and would
// take away the redo.
#include "dialogs/ItemDlg.h"

#include "settings/KeySchema.h"

void CItemDlg::ChooseInOpen(int itemIndex) {
    CItemDlg* dialog = Open();
    if (dialog == nullptr || !dialog->IsWindow() || itemIndex < -1 || itemIndex >= kItemCount)
        return;
    const CString name = itemIndex < 0 ? dialog->m_strItem : ItemName(itemIndex);
    const int entry = dialog->m_listItems.FindStringExact(-1, name);
    if (entry < 0)
        return;
    dialog->m_listItems.SetCurSel(entry);
    if (itemIndex < 0 && !dialog->HasUnstoredTyping())
        dialog->LoadItem();
    else
        dialog->OnDblclkItemList();
    if (itemIndex < 0)
        dialog->ShowDataFile(); // an undo may have bound or unbound the data file
}

bool CItemDlg::HasUnstoredTyping() {
    UpdateData(TRUE);
    if (m_strContent != m_fieldContent.Shown() || m_strXPos != m_fieldXPos.Shown() ||
        m_strYPos != m_fieldYPos.Shown())
        return true;
    return IsSerialItem() &&
           (m_strInitial != m_fieldInitial.Shown() || m_strMax != m_fieldMax.Shown());
}
