// The check before printing: a text past its label's edge, a serial range that leaves labels
// without a number, a sheet off its paper. The batch printer warns naming the item and prints
// (or with --strict writes nothing and fails); the print dialog lists the warnings.
#include "platform/ui/PrintSeam.h"
#include "render/VylcardView.h"
#include "tests/print/PrintFixture.h"
#include "tests/print/ToolRun.h"

#include <filesystem>

using namespace printtest;

namespace {
// 2 x 3 labels of 3.00 x 2.50 inch, one page, numbers enough for every label, texts inside.
TitleKeys Clean() {
    TitleKeys keys = SerialSheet();
    keys["MaxPage"] = "1";
    return keys;
}

struct PreflightCase {
    const char* what;
    TitleKeys changes;
    std::vector<std::string> args;
    std::vector<std::string> warnings; // what standard error says, line by line, in order
};

class Preflight : public ProfileFixture, public ::testing::WithParamInterface<PreflightCase> {};

TEST_P(Preflight, TheBatchPrinterWarnsAndPrintsOrWithStrictRefuses) {
    const PreflightCase& c = GetParam();
    TitleKeys keys = Clean();
    for (const auto& [k, v] : c.changes)
        keys[k] = v;
    WriteProfile(m_profile, keys);
    std::string expected;
    for (const std::string& w : c.warnings)
        expected += "zadavivi-print: warning: title 'Disk': " + w + "\n";

    std::vector<std::string> args{"--profile", m_profile, "-o", m_dir + "/run.pdf"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ToolResult r = RunTool(args, m_dir + "/err");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, expected);
    EXPECT_TRUE(std::filesystem::exists(m_dir + "/run.pdf"));
    std::filesystem::remove(m_dir + "/run.pdf");

    args.push_back("--strict");
    const ToolResult strict = RunTool(args, m_dir + "/err");
    EXPECT_EQ(strict.status, c.warnings.empty() ? 0 : 1) << strict.err;
    EXPECT_EQ(std::filesystem::exists(m_dir + "/run.pdf"), c.warnings.empty());
    if (!c.warnings.empty()) {
        EXPECT_EQ(strict.err, expected + "zadavivi-print: nothing was printed (--strict)\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Preflight,
    ::testing::Values(
        PreflightCase{"Clean", {}, {}, {}},
        // 60 letters at 0.10 inch from the origin end 4.15 inch from the paper's edge (as the
        // PDF's text box says too), the label's right edge at 3.10.
        PreflightCase{"TextPastTheRightEdge",
                      {{"タイトル1", std::string(60, 'W')}},
                      {},
                      {"タイトル1 runs 26.7 mm (105/100 in) past its label's right edge"}},
        PreflightCase{"TextPastTheBottom",
                      {{"その他1", "end"}, {"その他1xpos", "10"}, {"その他1ypos", "260"}},
                      {},
                      {"その他1 runs 6.1 mm (24/100 in) past its label's bottom edge"}},
        PreflightCase{"TextLeftOfTheLabel",
                      {{"社名1", "ACME"}, {"社名1xpos", "-20"}},
                      {},
                      {"社名1 runs 3.8 mm (15/100 in) past its label's left edge"}},
        // Numbers 1 to 20 over 4 pages of 6 labels.
        PreflightCase{"SerialRunsOut",
                      {{"MaxPage", "4"}},
                      {},
                      {"シリアル: the serial range leaves 4 labels of the run without a number"}},
        // A first label late on the page leaves fewer labels to number.
        PreflightCase{"SerialEnoughWhenStartingLate", {{"MaxPage", "4"}}, {"--first", "5"}, {}},
        // Three labels of 3.00 inch 0.10 apart from 0.10 inch: to 9.30 inch, A4 is 8.27 wide.
        PreflightCase{"SheetOffThePaper",
                      {{"Column", "3"}},
                      {},
                      {"the sheet runs 26.2 mm (103/100 in) past the paper's right edge"}}),
    [](const ::testing::TestParamInfo<PreflightCase>& info) {
        return std::string(info.param.what);
    });

// The print command: the print dialog is given the warnings for the range and first label the
// user chooses.
TEST_F(ProfileFixture, ThePrintDialogListsTheWarningsOfTheChosenRun) {
    TitleKeys keys = SerialSheet(); // numbers 1 to 20 over 4 pages of 6 labels
    UseProfile(keys);
    std::vector<CString> allPages, firstPage, lateStart;
    SetPrintDialogAnswer([&](PrintDialogRequest& request) {
        EXPECT_TRUE(static_cast<bool>(request.warnings));
        if (request.warnings) {
            allPages = request.warnings(1, 4, 1);
            firstPage = request.warnings(1, 1, 1);
            lateStart = request.warnings(1, 4, 5);
        }
        return false;
    });
    CVylcardView view;
    view.OnInitialUpdate();
    view.OnFilePrint();
    ResetPrintSeams();
    ASSERT_EQ(allPages.size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(allPages[0]),
              "シリアル: 番号の範囲が足りず、4 枚のラベルに番号が付きません");
    EXPECT_TRUE(firstPage.empty());
    EXPECT_TRUE(lateStart.empty());
}
} // namespace
