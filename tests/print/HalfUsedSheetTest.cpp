// Every label of a sheet used: a run that starts at label N of its first page, and numbering
// that continues from one run to the next (the title's "Initial" written back after a run
// that printed, and only then).
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/PrintLoop.h"
#include "platform/ui/PrintSeam.h"
#include "render/VylcardView.h"
#include "tests/print/PrintFixture.h"
#include "tests/print/ToolRun.h"

#include <algorithm>
#include <filesystem>

using namespace printtest;

namespace {
// How many labels of a page show the title text "見出し" (blank labels show nothing).
int TitledLabels(const CRecordingDC& page) {
    const CString title = Sjis("見出し");
    const auto texts = page.Texts();
    return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                          [&](const auto& op) { return op.text == title; }));
}

struct FirstLabelCase {
    const char* name;
    int firstLabel;
    int fromPage, toPage; // 0: the whole run
    std::vector<std::vector<int>> serials;
    int titledOnFirstPage;
};

class FirstLabel : public ProfileFixture, public ::testing::WithParamInterface<FirstLabelCase> {};

// 2 x 3 labels, numbers 1 to 20 over 4 pages.
TEST_P(FirstLabel, TheFirstPageStartsAtTheLabelAndTheNumbersFollow) {
    const FirstLabelCase& c = GetParam();
    UseProfile(SerialSheet());
    CVylcardView view;
    view.OnInitialUpdate();
    CPrintInfo info;
    info.m_bDirect = TRUE;
    info.m_nFirstLabel = c.firstLabel;
    if (c.fromPage > 0)
        info.SetPageRange(static_cast<std::uint16_t>(c.fromPage),
                          static_cast<std::uint16_t>(c.toPage));
    CRecordingPageOutput output;
    const PrintResult result = RunPrintJob(&view, info, output, "Disk");
    ASSERT_EQ(result.status, PrintStatus::Printed) << result.output.Text();
    EXPECT_EQ(info.m_nLabelsPerPage, 6);
    EXPECT_EQ(SerialsByPage(output), c.serials);
    ASSERT_FALSE(output.Pages().empty());
    EXPECT_EQ(TitledLabels(*output.Pages().front()), c.titledOnFirstPage);
    for (std::size_t p = 1; p < output.Pages().size(); ++p)
        EXPECT_EQ(TitledLabels(*output.Pages()[p]), static_cast<int>(c.serials[p].size())) << p;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FirstLabel,
    ::testing::Values(
        FirstLabelCase{
            "FromTheFirst", 1, 0, 0, {Range(1, 6), Range(7, 12), Range(13, 18), {19, 20}}, 6},
        FirstLabelCase{
            "FromTheThird", 3, 0, 0, {Range(1, 4), Range(5, 10), Range(11, 16), Range(17, 20)}, 4},
        FirstLabelCase{"FromTheLast", 6, 0, 0, {{1}, Range(2, 7), Range(8, 13), Range(14, 19)}, 1},
        // The first page printed is the one that starts late.
        FirstLabelCase{"PagesTwoToThreeFromTheThird", 3, 2, 3, {Range(7, 10), Range(11, 16)}, 4}),
    [](const ::testing::TestParamInfo<FirstLabelCase>& info) {
        return std::string(info.param.name);
    });

// The batch printer: --first and --continue, and their refusals.
class ContinueNumbering : public ProfileFixture {
protected:
    ToolResult Tool(std::vector<std::string> args) {
        args.insert(args.begin(), {"--profile", m_profile});
        return RunTool(args, m_dir + "/tool.err");
    }
    // The profile as first written, with "Initial=1" replaced.
    std::string WithInitial(const std::string& before, const std::string& value) {
        std::string after = before;
        const std::size_t at = after.find("Initial=1\r\n");
        EXPECT_NE(at, std::string::npos);
        after.replace(at, 11, "Initial=" + value + "\r\n");
        return after;
    }
};

TEST_F(ContinueNumbering, ASuccessfulRunWritesOnlyTheNextNumber) {
    struct Case {
        std::vector<std::string> args;
        const char* next; // the "Initial" after the run
    } const cases[] = {
        {{"--continue"}, "21"}, // numbers 1-20 on 4 pages: the range is used up
        {{"--continue", "--pages", "1"}, "7"},
        {{"--continue", "--pages", "1", "--first", "3"}, "5"},
        {{"--continue", "--pages", "2"}, "13"},
    };
    for (const Case& c : cases) {
        WriteProfile(m_profile, SerialSheet());
        const std::string before = ReadFile(m_profile);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", m_dir + "/run.pdf"});
        const ToolResult r = Tool(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadFile(m_profile), WithInitial(before, c.next)) << c.args.size();
    }
}

