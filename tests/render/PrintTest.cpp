// The view's side of printing: the page count, each page's serial base, whether the run goes on.
#include "ViewFixture.h"

#include "platform/text/Int16.h"
#include "platform/ui/PrintSeam.h"

using Printing = ViewFixture;

namespace {
struct PageResult {
    std::vector<std::string> shown;
    bool goOn;
};
} // namespace

TEST_F(Printing, PreparingTakesThePageCountFromTheTitleAndResetsTheSerial) {
    struct Case {
        const char* maxPage; // nullptr: key missing
        std::uint16_t pages;
        bool accepted; // a job without pages (none, or a negative count) is refused
    };
    const Case cases[] = {
        {nullptr, 1, true}, {"4", 4, true}, {"0", 0, false}, {"-1", 65535, false}, {"x", 0, false}};
    for (const Case& c : cases) {
        if (c.maxPage)
            WriteTitle("MaxPage", c.maxPage);
        View().m_nSerial = 99;
        CPrintInfo info;
        info.m_bDirect = TRUE; // no dialog: the framework accepts the job
        EXPECT_EQ(View().OnPreparePrinting(&info) != FALSE, c.accepted)
            << (c.maxPage ? c.maxPage : "-");
        EXPECT_EQ(info.GetMaxPage(), c.pages) << (c.maxPage ? c.maxPage : "-");
        EXPECT_EQ(info.GetMinPage(), 1);
        EXPECT_EQ(View().m_nSerial, 0);
    }
    WriteTitle("MaxPage", "2");
    SetPrintDialogAnswer([](PrintDialogRequest& request) {
        EXPECT_EQ(request.fromPage, 1);
        EXPECT_EQ(request.toPage, 2);
        return false; // the user cancels the print dialog
    });
    CPrintInfo cancelled;
    EXPECT_FALSE(View().OnPreparePrinting(&cancelled));
    ResetPrintSeams();
}

class PrintRun : public Printing {
protected:
    void SetUpRun(const char* initial, const char* max, const char* columns) {
        WriteItemText(kItemSerial, "%i");
        WriteTitle("Column", columns);
        WriteTitle("Line", "3");
        WriteTitle("MaxPage", "4");
        WriteTitle("Initial", initial);
        if (max)
            WriteTitle("Max", max);
        CPrintInfo info;
        info.m_bDirect = TRUE;
        View().OnPreparePrinting(&info);
        m_maxPage = info.GetMaxPage();
    }
    PageResult PrintPage(std::uint16_t page) {
        CPrintInfo info;
        info.SetMaxPage(m_maxPage);
        info.m_nCurPage = page;
        CRecordingDC dc(/*printing=*/true);
        CPen* pen = dc.GetCurrentPen();
        CFont* font = dc.GetCurrentFont();
        View().OnPrepareDC(&dc, &info);
        View().OnPrint(&dc, &info);
        EXPECT_EQ(dc.GetCurrentPen(), pen);
        EXPECT_EQ(dc.GetCurrentFont(), font);
        // Every page draws the whole sheet with its cut lines.
        EXPECT_EQ(dc.Lines().empty(), false);
        return {TextsOf(dc), info.m_bContinuePrinting != FALSE};
    }
    std::uint16_t m_maxPage = 0;
};

TEST_F(PrintRun, SerialsContinueAcrossThePagesOfARun) {
    SetUpRun("1", "20", "2");
    const std::vector<std::vector<std::string>> pages = {
        {"1", "2", "3", "4", "5", "6"},
        {"7", "8", "9", "10", "11", "12"},
        {"13", "14", "15", "16", "17", "18"},
        {"19", "20"},
    };
    for (std::uint16_t page = 1; page <= 4; ++page) {
        const PageResult result = PrintPage(page);
        EXPECT_EQ(result.shown, pages[page - 1u]) << "page " << page;
        EXPECT_EQ(result.goOn, page < 4) << "page " << page;
    }
    // A page printed alone, or again, shows the same numbers; a page past the run shows none.
    EXPECT_EQ(PrintPage(3).shown, pages[2]);
    EXPECT_TRUE(PrintPage(5).shown.empty());
}

TEST_F(PrintRun, APaintBetweenPagesDoesNotDisturbTheRun) {
    SetUpRun("1", "20", "2");
    PrintPage(1);
    CRecordingDC screen;
    Draw(screen);
    EXPECT_EQ(TextsOf(screen).size(), 6u);
    EXPECT_EQ(PrintPage(2).shown.front(), "7");
}

TEST_F(PrintRun, WithoutMaxPrintedPagesStopAtZero) {
    SetUpRun("0", nullptr, "2");
    EXPECT_EQ(PrintPage(1).shown, std::vector<std::string>{"0"});
    EXPECT_TRUE(PrintPage(2).shown.empty());
    // The screen's default is 1.
    CRecordingDC screen;
    Draw(screen);
    EXPECT_EQ(TextsOf(screen), (std::vector<std::string>{"0", "1"}));
}

TEST_F(PrintRun, WithColumnZeroEveryPageStartsAgainAtInitial) {
    SetUpRun("5", "100", "0");
    for (std::uint16_t page = 1; page <= 3; ++page)
        EXPECT_EQ(PrintPage(page).shown, (std::vector<std::string>{"5", "6", "7"})) << page;
}

TEST_F(PrintRun, TheSerialBaseWrapsAt16Bits) {
    SetUpRun("1", "32767", "2");
    // (10000 - 1) * 3 * 2 + 1 = 59995, which is -5541 in 16 bits: past nothing, all shown.
    const PageResult result = PrintPage(10000);
    ASSERT_EQ(result.shown.size(), 6u);
    EXPECT_EQ(result.shown.front(), std::to_string(Add16(Mul16(9999, 6), 1)));
    EXPECT_EQ(result.shown.front(), "-5541");
}
