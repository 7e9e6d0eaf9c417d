// A printer's stored calibration over arbitrary values (hand edits): CPrinterCalibration::Read
// either gives a correction inside the limits sound readings can give, whose stored form reads
// back the same, or says the value is there and unreadable; never both, never neither.
#include "fuzz/FuzzScratch.h"
#include "settings/Calibration.h"
#include "settings/KeySchema.h"
#include "settings/PrinterCalibration.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
[[noreturn]] void Broken(const char* promise, const std::string& value) {
    std::fprintf(stderr, "stored calibration: %s (value \"%s\")\n", promise, value.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string value = std::string(reinterpret_cast<const char*>(data), size).c_str();
    CWinApp& app = FuzzApp("calibration");
    app.Profile().SetReadOverride(kSectionPrinterCalibration, "lab", value.c_str());
    if (!app.Profile().HasKey(kSectionPrinterCalibration, "lab"))
        Broken("the stored value is not seen", value);
    const CStoredCalibration stored = CPrinterCalibration::Read(app.Profile(), "lab");
    if (stored.correction.has_value() == stored.unreadable)
        Broken("a value is either a correction or unreadable", value);
    if (!stored.correction)
        return 0;
    const CPageCorrection& c = *stored.correction;
    auto soundScale = [](double s) { return std::isfinite(s) && s >= 0.9 && s <= 1.12; };
    if (!std::isfinite(c.offsetX) || !std::isfinite(c.offsetY) || !soundScale(c.scaleX) ||
        !soundScale(c.scaleY) || std::abs(c.offsetX) > 23 || std::abs(c.offsetY) > 23)
        Broken("a correction outside what sound readings give", value);
    const std::optional<CPageCorrection> back = CCalibration::Parse(CCalibration::Format(c));
    if (!back || CCalibration::Format(*back) != CCalibration::Format(c))
        Broken("a correction's stored form does not read back", value);
    return 0;
}
