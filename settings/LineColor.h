#pragma once
// CLineColor: a decoration line's colour in its "Line<n>Col" key.
//
// The old program wrote the key with the integer write of the colour cut to 16 bits, signed:
// red in the low byte, green in the high byte, no blue ("-256" is green, "-1" yellow). We write
// the whole COLORREF (0x00BBGGRR) as an unsigned decimal in the same key: its low 16 bits are
// what the old program stored for that colour, so the old program, reading 16 bits, still draws
// what it always drew.
//
// Reading tells the two forms apart by their range:
//  - 0 to 16777215 (0xFFFFFF) is a whole colour. Up to 32767 the old form is the same number
//    (blue 0, green below 0x80); 32768 to 65535 the old integer write never gave (it wrote those
//    16 bits as negative numbers); above that only our writer writes.
//  - anything else (a negative number, above 0xFFFFFF, beyond every range) is the old 16-bit
//    form, read as the old integer read did: its low 16 bits, blue 0. So "-256" is green.
//  - no number reads as 0, black; a missing key too.

#include "platform/WinTypes.h"
#include "platform/text/String.h"

class CLineColor {
public:
    // The colour a stored text stands for, by the rule above.
    static COLORREF FromStored(const char* text);
    // The text the writer stores for a colour.
    static CString ToStored(COLORREF color);

    static COLORREF Load(const char* section, const char* key);
    static void Save(const char* section, const char* key, COLORREF color);
};
