/*
 * Looks up, stores and removes one printer's page correction in the profile, keeping no state
 * between calls. Every lookup goes through Read, which picks the section and has the stored text
 * parsed; Load only passes on its correction. Store writes to the new section alone, while Remove
 * clears both, so a removed correction cannot come back from the earlier section.
 */
#include "settings/PrinterCalibration.h"

#include "settings/Calibration.h"
#include "settings/KeySchema.h"

// An empty name or a missing key gives the untouched result, no correction and not unreadable,
// which tells "none stored" from "stored but not sound".
CStoredCalibration CPrinterCalibration::Read(const CProfileStore& profile,
                                             const CString& printerName) {
    CStoredCalibration stored;
    if (printerName.IsEmpty())
        return stored;
    // A file of an earlier version: its section's name may be a title's too.
    const char* section = profile.HasKey(kSectionPrinterCalibration, printerName)
                              ? kSectionPrinterCalibration
                              : kSectionPrinterCalibrationBefore;
    if (!profile.HasKey(section, printerName))
        return stored;
    stored.text = profile.GetStringUncut(section, printerName, "");
    stored.correction = CCalibration::Parse(stored.text);
    stored.unreadable = !stored.correction;
    return stored;
}

std::optional<CPageCorrection> CPrinterCalibration::Load(const CProfileStore& profile,
                                                         const CString& printerName) {
    return Read(profile, printerName).correction;
}

// The earlier section's line may stay: Read prefers the new section as soon as this key is there.
bool CPrinterCalibration::Store(CProfileStore& profile, const CString& printerName,
                                const CPageCorrection& correction) {
    if (printerName.IsEmpty())
        return false;
    return profile
        .WriteString(kSectionPrinterCalibration, printerName, CCalibration::Format(correction))
        .Ok();
}

bool CPrinterCalibration::Remove(CProfileStore& profile, const CString& printerName) {
    if (printerName.IsEmpty())
        return false;
    if (!profile.RemoveKey(kSectionPrinterCalibration, printerName).Ok())
        return false;
    // The earlier version's line too, or it would be read again; only a calibration's own line.
    if (CCalibration::Parse(
            profile.GetStringUncut(kSectionPrinterCalibrationBefore, printerName, "")))
        return profile.RemoveKey(kSectionPrinterCalibrationBefore, printerName).Ok();
    return true;
}
