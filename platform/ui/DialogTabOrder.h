#pragma once
// Platform-private: the order in which Tab visits a dialog's controls, and where the keyboard
// starts. The templates list the controls in the order they were drawn (OK and Cancel first), so
// following it makes Tab jump about; the controls stay where the template puts them, and only
// the order of visiting them is set.

#include <vector>

class QWidget;

struct DialogTabStop {
    QWidget* widget = nullptr;
    int x = 0, y = 0;           // the control's top-left corner in dialog units
    int groupX = 0, groupY = 0; // the corner of the group box framing it; its own when none
    bool closing = false;       // OK or Cancel: visited after every other control
};

// Tab goes through the controls as they read: the group boxes and the controls outside them top
// to bottom and, within a row (tops less than half a line apart), left to right; inside a group
// box its controls the same way; then OK and Cancel. Gives the control the keyboard starts in:
// the first enabled field that takes typing, else the first enabled control, else null.
QWidget* AfxApplyReadingTabOrder(std::vector<DialogTabStop> stops);
