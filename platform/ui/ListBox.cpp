/*
 * Implements the list box calls on a Qt list widget. An entry holds its text twice: as a QString
 * for display, and as the program's own bytes under kListBytesRole, which sorting, searching and
 * the text queries read. The methods look the widget up on each call; without one they return
 * LB_ERR or an empty result, or do nothing. Those that change entries or the selection hold a
 * ProgramChange meanwhile.
 */
#include "platform/ui/Controls.h"

#include "platform/text/QtText.h"
#include "platform/ui/ControlImpl.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {
// Null when the window has no widget or one of another kind, so callers test the result before
// use.
NotifyingListWidget* ListOf(const CWnd* wnd) {
    return dynamic_cast<NotifyingListWidget*>(WidgetOf(wnd));
}

// The entry at index, or null (no list, or no such entry).
const QListWidgetItem* EntryAt(const CWnd* wnd, int index) {
    NotifyingListWidget* list = ListOf(wnd);
    return list && index >= 0 && index < list->count() ? list->item(index) : nullptr;
}

CString EntryBytes(const QListWidgetItem* item) {
    const QByteArray bytes = item->data(kListBytesRole).toByteArray();
    return CString(bytes.constData(), static_cast<int>(bytes.size()));
}

// Program changes of the selection send no notification, as on the old platform.
struct ProgramChange {
    // The earlier value is saved and put back, not simply reset to false, so a guard that ends
    // inside another's scope does not switch notifications on too early.
    explicit ProgramChange(NotifyingListWidget* list) : m_list(list), m_was(list->m_programChange) {
        m_list->m_programChange = true;
    }
    ~ProgramChange() { m_list->m_programChange = m_was; }
    NotifyingListWidget* m_list;
    bool m_was;
};
} // namespace

int CListBox::AddString(const char* text) {
    NotifyingListWidget* list = ListOf(this);
    if (!list)
        return LB_ERR;
    const CString bytes(text);
    int index = list->count();
    if (list->property("zadavivi.sorted").toBool()) {
        // After the entries that sort equal or before it.
        index = 0;
        // The scan relies on the entries being in order already. Adding B to A, C stops at C and
        // inserts at 1; adding C to A, C, C runs to the end and inserts at 3.
        while (index < list->count() && CompareListText(EntryBytes(list->item(index)), bytes) <= 0)
            ++index;
    }
    auto* item = new QListWidgetItem(ToQString(bytes));
    item->setData(kListBytesRole, QByteArray(bytes.c_str(), bytes.GetLength()));
    ProgramChange guard(list);
    // The list owns the item from here on.
    list->insertItem(index, item);
    return index;
}

int CListBox::DeleteString(UINT index) {
    NotifyingListWidget* list = ListOf(this);
    // A negative index arrives as a huge UINT and fails this test too.
    if (!list || index >= static_cast<UINT>(list->count()))
        return LB_ERR;
    ProgramChange guard(list);
    const int row = static_cast<int>(index);
    // Read before the entry is taken out, because the rows behind it then move up by one.
    const int selected = GetCurSel();
    // takeItem gives up ownership, so the entry has to be deleted here.
    delete list->takeItem(row);
    // The selection stays on its entry, and is gone with it; the view would move it to the
    // next entry instead.
    list->clearSelection();
    // With row 2 deleted, a selection at 4 becomes 3 and one at 1 stays 1.
    if (selected != LB_ERR && selected != row)
        list->setCurrentRow(selected > row ? selected - 1 : selected,
                            QItemSelectionModel::ClearAndSelect);
    return list->count();
}

void CListBox::ResetContent() {
    NotifyingListWidget* list = ListOf(this);
    if (!list)
        return;
    ProgramChange guard(list);
    list->clear();
}

int CListBox::GetCount() const {
    NotifyingListWidget* list = ListOf(this);
    return list ? list->count() : 0;
}

int CListBox::GetCurSel() const {
    NotifyingListWidget* list = ListOf(this);
    if (!list)
        return LB_ERR;
    // Reads the selected items and not the current row, since clearSelection leaves the current
    // row in place.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? LB_ERR : list->row(selected.first());
}

int CListBox::SetCurSel(int index) {
    NotifyingListWidget* list = ListOf(this);
    if (!list)
        return LB_ERR;
    ProgramChange guard(list);
    // An index such as -1 is the way to remove the selection, so LB_ERR is the normal answer
    // there.
    if (index < 0 || index >= list->count()) {
        list->clearSelection();
        return LB_ERR;
    }
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    return index;
}

int CListBox::GetText(int index, LPSTR buffer) const {
    const QListWidgetItem* item = EntryAt(this, index);
    if (!item || !buffer)
        return LB_ERR;
    const CString bytes = EntryBytes(item);
    // The terminating zero is copied as well, so buffer needs room for GetTextLen(index) + 1
    // bytes; the returned length leaves it out.
    std::memcpy(buffer, bytes.c_str(), static_cast<std::size_t>(bytes.GetLength()) + 1);
    return bytes.GetLength();
}

void CListBox::GetText(int index, CString& text) const {
    const QListWidgetItem* item = EntryAt(this, index);
    text = item ? EntryBytes(item) : CString();
}

int CListBox::GetTextLen(int index) const {
    const QListWidgetItem* item = EntryAt(this, index);
    return item ? EntryBytes(item).GetLength() : LB_ERR;
}

int CListBox::FindStringExact(int start, const char* text) const {
    NotifyingListWidget* list = ListOf(this);
    if (!list)
        return LB_ERR;
    const int count = list->count();
    if (count == 0)
        return LB_ERR;
    const CString wanted(text);
    // The search begins after start, wraps round and tests start last: with 5 entries and start 2
    // the order is 3, 4, 0, 1, 2. With start 4, first is 5 and the modulo brings it to 0.
    const int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int k = 0; k < count; ++k) {
        const int index = (first + k) % count;
        if (CompareListText(EntryBytes(list->item(index)), wanted) == 0)
            return index;
    }
    return LB_ERR;
}
