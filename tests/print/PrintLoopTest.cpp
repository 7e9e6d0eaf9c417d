// The print loop on the recording surface with the program's own view: the serial numbers of
// every page, page ranges, missing keys and jobs without pages, and the loop's contract with a
// view that records what it is asked.
#include "platform/ui/PrintLoop.h"
#include "render/VylcardView.h"
#include "tests/print/PrintFixture.h"

#include <string>
#include <vector>

using namespace printtest;

namespace {

struct SerialCase {
    const char* name;
    TitleKeys changes;    // on top of the 2 x 3 serial sheet ("" removes a key)
    int fromPage, toPage; // 0: the whole run
    std::vector<std::vector<int>> pages;
};

class SerialPages : public ProfileFixture, public ::testing::WithParamInterface<SerialCase> {};

TEST_P(SerialPages, EachPageContinuesTheSerialRun) {
    const SerialCase& c = GetParam();
    TitleKeys keys = SerialSheet();
    for (const auto& [k, v] : c.changes)
        keys[k] = v;
    UseProfile(keys);
    CVylcardView view;
    view.OnInitialUpdate();
    CPrintInfo info;
    info.m_bDirect = TRUE;
    if (c.fromPage > 0)
        info.SetPageRange(static_cast<std::uint16_t>(c.fromPage),
                          static_cast<std::uint16_t>(c.toPage));
    CRecordingPageOutput output;
    const PrintResult result = RunPrintJob(&view, info, output, "Disk");
    ASSERT_EQ(result.status, PrintStatus::Printed) << result.output.Text();
    EXPECT_EQ(result.pagesPrinted, static_cast<int>(c.pages.size()));
    EXPECT_TRUE(output.Ended());
    EXPECT_EQ(SerialsByPage(output), c.pages);
    for (const auto& page : output.Pages())
        EXPECT_TRUE(page->IsPrinting());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SerialPages,
    ::testing::Values(
        SerialCase{"FourPages", {}, 0, 0, {Range(1, 6), Range(7, 12), Range(13, 18), {19, 20}}},
        SerialCase{"PagesThreeToFour", {}, 3, 4, {Range(13, 18), {19, 20}}},
        SerialCase{"PageThreeAlone", {}, 3, 3, {Range(13, 18)}},
        SerialCase{"RangeBeyondTheRunIsClipped", {}, 4, 9, {{19, 20}}},
        // Printing takes "Max" as 0 when it is missing: only number 0 shows, on page 1.
        SerialCase{"MaxMissing", {{"Max", ""}, {"Initial", ""}}, 0, 0, {{0}, {}, {}, {}}},
        SerialCase{"MaxPageMissing", {{"MaxPage", ""}}, 0, 0, {Range(1, 6)}},
        // Column 0: every row still draws its first label, and every page starts again at
        // "Initial" because the page base is (page - 1) x rows x 0.
        SerialCase{
            "ColumnZero", {{"Column", "0"}}, 0, 0, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}},
        // The base wraps at 16 bits: page 2 of a sheet starting at 32765 continues at -32768,
        // which is not past "Max".
        SerialCase{"SerialWraps",
                   {{"Initial", "32765"},
                    {"Max", "32767"},
                    {"MaxPage", "2"},
                    {"Column", "1"},
                    {"Line", "3"}},
                   0,
                   0,
                   {{32765, 32766, 32767}, {-32768, -32767, -32766}}}),
    [](const ::testing::TestParamInfo<SerialCase>& info) { return std::string(info.param.name); });

struct NoPagesCase {
    const char* name;
    const char* maxPage;
};
class JobsWithoutPages : public ProfileFixture,
                         public ::testing::WithParamInterface<NoPagesCase> {};

// "MaxPage" 0 is a maximum page below the minimum; a negative one reads as a huge unsigned
// count. Neither may start a job.
TEST_P(JobsWithoutPages, PrintNothingAndSaySo) {
    TitleKeys keys = SerialSheet();
    keys["MaxPage"] = GetParam().maxPage;
    UseProfile(keys);
    CVylcardView view;
    view.OnInitialUpdate();
    CPrintInfo info;
    info.m_bDirect = TRUE;
    CRecordingPageOutput output;
    const PrintResult result = RunPrintJob(&view, info, output, "Disk");
    EXPECT_EQ(result.status, PrintStatus::NotPrepared);
    EXPECT_EQ(info.m_refusal, CPrintInfo::Refusal::NoPages);
    EXPECT_TRUE(output.Pages().empty());
    EXPECT_FALSE(output.Ended());
}

INSTANTIATE_TEST_SUITE_P(Counts, JobsWithoutPages,
                         ::testing::Values(NoPagesCase{"Zero", "0"}, NoPagesCase{"MinusOne", "-1"},
                                           NoPagesCase{"MinusMany", "-30000"},
                                           NoPagesCase{"Text", "none"}),
                         [](const ::testing::TestParamInfo<NoPagesCase>& info) {
                             return std::string(info.param.name);
                         });

