#include "settings/PrinterCalibration.h"

#include "settings/Calibration.h"
#include "settings/KeySchema.h"

std::optional<CPageCorrection> CPrinterCalibration::Load(const CProfileStore& profile,
                                                         const CString& printerName) {
    if (printerName.IsEmpty())
        return std::nullopt;
    if (profile.HasKey(kSectionPrinterCalibration, printerName))
        return CCalibration::Parse(
            profile.GetStringUncut(kSectionPrinterCalibration, printerName, ""));
    // A file of an earlier version: its section's name may be a title's too.
    return CCalibration::Parse(
        profile.GetStringUncut(kSectionPrinterCalibrationBefore, printerName, ""));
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
    if (!profile.RemoveKey(kSectionPrinterCalibration, printerName))
        return false;
    // The earlier version's line too, or it would be read again; only a calibration's own line.
    if (CCalibration::Parse(
            profile.GetStringUncut(kSectionPrinterCalibrationBefore, printerName, "")))
        return profile.RemoveKey(kSectionPrinterCalibrationBefore, printerName);
    return true;
}
