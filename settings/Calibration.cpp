/*
 * Turns five typed measurements into a page correction, and converts corrections to and from their
 * stored text. FromReadings reads each field through ReadField, which first has Narrow bring
 * full-width characters down to ASCII. It then derives the printer's scale and offsets, inverts
 * them and passes the result through Format and Parse, so the caller gets the same rounded values
 * a later load of that text would give. The first check that fails ends the work with one field
 * and one refusal.
 */
#include "settings/Calibration.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {
// The correction's own limits follow from the printer's: an offset of 20 mm at 90 % needs
// 22.2 mm, and 90 % to 110 % need 90.9 % to 111.1 %.
constexpr double kMaxCorrectionOffset = kMaxPrinterOffset / kMinPrinterScale + 0.01;
// The 0.0001 leaves room for rounding to two decimals of a percent, which moves a scale by at most
// 0.00005: 1 / 1.10 is stored as 90.91 and 1 / 0.90 as 111.11.
constexpr double kMinCorrectionScale = 1.0 / kMaxPrinterScale - 0.0001;
constexpr double kMaxCorrectionScale = 1.0 / kMinPrinterScale + 0.0001;

// Numbers are read and written with from_chars and to_chars: the C library's forms follow the
// toolkit's locale, which may write a decimal comma.

// Full-width digits (0x824F to 0x8258) and point (0x8144) as single-byte ones.
std::optional<std::string> Narrow(const CString& text) {
    const std::string& bytes = text.bytes();
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed, and a lead byte such as 0x82 would then compare as below 0x80.
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        if (i + 1 >= bytes.size())
            return std::nullopt;
        const auto d = static_cast<unsigned char>(bytes[++i]);
        // For example, 0x82 0x51 becomes '0' + 2, the digit 2.
        if (c == 0x82 && d >= 0x4F && d <= 0x58)
            out += static_cast<char>('0' + (d - 0x4F));
        else if (c == 0x81 && d == 0x44)
            out += '.';
        else if (c == 0x81 && d == 0x40) // full-width space
            out += ' ';
        else if (c == 0x81 && d == 0x7C) // full-width minus
            out += '-';
        else
            return std::nullopt;
    }
    return out;
}

struct Reading {
    std::optional<double> value;
    CalibrationRefusal refusal = CalibrationRefusal::NotANumber;
};

// The characters are checked before the sign counts, so "-5" is NotPositive but "-5x" is
// NotANumber. The refusal has a meaning only while value is empty.
Reading ReadField(const CString& text) {
    const std::optional<std::string> narrow = Narrow(text);
    if (!narrow)
        return {};
    std::string s = *narrow;
    const std::size_t first = s.find_first_not_of(' ');
    const std::size_t last = s.find_last_not_of(' ');
    if (first == std::string::npos)
        return {};
    s = s.substr(first, last - first + 1);
    const bool negative = s[0] == '-';
    // from_chars takes no leading plus, so the sign comes off first; a second sign then fails the
    // loop below.
    if (negative || s[0] == '+')
        s.erase(0, 1);
    int digits = 0, points = 0;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return {};
    }
    if (digits == 0 || points > 1)
        return {};
    double value = 0.0;
    std::from_chars(s.data(), s.data() + s.size(), value); // digits and one point: always a number
    if (negative || value <= 0.0)
        return {std::nullopt, CalibrationRefusal::NotPositive};
    return {value, CalibrationRefusal::NotANumber};
}

CCalibrationOutcome Refuse(CalibrationField field, CalibrationRefusal refusal) {
    CCalibrationOutcome out;
    out.field = field;
    out.refusal = refusal;
    return out;
}
} // namespace

// Example: a distance of 245 gives scale 0.98. Left readings 21.6 and 168.6 less 0.98 * 20 and
// 0.98 * 170 both leave 2.0, so the correction is scale 102.04 % and X offset -2.04.
CCalibrationOutcome CCalibration::FromReadings(const CCalibrationReadings& r) {
    const struct {
        CalibrationField field;
        const CString* text;
    } fields[] = {{CalibrationField::LeftA, &r.leftA},
                  {CalibrationField::TopA, &r.topA},
                  {CalibrationField::LeftB, &r.leftB},
                  {CalibrationField::TopB, &r.topB},
                  {CalibrationField::Distance, &r.distance}};
    double v[5] = {};
    for (int i = 0; i < 5; ++i) {
        const Reading reading = ReadField(*fields[i].text);
        if (!reading.value)
            return Refuse(fields[i].field, reading.refusal);
        v[i] = *reading.value;
    }
    const double scale = v[4] / kCrossDistance;
    if (scale < kMinPrinterScale || scale > kMaxPrinterScale)
        return Refuse(CalibrationField::Distance, CalibrationRefusal::ScaleOutOfRange);

    // Each crosshair's own offset under that scale; one too far off names its reading.
    const struct {
        CalibrationField field;
        double reading;
        double place;
    } places[] = {{CalibrationField::LeftA, v[0], kCrossALeft},
                  {CalibrationField::TopA, v[1], kCrossATop},
                  {CalibrationField::LeftB, v[2], kCrossBLeft},
                  {CalibrationField::TopB, v[3], kCrossBTop}};
    double offsets[4] = {};
    // Each offset is checked before averaging, because errors of +25 and -25 would cancel to 0.
    for (int i = 0; i < 4; ++i) {
        offsets[i] = places[i].reading - scale * places[i].place;
        if (std::abs(offsets[i]) > kMaxPrinterOffset)
            return Refuse(places[i].field, CalibrationRefusal::OffsetTooLarge);
    }
    const double offsetX = (offsets[0] + offsets[2]) / 2.0;
    const double offsetY = (offsets[1] + offsets[3]) / 2.0;

    CPageCorrection raw;
    // (P - o) / s written as a factor on P plus an offset, which is why the offset is divided by
    // the scale too.
    raw.scale = 1.0 / scale;
    raw.offsetX = -offsetX / scale;
    raw.offsetY = -offsetY / scale;
    CCalibrationOutcome out;
    out.correction = Parse(Format(raw));
    return out;
}

CString CCalibration::Format(const CPageCorrection& c) {
    // "-0.00" reads back as 0 but looks odd in the file and the dialog.
    auto clean = [](double x) { return std::abs(x) < 0.005 ? 0.0 : x; };
    std::string text;
    for (double x : {clean(c.offsetX), clean(c.offsetY), c.scale * 100.0}) {
        char buffer[32];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 2).ptr;
        if (!text.empty())
            text += ' ';
        text.append(buffer, end);
    }
    return CString(text);
}

std::optional<CPageCorrection> CCalibration::Parse(const CString& text) {
    const std::string& s = text.bytes();
    const char* p = s.data();
    const char* const last = s.data() + s.size();
    double values[3] = {};
    for (double& value : values) {
        while (p < last && *p == ' ')
            ++p;
        const auto [end, error] = std::from_chars(p, last, value);
        // from_chars also accepts "inf" and "nan", and a NaN would pass every range comparison
        // below.
        if (error != std::errc() || !std::isfinite(value))
            return std::nullopt;
        p = end;
    }
    while (p < last && *p == ' ')
        ++p;
    if (p != last)
        return std::nullopt;
    CPageCorrection c;
    c.offsetX = values[0];
    c.offsetY = values[1];
    c.scale = values[2] / 100.0;
    if (std::abs(c.offsetX) > kMaxCorrectionOffset || std::abs(c.offsetY) > kMaxCorrectionOffset ||
        c.scale < kMinCorrectionScale || c.scale > kMaxCorrectionScale)
        return std::nullopt;
    return c;
}
