// A printer's stored correction as the profile holds it: sound, missing, or there and unreadable
// (a hand edit), which the print routes tell the user about instead of printing uncorrected in
// silence.
#include "settings/KeySchema.h"
#include "settings/PrinterCalibration.h"
#include "tests/settings/ProfileFixture.h"

namespace {

// `name` becomes the last part of the generated test's name, so it must be unique and hold only
// characters gtest accepts there; `value` is stored in the profile as it stands.
struct HandEdit {
    const char* name;
    const char* value;
};

class StoredCalibration : public ProfileFixture, public ::testing::WithParamInterface<HandEdit> {};

// The bad value is stored beside two sound ones, so each run also shows that one unreadable entry
// leaves its neighbours readable. Read must mark the entry, keep its raw text for a message and
// give no correction, and Load must give none either.
TEST_P(StoredCalibration, AHandEditThatIsNoCorrectionIsUnreadable) {
    Write(kSectionPrinterCalibration, "lab", GetParam().value);
    Write(kSectionPrinterCalibration, "office", "0.50 -1.00 101.00");
    Write(kSectionPrinterCalibration, "shop", "0.50 -1.00 101.00 99.50");
    const CStoredCalibration lab = CPrinterCalibration::Read(m_app->Profile(), "lab");
    EXPECT_TRUE(lab.unreadable);
    EXPECT_FALSE(lab.correction);
    EXPECT_EQ(lab.text, CString(GetParam().value));
    EXPECT_FALSE(CPrinterCalibration::Load(m_app->Profile(), "lab"));

    // Three numbers hold one percentage for both directions: 101.00 becomes 1.01 in scaleX and in
    // scaleY. With a fourth, as for "shop", 99.50 sets scaleY alone to 0.995.
    const CStoredCalibration office = CPrinterCalibration::Read(m_app->Profile(), "office");
    EXPECT_FALSE(office.unreadable);
    ASSERT_TRUE(office.correction);
    EXPECT_DOUBLE_EQ(office.correction->scaleX, 1.01);
    EXPECT_DOUBLE_EQ(office.correction->scaleY, 1.01);
    const CStoredCalibration shop = CPrinterCalibration::Read(m_app->Profile(), "shop");
    EXPECT_FALSE(shop.unreadable);
    ASSERT_TRUE(shop.correction);
    EXPECT_DOUBLE_EQ(shop.correction->scaleX, 1.01);
    EXPECT_DOUBLE_EQ(shop.correction->scaleY, 0.995);
    // A printer with no entry has neither a correction nor the unreadable mark, which keeps it
    // apart from a bad entry.
    const CStoredCalibration none = CPrinterCalibration::Read(m_app->Profile(), "nobody");
    EXPECT_FALSE(none.unreadable);
    EXPECT_FALSE(none.correction);
}

// Four numbers are a valid form, so "1 2 100 4" has to be refused for its values and not for their
// count.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredCalibration,
    ::testing::Values(HandEdit{"NotANumber", "nan 0 100"}, HandEdit{"NanScale", "0 0 nan"},
                      HandEdit{"Infinity", "inf 0 100"}, HandEdit{"MinusInfinity", "0 -inf 100"},
                      HandEdit{"Huge", "0 0 1e308"}, HandEdit{"HugeOffset", "1e308 0 100"},
                      HandEdit{"NegativeScale", "0 0 -100"}, HandEdit{"ZeroScale", "0 0 0"},
                      HandEdit{"Garbage", "garbage"}, HandEdit{"TwoNumbers", "1 2"},
                      HandEdit{"FourNumbers", "1 2 100 4"},
                      HandEdit{"FiveNumbers", "1 2 100 100 1"},
                      HandEdit{"NanSecondScale", "0 0 100 nan"}, HandEdit{"Empty", ""},
                      HandEdit{"DoubleByte", "\x82\x50 0 100"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
