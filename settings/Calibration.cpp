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
    const double acrossA = v[0], downA = v[1], acrossB = v[2], downB = v[3], distance = v[4];

    // The distance measured straight against the one the crosshairs' readings give: a misread
    // crosshair or distance would otherwise give a wrong scale without a word.
    if (std::abs(std::hypot(acrossB - acrossA, downB - downA) - distance) > kMaxDistanceMismatch)
        return Refuse(CalibrationField::Distance, CalibrationRefusal::DistanceMismatch);

    // Each axis on its own: the scale from B's reading less A's, named by B's reading; the
    // offset from A's reading under that scale, named by A's.
    const struct {
        CalibrationField fieldA, fieldB;
        double readingA, readingB;
        double placeA, placeB;
    } axes[] = {
        {CalibrationField::LeftA, CalibrationField::LeftB, acrossA, acrossB, kCrossALeft,
         kCrossBLeft},
        {CalibrationField::TopA, CalibrationField::TopB, downA, downB, kCrossATop, kCrossBTop}};
    double scales[2] = {}, offsets[2] = {};
    for (int i = 0; i < 2; ++i) {
        scales[i] = (axes[i].readingB - axes[i].readingA) / (axes[i].placeB - axes[i].placeA);
        if (scales[i] < kMinPrinterScale || scales[i] > kMaxPrinterScale)
            return Refuse(axes[i].fieldB, CalibrationRefusal::ScaleOutOfRange);
    }
    for (int i = 0; i < 2; ++i) {
        offsets[i] = axes[i].readingA - scales[i] * axes[i].placeA;
        if (std::abs(offsets[i]) > kMaxPrinterOffset)
            return Refuse(axes[i].fieldA, CalibrationRefusal::OffsetTooLarge);
    }

    CPageCorrection raw;
    raw.scaleX = 1.0 / scales[0];
    raw.scaleY = 1.0 / scales[1];
    raw.offsetX = -offsets[0] / scales[0];
    raw.offsetY = -offsets[1] / scales[1];
    CCalibrationOutcome out;
    out.correction = Parse(Format(raw));
    return out;
}

CString CCalibration::Format(const CPageCorrection& c) {
    auto number = [](double x) {
        char buffer[32];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 2).ptr;
        return std::string(buffer, end);
    };
    // "-0.00" reads back as 0 but looks odd in the file and the dialog.
    auto clean = [](double x) { return std::abs(x) < 0.005 ? 0.0 : x; };
    const std::string across = number(c.scaleX * 100.0);
    const std::string along = number(c.scaleY * 100.0);
    std::string text = number(clean(c.offsetX)) + ' ' + number(clean(c.offsetY)) + ' ' + across;
    if (along != across)
        text += ' ' + along;
    return CString(text);
}

std::optional<CPageCorrection> CCalibration::Parse(const CString& text) {
    const std::string& s = text.bytes();
    const char* p = s.data();
    const char* const last = s.data() + s.size();
    double values[4] = {};
    int count = 0;
    for (;;) {
        while (p < last && *p == ' ')
            ++p;
        if (p == last || count == 4)
            break;
        const auto [end, error] = std::from_chars(p, last, values[count]);
        if (error != std::errc() || !std::isfinite(values[count]))
            return std::nullopt;
        p = end;
        ++count;
    }
    if (p != last || count < 3)
        return std::nullopt;
    CPageCorrection c;
    c.offsetX = values[0];
    c.offsetY = values[1];
    c.scaleX = values[2] / 100.0;
    c.scaleY = (count == 4 ? values[3] : values[2]) / 100.0;
    auto soundScale = [](double scale) {
        return scale >= kMinCorrectionScale && scale <= kMaxCorrectionScale;
    };
    if (std::abs(c.offsetX) > kMaxCorrectionOffset || std::abs(c.offsetY) > kMaxCorrectionOffset ||
        !soundScale(c.scaleX) || !soundScale(c.scaleY))
        return std::nullopt;
    return c;
}