TEST_F(ContinueNumbering, NothingChangesWithoutAPrintedRunOrANumber) {
    struct Case {
        const char* what;
        TitleKeys changes;
        std::vector<std::string> args;
        int status;
        const char* says;
    } const cases[] = {
        {"without --continue", {}, {"-o", "run.pdf"}, 0, ""},
        {"a serial without %i", {{"シリアル", "No."}}, {"--continue", "-o", "run.pdf"}, 0, ""},
        {"an output that fails", {}, {"--continue", "-o", "missing-dir/run.pdf"}, 1, ""},
        {"a label past the page",
         {},
         {"--continue", "--first", "7", "-o", "run.pdf"},
         2,
         "label 7 is not on a page of title 'Disk' (labels 1-6)"},
        {"label 0", {}, {"--continue", "--first", "0", "-o", "run.pdf"}, 2, "bad label number '0'"},
        {"a label that is no number",
         {},
         {"--first", "3x", "-o", "run.pdf"},
         2,
         "bad label number '3x'"},
        {"with --view",
         {},
         {"--continue", "--view", "-o", "run.pdf"},
         2,
         "--first and --continue go with a print run"},
    };
    for (const Case& c : cases) {
        TitleKeys keys = SerialSheet();
        for (const auto& [k, v] : c.changes)
            keys[k] = v;
        WriteProfile(m_profile, keys);
        const std::string before = ReadFile(m_profile);
        std::vector<std::string> args;
        for (const std::string& a : c.args)
            args.push_back(a.find(".pdf") != std::string::npos ? m_dir + "/" + a : a);
        const ToolResult r = Tool(args);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(ReadFile(m_profile), before) << c.what;
    }
    // Standard input cannot take the number back.
    const ToolResult r = RunCommand(Quote(ToolPath()) + " --profile - --continue -o " +
                                        Quote(m_dir + "/x.pdf") + " < " + Quote(m_profile),
                                    m_dir + "/stdin.err");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("needs a profile file"), std::string::npos) << r.err;
}

// The print command: the print dialog's label tab starts the run at a label and sets the
// title's continued numbering; Cancel changes nothing.
class HalfUsedSheetCommand : public ProfileFixture {
protected:
    void TearDown() override {
        ResetPrintSeams();
        ProfileFixture::TearDown();
    }
    void PrintWith(int firstLabel, bool continueNumbering, bool ok,
                   std::unique_ptr<CRecordingPageOutput>& out) {
        SetPrintDialogAnswer([=, this](PrintDialogRequest& request) {
            m_request = request;
            request.firstLabel = firstLabel;
            request.continueNumbering = continueNumbering;
            request.toPage = 1;
            return ok;
        });
        out.reset();
        SetPrintOutputFactory([&out] {
            out = std::make_unique<CRecordingPageOutput>();
            return std::unique_ptr<CPageOutput>(std::make_unique<CForwardingPageOutput>(*out));
        });
        CVylcardView view;
        view.OnInitialUpdate();
        view.OnFilePrint();
    }
    PrintDialogRequest m_request;
};

TEST_F(HalfUsedSheetCommand, TheDialogsLabelAndNumberingChoices) {
    UseProfile(SerialSheet());
    std::unique_ptr<CRecordingPageOutput> out;
    // Cancelled: nothing printed, nothing stored.
    const std::string before = ReadFile(m_profile);
    PrintWith(4, true, false, out);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(ReadFile(m_profile), before);
    EXPECT_EQ(m_request.labelsPerPage, 6);
    EXPECT_FALSE(m_request.continueNumbering);

    // Page 1 from label 4 with continued numbering: 1 to 3, then "Initial" 4, and the title keeps
    // the choice for the next dialog.
    PrintWith(4, true, true, out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(SerialsByPage(*out), std::vector<std::vector<int>>{Range(1, 3)});
    EXPECT_EQ(m_app->GetProfileString("Disk", "Initial", "?"), CString("4"));
    EXPECT_EQ(m_app->GetProfileInt("Disk", "ContinueSerial", 0), 1);

    PrintWith(1, true, true, out);
    EXPECT_TRUE(m_request.continueNumbering);
    EXPECT_EQ(SerialsByPage(*out), std::vector<std::vector<int>>{Range(4, 9)});
    EXPECT_EQ(m_app->GetProfileString("Disk", "Initial", "?"), CString("10"));

    // Switched off in the dialog: the run numbers from "Initial" and writes nothing back.
    PrintWith(1, false, true, out);
    EXPECT_EQ(SerialsByPage(*out), std::vector<std::vector<int>>{Range(10, 15)});
    EXPECT_EQ(m_app->GetProfileString("Disk", "Initial", "?"), CString("10"));
    EXPECT_EQ(m_app->GetProfileInt("Disk", "ContinueSerial", 1), 0);
}
} // namespace
