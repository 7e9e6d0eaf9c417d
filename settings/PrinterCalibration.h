#pragma once
// CPrinterCalibration: the corrections of the user's printers in the profile, section
// "|PrinterCalibration" (a name no title can have), key the printer's print-system name, value
// CCalibration's stored form ("X Y SCALE"). A value that is not sound (a hand edit) corrects
// nothing. Files of earlier versions kept them in "PrinterCalibration": read there when the new
// section has no such key, and removed there too.

#include "platform/gdi/PageCorrection.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/String.h"

#include <optional>

class CPrinterCalibration {
public:
    static std::optional<CPageCorrection> Load(const CProfileStore& profile,
                                               const CString& printerName);
    // False when the profile could not be written (the store reports it) or there is no name.
    static bool Store(CProfileStore& profile, const CString& printerName,
                      const CPageCorrection& correction);
    static bool Remove(CProfileStore& profile, const CString& printerName);
};