// A view that records the calls of the loop and may refuse or stop.
class CallView : public CView {
public:
    std::vector<std::string> calls;
    BOOL prepare = TRUE;
    int lastPage = 0; // OnPrint clears m_bContinuePrinting at this page; 0: never

    void OnDraw(CDC*) override { calls.push_back("draw"); }
    BOOL OnPreparePrinting(CPrintInfo* info) override {
        calls.push_back("prepare");
        info->SetMaxPage(5);
        return prepare && DoPreparePrinting(info);
    }
    void OnBeginPrinting(CDC* dc, CPrintInfo*) override {
        calls.push_back(dc ? "begin" : "begin-null");
    }
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override {
        calls.push_back("dc" + std::to_string(info ? info->m_nCurPage : 0) +
                        (dc->IsPrinting() ? "" : "-screen"));
    }
    void OnPrint(CDC*, CPrintInfo* info) override {
        calls.push_back("print" + std::to_string(info->m_nCurPage));
        if (info->m_nCurPage == lastPage)
            info->m_bContinuePrinting = FALSE;
    }
    void OnEndPrinting(CDC* dc, CPrintInfo*) override { calls.push_back(dc ? "end" : "end-null"); }
};

class StopAt : public CPrintProgress {
public:
    explicit StopAt(int page) : m_page(page) {}
    std::vector<int> seen;
    bool OnPage(int page, int, int) override {
        seen.push_back(page);
        return page != m_page;
    }

private:
    int m_page;
};

PrintResult RunDirect(CallView& view, CRecordingPageOutput& output, int from, int to,
                      CPrintProgress* progress = nullptr) {
    CPrintInfo info;
    info.m_bDirect = TRUE;
    info.SetPageRange(static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to));
    return RunPrintJob(&view, info, output, "job", progress);
}

TEST(PrintLoop, CallsTheViewInTheFrameworksOrder) {
    CallView view;
    CRecordingPageOutput output;
    const PrintResult result = RunDirect(view, output, 2, 3);
    EXPECT_EQ(result.status, PrintStatus::Printed);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"prepare", "begin", "dc2", "print2", "dc3",
                                                    "print3", "end"}));
    EXPECT_EQ(output.Pages().size(), 2u);
    EXPECT_EQ(output.JobTitle(), "job");
}

TEST(PrintLoop, PreparationThatSaysNoStartsNoJob) {
    CallView view;
    view.prepare = FALSE;
    CRecordingPageOutput output;
    EXPECT_EQ(RunDirect(view, output, 1, 5).status, PrintStatus::NotPrepared);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"prepare"}));
    EXPECT_TRUE(output.Pages().empty());
}

TEST(PrintLoop, ClearedContinuePrintingEndsTheRunAfterThatPage) {
    CallView view;
    view.lastPage = 2;
    CRecordingPageOutput output;
    const PrintResult result = RunDirect(view, output, 1, 5);
    EXPECT_EQ(result.status, PrintStatus::Printed);
    EXPECT_EQ(result.pagesPrinted, 2);
    EXPECT_TRUE(output.Ended());
    EXPECT_EQ(view.calls.back(), "end");
}

TEST(PrintLoop, CancelBetweenPagesStopsBeforeTheNextPage) {
    CallView view;
    CRecordingPageOutput output;
    StopAt stop(3);
    const PrintResult result = RunDirect(view, output, 1, 5, &stop);
    EXPECT_EQ(result.status, PrintStatus::Stopped);
    EXPECT_EQ(result.pagesPrinted, 2);
    EXPECT_EQ(stop.seen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(output.Aborted());
    EXPECT_FALSE(output.Ended());
    EXPECT_EQ(view.calls.back(), "end"); // the view still releases what it prepared
}

TEST(PrintLoop, OutputFailureIsAValueWithItsReason) {
    CallView view;
    CRecordingPageOutput output;
    output.FailAtPage(2);
    const PrintResult result = RunDirect(view, output, 1, 5);
    EXPECT_EQ(result.status, PrintStatus::OutputFailed);
    EXPECT_EQ(result.pagesPrinted, 1);
    EXPECT_NE(result.output.Text().find("page 2"), std::string::npos) << result.output.Text();
    EXPECT_TRUE(output.Aborted());
}

TEST(PrintInfoPages, RangeIsClippedToTheJob) {
    CPrintInfo info;
    info.SetMaxPage(4);
    EXPECT_EQ(info.PageCount(), 4);
    info.SetPageRange(3, 9);
    EXPECT_EQ(info.FirstPage(), 3);
    EXPECT_EQ(info.LastPage(), 4);
    info.SetPageRange(5, 9);
    EXPECT_EQ(info.PageCount(), 0);
    info.SetMaxPage(0);
    EXPECT_FALSE(info.HasPages());
    info.SetMaxPage(0x8000);
    EXPECT_FALSE(info.HasPages());
    info.SetMaxPage(0x7FFF);
    EXPECT_TRUE(info.HasPages());
}

} // namespace
