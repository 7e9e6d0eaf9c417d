// A stored calibration that cannot be read (a hand edit: NaN, infinity, 1e308, a scale of zero
// or below, words) is told, naming the printer: --calibration ends with that message; a print
// to that printer goes on uncorrected, with that warning (batch printer and print command).
#include "platform/ui/PrintSeam.h"
#include "render/VylcardView.h"
#include "settings/KeySchema.h"
#include "settings/PrinterCalibration.h"
#include "tests/print/PrintFixture.h"
#include "tests/print/QueueLock.h"
#include "tests/print/ToolRun.h"

#include <algorithm>
#include <cstdlib>

using namespace printtest;

namespace {

// The test's profile with one stored calibration line.
void WriteCalibrated(const std::string& path, const std::string& printer,
                     const std::string& value) {
    WriteProfile(path, SerialSheet());
    // Binary mode keeps the "\r\n" as written, append mode keeps the title written just before,
    // and the temporary stream closes at the end of the statement, so the line is on disk before a
    // tool run reads it.
    std::ofstream(path, std::ios::binary | std::ios::app)
        << "[" << kSectionPrinterCalibration << "]\r\n"
        << printer << "=" << value << "\r\n";
}

// The name becomes the test's suffix, so it must stay a valid identifier; the value goes into the
// profile as it stands and is expected back in the message.
struct Unreadable {
    const char* name;
    const char* value;
};

// The last two rows go wrong in their fourth number, so a reader that stopped after three would
// miss them.
const Unreadable kUnreadable[] = {
    {"NotANumber", "nan 0 100"},
    {"Infinity", "inf 0 100"},
    {"Huge", "0 0 1e308"},
    {"NegativeScale", "0 0 -100"},
    {"ZeroScale", "0.00 0.00 0"},
    {"Garbage", "garbage"},
    {"SecondScaleTooLarge", "0.00 0.00 100.00 200.00"},
    {"SecondScaleNan", "0 0 100 nan"},
};

class UnreadableCalibration : public ProfileFixture,
                              public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableCalibration, IsToldNamingThePrinterAndWritesNothing) {
    WriteCalibrated(m_profile, "lab", GetParam().value);
    const std::string pdf = m_dir + "/o.pdf";
    const ToolResult r =
        RunTool({"--profile", m_profile, "--calibration", "lab", "-o", pdf}, m_dir + "/err.txt");
    EXPECT_EQ(r.status, 1);
    // The whole of standard error is compared, so the value must come back exactly as stored
    // ("0.00 0.00 0", not "0 0 0") and nothing else may be printed.
    EXPECT_EQ(r.err, "zadavivi-print: the stored calibration of printer 'lab' is unreadable ('" +
                         std::string(GetParam().value) + "')\n");
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

INSTANTIATE_TEST_SUITE_P(Values, UnreadableCalibration, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

// A line of a megabyte is shown cut, not whole.
TEST_F(ProfileFixture, AnUnreadableCalibrationIsShownCut) {
    WriteCalibrated(m_profile, "lab", std::string(1 << 20, 'x'));
    const ToolResult r = RunTool(
        {"--profile", m_profile, "--calibration", "lab", "-o", m_dir + "/o.pdf"}, m_dir + "/e");
    EXPECT_EQ(r.status, 1);
    // The text before the value takes 72 bytes, so fewer than 128 are left for the shown part of
    // the 1,048,576 stored; the failure output is cut as well.
    EXPECT_LT(r.err.size(), 200u) << r.err.substr(0, 200);
    EXPECT_NE(r.err.find("is unreadable ('xxxx"), std::string::npos);
}

// On the test print queue: the run prints, uncorrected, after the warning.
class UnreadableOnAPrinter : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        const char* queue = std::getenv("ZADAVIVI_TEST_QUEUE");
        const char* server = std::getenv("CUPS_SERVER");
        // An empty variable counts as unset. The skip returns from SetUp, and the test body does
        // not run.
        if (!queue || !*queue || !server || !*server)
            GTEST_SKIP() << "no test print queue (scripts/test.sh starts one)";
        m_queue = queue;
    }
    std::string m_queue;
    CQueueLock m_lock; // its jobs must not land in another test's count
};

TEST_F(UnreadableOnAPrinter, BatchPrintingWarnsAndPrintsUncorrected) {
    WriteCalibrated(m_profile, m_queue, "nan nan nan");
    const ToolResult r =
        RunTool({"--profile", m_profile, "--pages", "1", "--printer", m_queue}, m_dir + "/e");
    EXPECT_EQ(r.status, 0) << r.err;
    // Unlike the calibration page, which ends with status 1, this run ends with 0, and the warning
    // is all it writes to standard error.
    EXPECT_EQ(r.err, "zadavivi-print: warning: the stored calibration of printer '" + m_queue +
                         "' is unreadable ('nan nan nan'); printing without correction\n");
}

TEST_F(UnreadableOnAPrinter, ThePrintCommandSaysSoAndPrints) {
    // Answers from the stored profile: Load supplies the correction, Read tells an unreadable one.
    // Both go through Profile(), so the profile path must be set before printing.
    class CProgramsCalibration : public CWinApp {
    public:
        CProgramsCalibration() : CWinApp("test") {}
        std::optional<CPageCorrection> GetPrinterCorrection(const CString& name) override {
            return CPrinterCalibration::Load(Profile(), name);
        }
        BOOL IsPrinterCorrectionUnreadable(const CString& name) override {
            return CPrinterCalibration::Read(Profile(), name).unreadable;
        }
    };
    WriteCalibrated(m_profile, m_queue, "0 0 -100");
    CProgramsCalibration app;
    app.SetProfilePath(m_profile);
    // The same name as the key written above, so that the lookup meets the bad value.
    app.SetPrinterName(m_queue.c_str());
    ResetPrintSeams();
    std::vector<std::string> messages;
    // Messages arrive in code page 932 and are converted to UTF-8 to compare with the literal
    // below.
    SetPrintMessageAnswer([&](const CString& text, bool) {
        messages.push_back(Cp932ToUtf8(text));
        return true;
    });
    SetPrintDialogAnswer([](PrintDialogRequest& request) {
        request.toPage = 1;
        return true;
    });
    CVylcardView view;
    view.OnInitialUpdate();
    view.OnFilePrint();
    // The message answer holds a reference to the local vector, so it is dropped here, before a
    // failing assertion can leave the test.
    ResetPrintSeams();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "プリンタ " + m_queue +
                               " の位置補正の設定が読み取れません。\n補正せずに印刷します。");
}

} // namespace
