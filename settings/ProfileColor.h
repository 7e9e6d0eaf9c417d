#pragma once
// CProfileColor: one COLORREF (0x00BBGGRR) in one key, stored as a signed 32-bit decimal (red is
// "255", blue "16711680"). It holds nothing of its own; the caller names the key and the
// default. The one key in use is "Hojosen" of "Option", the guide-line colour.

#include "platform/WinTypes.h"
#include "platform/text/String.h"
#include "platform/ui/Object.h"

class CProfileColor : public CObject {
public:
    // Reads the key with RGB(red, green, blue) as the default and converts it with strtoul in
    // base 0 ("0xFF" is red, "010" is 8); text without a number gives black. Always TRUE.
    BOOL Load(CString strSection, CString strKey, COLORREF& color, int red, int green, int blue);
    // FALSE when the write did not reach the profile (the store's write-failure hook tells why).
    BOOL Save(CString strSection, CString strKey, COLORREF color);
};
