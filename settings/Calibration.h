#pragma once
// CCalibration: what the user measures on the calibration page, turned into the correction that
// makes a printer land the page where the drawing says. The page (render/CalibrationPageView)
// puts crosshair A at 20 mm from the paper's left and top edges and crosshair B at 170 mm and
// 220 mm: 250 mm apart, short enough for a 30 cm ruler. The printer puts a point meant at P at
// o + s * P; the readings give s (the measured distance over 250 mm) and o (each crosshair's
// reading less s times its place, averaged over both). The correction draws P at (P - o) / s.
//
// Readings are taken as typed (code page 932); refusals are values naming the field.

#include "platform/gdi/PageCorrection.h"
#include "platform/text/String.h"

#include <optional>

// Places on the calibration page, in millimetres from the paper's top-left corner.
inline constexpr double kCrossALeft = 20.0;
inline constexpr double kCrossATop = 20.0;
inline constexpr double kCrossBLeft = 170.0;
inline constexpr double kCrossBTop = 220.0;
inline constexpr double kCrossDistance = 250.0; // A to B

// What a printer may do before its readings are taken for a mistake.
inline constexpr double kMinPrinterScale = 0.90;
inline constexpr double kMaxPrinterScale = 1.10;
inline constexpr double kMaxPrinterOffset = 20.0; // mm

enum class CalibrationField { LeftA, TopA, LeftB, TopB, Distance };

enum class CalibrationRefusal {
    NotANumber,      // empty, or not a decimal number of millimetres
    NotPositive,     // negative or zero
    ScaleOutOfRange, // the distance gives a scale outside 90 % to 110 %
    OffsetTooLarge,  // the crosshair lies more than 20 mm from where the scale puts it
};

// What the user measured, as typed: millimetres in digits with at most one decimal point
// (full-width digits and point as an input method gives them too), blanks around them ignored.
struct CCalibrationReadings {
    CString leftA, topA; // crosshair A from the paper's left and top edges, mm
    CString leftB, topB; // crosshair B
    CString distance;    // A to B
};

struct CCalibrationOutcome {
    std::optional<CPageCorrection> correction; // set when the readings are sound
    CalibrationField field = CalibrationField::LeftA;
    CalibrationRefusal refusal = CalibrationRefusal::NotANumber;
};

class CCalibration {
public:
    static CCalibrationOutcome FromReadings(const CCalibrationReadings& readings);

    // The stored form: "X Y SCALE", offsets in mm and the scale in percent, two decimals each.
    // What is applied is what this text says, so a correction is rounded through it.
    static CString Format(const CPageCorrection& correction);
    // Null for a text that is not three numbers, or a correction no sound readings give.
    static std::optional<CPageCorrection> Parse(const CString& text);
};
