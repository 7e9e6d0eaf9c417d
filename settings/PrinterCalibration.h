#pragma once
// CPrinterCalibration: the corrections of the user's printers in the profile, section
// "|PrinterCalibration" (a name no title can have), key the printer's print-system name, value
// CCalibration's stored form ("X Y SCALEX SCALEY", or "X Y SCALE" for both axes at one scale,
// as earlier versions wrote it). A value that is not sound (a hand edit: NaN, infinity, a scale
// of zero, words) corrects nothing, and Read says it is there and unreadable, so that the user
// is told. Files of earlier versions kept them in "PrinterCalibration": read
// there when the new section has no such key, and removed there too.

#include "platform/gdi/PageCorrection.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/String.h"

#include <optional>

// What the profile holds for one printer.
struct CStoredCalibration {
    std::optional<CPageCorrection> correction; // set when a sound value is stored
    bool unreadable = false;                   // a value is stored and is not sound
    CString text;                              // the stored value as it is
};

class CPrinterCalibration {
public:
    static CStoredCalibration Read(const CProfileStore& profile, const CString& printerName);
    // Read's correction: null when none is stored or the stored one is unreadable.
    static std::optional<CPageCorrection> Load(const CProfileStore& profile,
                                               const CString& printerName);
    // False when the profile could not be written (the store's write-failure hook tells why) or
    // there is no name; Remove likewise.
    static bool Store(CProfileStore& profile, const CString& printerName,
                      const CPageCorrection& correction);
    static bool Remove(CProfileStore& profile, const CString& printerName);
};
