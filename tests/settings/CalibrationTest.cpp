// The calibration maths: readings taken on the calibration page turn into the correction that
// puts every point back where the drawing meant it; unsound readings are refused naming their
// field. And the corrections' place in the profile, read back byte for byte.
#include "settings/Calibration.h"
#include "settings/KeySchema.h"
#include "settings/PrinterCalibration.h"

#include "ProfileFixture.h"

#include <cmath>
#include <fstream>

namespace {

// The braces fill CCalibrationReadings by position, so the arguments follow its member order: left
// and top of A, left and top of B, then the distance. Sjis puts the texts into code page 932, so a
// case can hold full-width digits or kanji.
CCalibrationReadings Readings(const char* leftA, const char* topA, const char* leftB,
                              const char* topB, const char* distance) {
    return {Sjis(leftA), Sjis(topA), Sjis(leftB), Sjis(topB), Sjis(distance)};
}

// The crosshairs' readings with the distance from A to B they give, as a careful user measures.
CCalibrationReadings Edges(double leftA, double topA, double leftB, double topB) {
    auto mm = [](double v) { return CString(std::to_string(v).c_str()); };
    return {mm(leftA), mm(topA), mm(leftB), mm(topB), mm(std::hypot(leftB - leftA, topB - topA))};
}

// What a printer with offset (ox, oy) and scales (sx across, sy along) shows on the page, to
// 0.01 mm.
CCalibrationReadings Measured(double ox, double oy, double sx, double sy) {
    auto mm = [](double v) {
        return CString(std::to_string(std::round(v * 100.0) / 100.0).c_str());
    };
    return {mm(ox + sx * kCrossALeft), mm(oy + sy * kCrossATop), mm(ox + sx * kCrossBLeft),
            mm(oy + sy * kCrossBTop),
            mm(std::hypot(sx * (kCrossBLeft - kCrossALeft), sy * (kCrossBTop - kCrossATop)))};
}

struct SoundCase {
    const char* name;
    double ox, oy, sx, sy; // what the printer does
    const char* stored;    // the correction's stored form
};

class CalibrationSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(CalibrationSound, CorrectionLandsThePageWhereItWasMeant) {
    const SoundCase& c = GetParam();
    const CCalibrationOutcome out = CCalibration::FromReadings(Measured(c.ox, c.oy, c.sx, c.sy));
    ASSERT_TRUE(out.correction.has_value());
    EXPECT_EQ(CCalibration::Format(*out.correction), CString(c.stored));
    // The printer applied to the corrected drawing gives back the meant place, anywhere on the
    // page, within the stored form's rounding.
    for (double p : {0.0, 20.0, 105.0, 297.0}) {
        const double x = c.ox + c.sx * (out.correction->offsetX + out.correction->scaleX * p);
        const double y = c.oy + c.sy * (out.correction->offsetY + out.correction->scaleY * p);
        EXPECT_NEAR(x, p, 0.03) << p;
        EXPECT_NEAR(y, p, 0.03) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Printers, CalibrationSound,
    ::testing::Values(
        SoundCase{"exact", 0.0, 0.0, 1.0, 1.0, "0.00 0.00 100.00"},
        SoundCase{"moved_right_and_down", 1.5, 0.8, 1.0, 1.0, "-1.50 -0.80 100.00"},
        SoundCase{"moved_left_and_up", -2.25, -1.0, 1.0, 1.0, "2.25 1.00 100.00"},
        SoundCase{"small_and_moved", 1.0, 2.0, 0.98, 0.98, "-1.02 -2.04 102.04"},
        SoundCase{"large", 0.0, -0.5, 1.02, 1.02, "0.00 0.49 98.04"},
        SoundCase{"the_limits", 19.0, -17.5, 0.90, 0.90, "-21.11 19.44 111.11"},
        // The scan and the feed err apart.
        SoundCase{"narrow_scan_long_feed", 1.0, 2.0, 0.98, 1.01, "-1.02 -1.98 102.04 99.01"},
        SoundCase{"wide_scan_short_feed", 1.0, -1.0, 1.02, 0.97, "-0.98 1.03 98.04 103.09"},
        SoundCase{"only_the_feed_errs", 0.0, 0.0, 1.0, 1.03, "0.00 0.00 100.00 97.09"},
        SoundCase{"opposite_limits", -19.5, 19.5, 1.10, 0.90, "17.73 -21.67 90.91 111.11"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalibrationMaths, EachAxisHasTheScaleOfItsOwnReadings) {
    // A reads 1 mm right, B 2 mm right, both where they belong from the top: the scan is 151 mm
    // wide where 150 were meant, the feed exact.
    CCalibrationOutcome out =
        CCalibration::FromReadings(Readings("21", "20", "172", "220", "250.5"));
    ASSERT_TRUE(out.correction);
    EXPECT_EQ(CCalibration::Format(*out.correction), CString("-0.86 0.00 99.34 100.00"));
    // The feed long by 4 mm over 200, the scan exact.
    out = CCalibration::FromReadings(Readings("20", "20", "170", "224", "253"));
    ASSERT_TRUE(out.correction);
    EXPECT_EQ(CCalibration::Format(*out.correction), CString("0.00 0.39 100.00 98.04"));
}

TEST(CalibrationMaths, ReadingsAsAnInputMethodTypesThem) {
    // Full-width digits and point, blanks around the number.
    const CCalibrationOutcome out =
        CCalibration::FromReadings(Readings("２１．５", " 20.8 ", "171.5", "　220.8", "250."));
    // These read as 21.5, 20.8, 171.5, 220.8 and 250; a point with no digits after it still makes
    // a number.
    ASSERT_TRUE(out.correction);
    EXPECT_EQ(CCalibration::Format(*out.correction), CString("-1.50 -0.80 100.00"));
}

struct RefusalCase {
    const char* name;
    CCalibrationReadings readings;
    CalibrationField field;
    CalibrationRefusal refusal;
};

class CalibrationRefused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CalibrationRefused, NamesTheFieldAndGivesNoCorrection) {
    const RefusalCase& c = GetParam();
    const CCalibrationOutcome out = CCalibration::FromReadings(c.readings);
    EXPECT_FALSE(out.correction.has_value());
    EXPECT_EQ(out.field, c.field);
    EXPECT_EQ(out.refusal, c.refusal);
}

using F = CalibrationField;
using R = CalibrationRefusal;
INSTANTIATE_TEST_SUITE_P(
    Readings, CalibrationRefused,
    ::testing::Values(
        RefusalCase{"empty", Readings("", "20", "170", "220", "250"), F::LeftA, R::NotANumber},
        RefusalCase{"blank", Readings("20", "  ", "170", "220", "250"), F::TopA, R::NotANumber},
        RefusalCase{"word", Readings("20", "20", "170", "abc", "250"), F::TopB, R::NotANumber},
        RefusalCase{"two_points", Readings("20", "20", "1.7.0", "220", "250"), F::LeftB,
                    R::NotANumber},
        RefusalCase{"unit_typed", Readings("20", "20", "170", "220", "250mm"), F::Distance,
                    R::NotANumber},
        RefusalCase{"decimal_comma", Readings("20,5", "20", "170", "220", "250"), F::LeftA,
                    R::NotANumber},
        RefusalCase{"kanji", Readings("二十", "20", "170", "220", "250"), F::LeftA, R::NotANumber},
        RefusalCase{"negative", Readings("20", "-3", "170", "220", "250"), F::TopA, R::NotPositive},
        RefusalCase{"full_width_minus", Readings("20", "20", "－170", "220", "250"), F::LeftB,
                    R::NotPositive},
        RefusalCase{"zero", Readings("20", "20", "170", "220", "0"), F::Distance, R::NotPositive},
        // Each scale on its own, named by B's reading on its axis.
        RefusalCase{"scan_89_percent", Edges(20, 20, 153.5, 220), F::LeftB, R::ScaleOutOfRange},
        RefusalCase{"scan_111_percent", Edges(20, 20, 186.5, 220), F::LeftB, R::ScaleOutOfRange},
        RefusalCase{"feed_89_percent", Edges(20, 20, 170, 198), F::TopB, R::ScaleOutOfRange},
        RefusalCase{"feed_111_percent", Edges(20, 20, 170, 242.2), F::TopB, R::ScaleOutOfRange},
        RefusalCase{"b_left_of_a", Edges(170, 20, 20, 220), F::LeftB, R::ScaleOutOfRange},
        RefusalCase{"scan_sound_feed_not", Edges(21, 20, 172, 190), F::TopB, R::ScaleOutOfRange},
        // Each offset on its own, named by A's reading on its axis.
        RefusalCase{"a_21_mm_right", Edges(41, 20, 191, 220), F::LeftA, R::OffsetTooLarge},
        RefusalCase{"a_far_down", Edges(20, 45, 170, 245), F::TopA, R::OffsetTooLarge},
        RefusalCase{"a_21_mm_right_at_110_percent", Edges(43, 20, 208, 220), F::LeftA,
                    R::OffsetTooLarge},
        RefusalCase{"b_absurd", Edges(20, 20, 170, 99999), F::TopB, R::ScaleOutOfRange},
        // A distance that is not the one the crosshairs give: a misread crosshair or distance.
        RefusalCase{"distance_misread", Readings("20", "20", "170", "220", "260"), F::Distance,
                    R::DistanceMismatch},
        RefusalCase{"b_misread_by_10", Readings("20", "20", "160", "220", "250"), F::Distance,
                    R::DistanceMismatch},
        RefusalCase{"distance_just_off", Readings("20", "20", "170", "220", "252.6"), F::Distance,
                    R::DistanceMismatch},
        RefusalCase{"absurd_distance", Readings("20", "20", "170", "220", "25000"), F::Distance,
                    R::DistanceMismatch}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalibrationMaths, TheLimitsThemselvesAreAccepted) {
    // 90 % and 110 % exactly, on both axes and on each; an offset of 20 mm exactly; a distance
    // 2.5 mm from the crosshairs' one.
    EXPECT_TRUE(CCalibration::FromReadings(Readings("18", "18", "153", "198", "225")).correction);
    EXPECT_TRUE(CCalibration::FromReadings(Readings("22", "22", "187", "242", "275")).correction);
    EXPECT_TRUE(CCalibration::FromReadings(Edges(18, 22, 153, 242)).correction);
    EXPECT_TRUE(CCalibration::FromReadings(Edges(22, 18, 187, 198)).correction);
    EXPECT_TRUE(
        CCalibration::FromReadings(Readings("40", "0.1", "190", "200.1", "250")).correction);
    EXPECT_TRUE(CCalibration::FromReadings(Readings("20", "20", "170", "220", "252.5")).correction);
    EXPECT_TRUE(CCalibration::FromReadings(Readings("20", "20", "170", "220", "247.5")).correction);
}

struct StoredCase {
    const char* text;
    bool sound;
    double scaleX = 0, scaleY = 0;   // what a sound text gives
    const char* formatted = nullptr; // its stored form, when not the text itself
};

class CalibrationStoredForm : public ::testing::TestWithParam<StoredCase> {};

TEST_P(CalibrationStoredForm, OnlySoundCorrectionsAreRead) {
    const StoredCase& c = GetParam();
    const auto parsed = CCalibration::Parse(CString(c.text));
    EXPECT_EQ(parsed.has_value(), c.sound);
    if (parsed) {
        EXPECT_DOUBLE_EQ(parsed->scaleX, c.scaleX);
        EXPECT_DOUBLE_EQ(parsed->scaleY, c.scaleY);
        EXPECT_EQ(CCalibration::Format(*parsed), CString(c.formatted ? c.formatted : c.text));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CalibrationStoredForm,
    ::testing::Values(
        // The one-scale form of earlier versions: both axes at that scale.
        StoredCase{"-1.50 -0.80 100.00", true, 1.0, 1.0},
        StoredCase{"0.00 0.00 100.00", true, 1.0, 1.0},
        StoredCase{"22.22 -22.22 90.91", true, 0.9091, 0.9091},
        StoredCase{"1 -1 101", true, 1.01, 1.01, "1.00 -1.00 101.00"},
        // Two scales: across, then along; the same two are written as one.
        StoredCase{"-1.02 -1.98 102.04 99.01", true, 1.0204, 0.9901},
        StoredCase{"0.00 0.00 90.91 111.11", true, 0.9091, 1.1111},
        StoredCase{"1.00 2.00 100.00 100.00", true, 1.0, 1.0, "1.00 2.00 100.00"},
        StoredCase{"  1.00  2.00  98.00  102.00  ", true, 0.98, 1.02, "1.00 2.00 98.00 102.00"},
        StoredCase{"", false}, StoredCase{"1.00 2.00", false},
        StoredCase{"1.00 2.00 100.00 4", false}, StoredCase{"1.00 2.00 100.00 200.00", false},
        StoredCase{"1.00 2.00 50.00 100.00", false}, StoredCase{"0 0 100 nan", false},
        StoredCase{"0 0 100 -inf", false}, StoredCase{"0 0 100 100 100", false},
        StoredCase{"0 0 100 100x", false}, StoredCase{"a b c", false},
        StoredCase{"30.00 0.00 100.00", false}, StoredCase{"0.00 0.00 50.00", false},
        StoredCase{"0.00 0.00 inf", false}, StoredCase{"0.00 0.00 nan", false}));

using PrinterCalibrationTest = ProfileFixture;

TEST_F(PrinterCalibrationTest, StoredByPrinterNameInTheirOwnSectionAndRemovedAgain) {
    {
        std::ofstream(m_dir / "ZADAVIVI.INI", std::ios::binary)
            << "[Option]\r\nCurTitle=Disk\r\n; a user's note\r\n[Disk]\r\nColumn=2\r\n";
    }
    m_app->SetProfilePath((m_dir / "ZADAVIVI.INI").string());
    CProfileStore& profile = m_app->Profile();
    CPageCorrection c;
    c.offsetX = -1.5;
    c.offsetY = 0.8;
    c.scaleX = 1.0204;
    c.scaleY = 0.98;
    ASSERT_TRUE(CPrinterCalibration::Store(profile, "Office_Laser", c));
    ASSERT_TRUE(CPrinterCalibration::Store(profile, "label-printer", CPageCorrection{}));
    EXPECT_EQ(FileBytes(), "[Option]\r\nCurTitle=Disk\r\n; a user's note\r\n[Disk]\r\nColumn=2\r\n"
                           "[|PrinterCalibration]\r\nOffice_Laser=-1.50 0.80 "
                           "102.04 98.00\r\nlabel-printer=0.00 0.00 100.00\r\n");

    const auto loaded = CPrinterCalibration::Load(profile, "Office_Laser");
    ASSERT_TRUE(loaded);
    EXPECT_DOUBLE_EQ(loaded->offsetX, -1.5);
    EXPECT_DOUBLE_EQ(loaded->offsetY, 0.8);
    EXPECT_DOUBLE_EQ(loaded->scaleX, 1.0204);
    EXPECT_DOUBLE_EQ(loaded->scaleY, 0.98);
    EXPECT_FALSE(CPrinterCalibration::Load(profile, "another"));
    EXPECT_FALSE(CPrinterCalibration::Load(profile, ""));

    ASSERT_TRUE(
        CPrinterCalibration::Remove(profile, "office_laser")); // names fold case as every key does
    EXPECT_EQ(FileBytes(), "[Option]\r\nCurTitle=Disk\r\n; a user's note\r\n[Disk]\r\nColumn=2\r\n"
                           "[|PrinterCalibration]\r\nlabel-printer=0.00 0.00 100.00\r\n");
    EXPECT_FALSE(CPrinterCalibration::Load(profile, "Office_Laser"));
    ASSERT_TRUE(CPrinterCalibration::Remove(profile, "label-printer"));
    ASSERT_TRUE(
        CPrinterCalibration::Remove(profile, "label-printer")); // gone already: nothing changes
    EXPECT_EQ(FileBytes(), "[Option]\r\nCurTitle=Disk\r\n; a user's note\r\n[Disk]\r\nColumn=2\r\n"
                           "[|PrinterCalibration]\r\n");
}

// Two numbers or a scale of 300 % load as no correction, while 1 -1 101 is accepted without the
// two decimals that Store writes.
TEST_F(PrinterCalibrationTest, AHandEditedValueThatIsNotSoundCorrectsNothing) {
    Write(kSectionPrinterCalibration, "p", "-1.50 0.80");
    EXPECT_FALSE(CPrinterCalibration::Load(m_app->Profile(), "p"));
    Write(kSectionPrinterCalibration, "p", "0 0 300");
    EXPECT_FALSE(CPrinterCalibration::Load(m_app->Profile(), "p"));
    Write(kSectionPrinterCalibration, "p", "1 -1 101");
    EXPECT_TRUE(CPrinterCalibration::Load(m_app->Profile(), "p"));
}

// The section's name is one no title can have: a title named as the earlier versions' section
// keeps its keys, and a printer named like one of them finds no correction there.
TEST_F(PrinterCalibrationTest, ATitleNamedLikeTheEarlierSectionKeepsItsKeys) {
    const std::string title = "[PrinterCalibration]\r\nTop=10\r\nColumn=2\r\n";
    { std::ofstream(m_dir / "ZADAVIVI.INI", std::ios::binary) << title; }
    m_app->SetProfilePath((m_dir / "ZADAVIVI.INI").string());
    CProfileStore& profile = m_app->Profile();
    EXPECT_FALSE(CPrinterCalibration::Load(profile, "Top")) << "a title's value is no correction";
    ASSERT_TRUE(CPrinterCalibration::Store(profile, "Top", CPageCorrection{1.0, 2.0, 1.0, 1.0}));
    EXPECT_EQ(FileBytes(), title + "[|PrinterCalibration]\r\nTop=1.00 2.00 100.00\r\n");
    const auto loaded = CPrinterCalibration::Load(profile, "Top");
    ASSERT_TRUE(loaded);
    EXPECT_DOUBLE_EQ(loaded->offsetY, 2.0);
    ASSERT_TRUE(CPrinterCalibration::Remove(profile, "Top"));
    EXPECT_EQ(FileBytes(), title + "[|PrinterCalibration]\r\n") << "the title's Top stays";
}

// A file of an earlier version, with the corrections in "[PrinterCalibration]": read there while
// the new section has none for the printer; a new correction goes to the new section and wins; a
// removal takes both lines.
TEST_F(PrinterCalibrationTest, AnEarlierVersionsSectionIsReadUntilReplaced) {
    {
        std::ofstream(m_dir / "ZADAVIVI.INI", std::ios::binary)
            << "[PrinterCalibration]\r\nlabel=1.00 -1.00 101.00\r\n";
    }
    m_app->SetProfilePath((m_dir / "ZADAVIVI.INI").string());
    CProfileStore& profile = m_app->Profile();
    auto loaded = CPrinterCalibration::Load(profile, "label");
    ASSERT_TRUE(loaded);
    EXPECT_DOUBLE_EQ(loaded->offsetX, 1.0);
    EXPECT_DOUBLE_EQ(loaded->scaleX, 1.01) << "one scale is both";
    EXPECT_DOUBLE_EQ(loaded->scaleY, 1.01);
    ASSERT_TRUE(CPrinterCalibration::Store(profile, "label", CPageCorrection{2.0, 0.0, 1.0, 0.99}));
    loaded = CPrinterCalibration::Load(profile, "label");
    ASSERT_TRUE(loaded);
    EXPECT_DOUBLE_EQ(loaded->offsetX, 2.0);
    EXPECT_DOUBLE_EQ(loaded->scaleY, 0.99);
    ASSERT_TRUE(CPrinterCalibration::Remove(profile, "label"));
    EXPECT_FALSE(CPrinterCalibration::Load(profile, "label"));
    EXPECT_EQ(FileBytes(), "[PrinterCalibration]\r\n[|PrinterCalibration]\r\n");
}

// The lines end in a bare line feed and the last one has no break at all. Removing a line takes
// its own break along and must not turn the others into \r\n.
TEST_F(PrinterCalibrationTest, ARemovedLineKeepsItsNeighboursWhateverTheirLineBreaks) {
    {
        std::ofstream(m_dir / "ZADAVIVI.INI", std::ios::binary)
            << "[PrinterCalibration]\nfirst=1.00 0.00 100.00\nsecond=2.00 0.00 100.00\nlast=3.00 "
               "0.00 100.00";
    }
    m_app->SetProfilePath((m_dir / "ZADAVIVI.INI").string());
    ASSERT_TRUE(CPrinterCalibration::Remove(m_app->Profile(), "second"));
    EXPECT_EQ(FileBytes(), "[PrinterCalibration]\nfirst=1.00 0.00 100.00\nlast=3.00 0.00 100.00");
    // This line has no break of its own to take along, so the one after the first entry stays.
    ASSERT_TRUE(CPrinterCalibration::Remove(m_app->Profile(), "last"));
    EXPECT_EQ(FileBytes(), "[PrinterCalibration]\nfirst=1.00 0.00 100.00\n");
    ASSERT_TRUE(CPrinterCalibration::Remove(m_app->Profile(), "first"));
    EXPECT_EQ(FileBytes(), "[PrinterCalibration]\n");
}

} // namespace
