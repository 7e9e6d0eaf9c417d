/*
 * Stores a colour as signed decimal text and reads it back; the default goes through the same text
 * form, so a missing key and a stored value take one path.
 */
#include "settings/ProfileColor.h"

#include "platform/text/Int16.h"
#include "platform/ui/WinApp.h"

namespace {
// With the top bit set the text is negative: 0xFFFFFFFF gives "-1".
CString FormatColor(COLORREF color) {
    return FormatString("%ld", static_cast<long>(static_cast<std::int32_t>(color)));
}
} // namespace

BOOL CProfileColor::Load(CString strSection, CString strKey, COLORREF& color, int red, int green,
                         int blue) {
    const CString def = FormatColor(RGB(red, green, blue));
    const CString value = AfxGetApp()->GetProfileString(strSection, strKey, def);
    color = StrToUL0(value);
    return TRUE;
}

BOOL CProfileColor::Save(CString strSection, CString strKey, COLORREF color) {
    return AfxGetApp()->WriteProfileString(strSection, strKey, FormatColor(color));
}
