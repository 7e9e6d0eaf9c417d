#pragma once
// CProfileFont: an item's font (a LOGFONT) and text colour in the two keys of its font record,
// item name + "Font" (fourteen numbers) and item name + "FontFace" (the face name). It holds
// nothing of its own; every call reads or writes the profile through the application object.
//
// The value string is "%d %d %d %d %d %d %d %d %d %d %d %d %d %ld": lfHeight, lfWidth,
// lfEscapement, lfOrientation, lfWeight, the eight byte fields from lfItalic to
// lfPitchAndFamily, then the colour as a signed 32-bit decimal. Numbers after the fourteenth
// are ignored (the default string has sixteen).

#include "platform/WinTypes.h"
#include "platform/text/String.h"
#include "platform/ui/Object.h"

class CProfileFont : public CObject {
public:
    // FALSE, with neither output touched, when the "Font" value is present but empty. A missing
    // key reads the default font. Reading stops at the first text that is not a number, and
    // every field whose number is missing keeps the value the caller had in it.
    BOOL Load(CString strSection, CString strItem, LOGFONT& logFont, COLORREF& color);
    // Writes both keys, the face also when the first write fails; FALSE when either did not reach
    // the profile (the store's write-failure hook tells why).
    BOOL Save(CString strSection, CString strItem, const LOGFONT& logFont, COLORREF color);

    // The value string of a font and colour, as Save stores it.
    static CString FormatValue(const LOGFONT& logFont, COLORREF color);
    // Parses a value string into the fields it holds; returns how many numbers it took (0..14).
    static int ParseValue(const char* value, LOGFONT& logFont, COLORREF& color);
};
