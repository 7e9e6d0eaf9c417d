#include "platform/ui/Controls.h"

#include "platform/ui/ControlImpl.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

void CEdit::LimitText(int bytes) {
    if (auto* edit = dynamic_cast<Cp932LineEdit*>(WidgetOf(this)))
        edit->SetLimit(bytes > 0 ? bytes : kDefaultLimit);
}

void CEdit::SetSel(int start, int end) {
    auto* edit = qobject_cast<QLineEdit*>(WidgetOf(this));
    if (!edit)
        return;
    const int length = static_cast<int>(edit->text().size());
    if (start < 0) { // the old platform's "no selection"
        edit->deselect();
        return;
    }
    if (end < 0 || end > length)
        end = length;
    edit->setSelection(start, end - start);
}

void CEdit::SetReadOnly(BOOL readOnly) {
    if (auto* edit = qobject_cast<QLineEdit*>(WidgetOf(this)))
        edit->setReadOnly(readOnly != FALSE);
}
