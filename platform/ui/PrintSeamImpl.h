#pragma once
// Platform-private: the hooks of PrintSeam.h as the printing framework reads them, and the
// messages it shows.

#include "platform/ui/PrintSeam.h"

class QWidget;

const PrintDialogAnswer& PrintDialogHook();
const PrintOutputFactory& PrintOutputHook();

// A message box with the application's title as caption (or the test's answer); true for
// Yes or OK.
bool ShowPrintMessage(QWidget* parent, const CString& text, bool question);
