/*
 * Translates between a check box's toolkit state and the numbers 0 (clear), 1 (checked) and 2
 * (undetermined). A button whose widget is not a check box reads as 0 and ignores being set.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/ControlImpl.h"

#include <QCheckBox>

IMPLEMENT_DYNAMIC(CButton, CWnd)

int CheckOf(const QCheckBox& box) {
    switch (box.checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void SetCheckOf(QCheckBox& box, int check) {
    // The third state is never switched off again here; values other than 1 and 2 clear the box.
    if (check == 2)
        box.setTristate(true);
    box.setCheckState(check == 1 ? Qt::Checked : check == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

int CButton::GetCheck() const {
    auto* box = qobject_cast<QCheckBox*>(WidgetOf(this));
    return box ? CheckOf(*box) : 0;
}

void CButton::SetCheck(int check) {
    if (auto* box = qobject_cast<QCheckBox*>(WidgetOf(this)))
        SetCheckOf(*box, check);
}
