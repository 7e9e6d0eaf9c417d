#pragma once
// CCalibration: what the user measures on the calibration page, turned into the correction that
// makes a printer land the page where the drawing says. The page (render/CalibrationPageView)
// puts crosshair A at 20 mm from the paper's left and top edges and crosshair B at 170 mm and
// 220 mm: 250 mm apart, short enough for a 30 cm ruler. The printer puts a point meant at P at
// o + s * P, with a scale of its own on each axis: its scan errs across the paper and its feed
// along it, apart. The readings from the left edge give the scale across (B's less A's over
// 150 mm) and those from the top the scale along (over 200 mm); o is A's reading less s times
// its place (B's gives the same, as s comes from both). The correction draws P at (P - o) / s. The
// distance from A to B is measured straight, so it checks the other four: a misread crosshair
// shows as a distance that does not match them.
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
// How far the measured distance from A to B may lie from the one the crosshairs' readings give:
// a ruler read to half a millimetre four times over, and once more for the distance.
inline constexpr double kMaxDistanceMismatch = 2.5; // mm

enum class CalibrationField { LeftA, TopA, LeftB, TopB, Distance };

enum class CalibrationRefusal {
    NotANumber,       // empty, or not a decimal number of millimetres
    NotPositive,      // negative or zero
    ScaleOutOfRange,  // B's reading less A's gives a scale outside 90 % to 110 % on its axis
    OffsetTooLarge,   // the crosshair lies more than 20 mm from where the scale puts it
    DistanceMismatch, // the distance from A to B is not the one the four readings give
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

    // The stored form: "X Y SCALEX SCALEY", offsets in mm and the scales in percent, two
    // decimals each; "X Y SCALE" when both scales are the same, the form earlier versions wrote
    // and read. What is applied is what this text says, so a correction is rounded through it.
    static CString Format(const CPageCorrection& correction);
    // Either form ("X Y SCALE" is both scales); null for a text that is not three or four
    // numbers, or a correction no sound readings give.
    static std::optional<CPageCorrection> Parse(const CString& text);
};
