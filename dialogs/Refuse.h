#pragma once
// A refusal as the program's dialogs give it: the warning beep, then why, in a message box.
#include "platform/text/String.h"
#include "platform/ui/Wnd.h"

inline void Refuse(CWnd& dialog, const CString& why) {
    MessageBeep(0);
    dialog.MessageBox(why);
}
