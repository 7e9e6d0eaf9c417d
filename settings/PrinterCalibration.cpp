/*
 * Keeps one correction per printer name in the profile, leaving the text form and its limits to
 * CCalibration. Each call turns away an empty name before it touches the store.
 */
#include "settings/PrinterCalibration.h"

#include "settings/Calibration.h"
#include "settings/KeySchema.h"

std::optional<CPageCorrection> CPrinterCalibration::Load(const CProfileStore& profile,
                                                         const CString& printerName) {
    if (printerName.IsEmpty())
        return std::nullopt;
    // Null stands for a missing name and for unacceptable text alike, so callers can't tell them
    // apart.
    return CCalibration::Parse(profile.GetStringUncut(kSectionPrinterCalibration, printerName, ""));
}

bool CPrinterCalibration::Store(CProfileStore& profile, const CString& printerName,
                                const CPageCorrection& correction) {
    if (printerName.IsEmpty())
        return false;
    return profile.WriteString(kSectionPrinterCalibration, printerName,
                               CCalibration::Format(correction));
}

bool CPrinterCalibration::Remove(CProfileStore& profile, const CString& printerName) {
    if (printerName.IsEmpty())
        return false;
    return profile.RemoveKey(kSectionPrinterCalibration, printerName);
}
