/*
 * Gives CEdit its run-time class information, with CWnd as base.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/ControlImpl.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)
