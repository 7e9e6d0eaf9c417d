// The window layer's focus query is still being built on its own branch; until it lands, this
// weak fallback (no window has the focus) lets the view link. The real definition, once linked
// in, takes precedence over it without a clash.
#include "platform/ui/Wnd.h"

__attribute__((weak)) CWnd* CWnd::GetFocus() { return nullptr; }
