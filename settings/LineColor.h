#pragma once
// CLineColor: a decoration line's colour in its "Line<n>Col" key and, beside it, the whole colour
// in "Line<n>ColRGB", a key the old program never reads.
//
// The old program wrote "Line<n>Col" with the integer write of the colour cut to 16 bits, signed:
// red in the low byte, green in the high byte, no blue ("-256" is green, "-1" yellow). We keep
// that key in exactly that form, so the old program reads and writes it as it always did, and
// store the whole COLORREF (0x00BBGGRR, unsigned decimal) under the new key.
//
// Reading:
//  - the whole colour when "Line<n>ColRGB" holds one (digits only, at most 0xFFFFFF) whose low 16
//    bits are what "Line<n>Col" holds: the two agree;
//  - otherwise "Line<n>Col" alone: the old program changed the line (or the new key is missing
//    or broken), and the old key wins. It is read by the integer read's rule (an optional minus
//    sign and digits; anything else, "+1" too, is 0). A number from 0 to 16777215 (0xFFFFFF) is
//    taken whole, as earlier versions of this program wrote the whole colour into this key (up to
//    32767 that is the old form too, and 32768 to 65535 the old integer write never gave);
//    anything else is the old 16-bit form: its low 16 bits, blue 0, so "-256" is green;
//  - no number reads as 0, black; a missing key too.

#include "platform/WinTypes.h"
#include "platform/text/String.h"

class CLineColor {
public:
    // The colour the two stored texts stand for, by the rule above (rgb: null when missing).
    static COLORREF FromStored(const char* col, const char* rgb = nullptr);
    // What the writer stores: the old key's signed 16-bit form, and the whole colour.
    static CString OldForm(COLORREF color);
    static CString WholeForm(COLORREF color);
    // The whole colour's key beside the old one: "Line1Col" gives "Line1ColRGB".
    static CString WholeKey(const char* key);

    static COLORREF Load(const char* section, const char* key);
    // Writes both keys, the second also when the first write fails; false when either did not
    // reach the profile (the store's write-failure hook tells why).
    static bool Save(const char* section, const char* key, COLORREF color);
};
