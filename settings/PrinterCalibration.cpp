#include "settings/PrinterCalibration.h"

#include "settings/Calibration.h"
#include "settings/KeySchema.h"

CStoredCalibration CPrinterCalibration::Read(const CProfileStore& profile,
                                             const CString& printerName) {
    CStoredCalibration stored;
    if (printerName.IsEmpty() || !profile.HasKey(kSectionPrinterCalibration, printerName))
        return stored;
    stored.text = profile.GetStringUncut(kSectionPrinterCalibration, printerName, "");
    stored.correction = CCalibration::Parse(stored.text);
    stored.unreadable = !stored.correction;
    return stored;
}

std::optional<CPageCorrection> CPrinterCalibration::Load(const CProfileStore& profile,
                                                         const CString& printerName) {
    return Read(profile, printerName).correction;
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
