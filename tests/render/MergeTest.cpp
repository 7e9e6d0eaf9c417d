// Labels from a data file: rows in the run's order, N labels a row, "%i" counting per label,
// the page count from the rows, and texts as typed without a file.
#include "ViewFixture.h"

#include "platform/text/CodePage.h"
#include "settings/DataSource.h"

namespace {

class Merge : public ViewFixture {
protected:
    void SetUpTitle(const char* copies) {
        WriteItemText(kItemSerial, "%i");
        WriteItemText(kItemTitle1, "%{name}:%{owner}");
        WriteTitle("Column", "2");
        WriteTitle("Line", "3");
        WriteTitle("Initial", "1");
        WriteTitle("Max", "32767");
        WriteTitle("MaxPage", "1"); // a merged run ignores it
        std::string csv = "name,owner\n";
        for (int i = 1; i <= 7; ++i)
            csv += "FD" + std::to_string(i) + ",\"O, " + std::to_string(i) + "\"\n";
        CDataProblem problem;
        m_source = CDataSource::FromBytes(csv, ',', problem);
        ASSERT_TRUE(m_source) << problem.Reason();
        View().UseDataSource(m_source.get(), std::atoi(copies));
    }
    std::uint16_t Prepare() {
        CPrintInfo info;
        info.m_bDirect = TRUE;
        EXPECT_TRUE(View().OnPreparePrinting(&info));
        return info.GetMaxPage();
    }
    // Each label's texts joined: "serial|title".
    std::vector<std::string> Page(std::uint16_t page, std::uint16_t maxPage) {
        CPrintInfo info;
        info.SetMaxPage(maxPage);
        info.m_nCurPage = page;
        CRecordingDC dc(/*printing=*/true);
        View().OnPrepareDC(&dc, &info);
        View().OnPrint(&dc, &info);
        std::vector<std::string> texts = TextsOf(dc);
        std::vector<std::string> labels;
        for (std::size_t i = 0; i + 1 < texts.size(); i += 2)
            labels.push_back(texts[i] + "|" + texts[i + 1]);
        return labels;
    }
    std::unique_ptr<CDataSource> m_source;
};

TEST_F(Merge, EachRowMakesOneLabelInOrderAndTheSerialCountsOn) {
    SetUpTitle("1");
    const std::uint16_t pages = Prepare();
    ASSERT_EQ(pages, 2);
    EXPECT_EQ(Page(1, pages), (std::vector<std::string>{"1|FD1:O, 1", "2|FD2:O, 2", "3|FD3:O, 3",
                                                        "4|FD4:O, 4", "5|FD5:O, 5", "6|FD6:O, 6"}));
    // The last row alone; the other five labels of the page stay empty.
    EXPECT_EQ(Page(2, pages), (std::vector<std::string>{"7|FD7:O, 7"}));
    // Printed alone, a page shows the same rows.
    EXPECT_EQ(Page(2, pages).size(), 1u);
}

TEST_F(Merge, CopiesPerRowRepeatEachRow) {
    SetUpTitle("3");
    const std::uint16_t pages = Prepare();
    ASSERT_EQ(pages, 4); // 21 labels, 6 a page
    EXPECT_EQ(Page(1, pages), (std::vector<std::string>{"1|FD1:O, 1", "2|FD1:O, 1", "3|FD1:O, 1",
                                                        "4|FD2:O, 2", "5|FD2:O, 2", "6|FD2:O, 2"}));
    EXPECT_EQ(Page(4, pages),
              (std::vector<std::string>{"19|FD7:O, 7", "20|FD7:O, 7", "21|FD7:O, 7"}));
}

TEST_F(Merge, MaxDoesNotEndAMergedRun) {
    SetUpTitle("1");
    WriteTitle("Max", "2"); // without rows: only 1 and 2 would print, the other labels empty
    const std::uint16_t pages = Prepare();
    ASSERT_EQ(pages, 2);
    EXPECT_EQ(Page(1, pages).size(), 6u);
    EXPECT_EQ(Page(2, pages), (std::vector<std::string>{"7|FD7:O, 7"}));
}

TEST_F(Merge, TheScreenShowsTheRowsFromItsFirstRow) {
    SetUpTitle("1");
    View().m_nFirstScreenRow = 5;
    CRecordingDC dc;
    Draw(dc);
    // Rows 6 and 7; the serial numbers are the screen's.
    EXPECT_EQ(TextsOf(dc), (std::vector<std::string>{"1", "FD6:O, 6", "2", "FD7:O, 7"}));
}

TEST_F(Merge, WithoutADataFileAPlaceholderPrintsAsTyped) {
    WriteItemText(kItemTitle1, "%{name}");
    WriteTitle("Column", "1");
    WriteTitle("Line", "1");
    CRecordingDC dc;
    Draw(dc);
    EXPECT_EQ(TextsOf(dc), (std::vector<std::string>{"%{name}"}));
}

TEST_F(Merge, TheViewMergesTheFileItsTitleNames) {
    const std::string path = (m_dir / "rows.csv").string();
    std::ofstream(path) << "name,owner\nA,B\nC,D\n";
    WriteItemText(kItemTitle1, "%{name}-%{owner}");
    WriteTitle("Column", "1");
    WriteTitle("Line", "3");
    WriteTitle("DataFile", path.c_str());
    CRecordingDC dc;
    Draw(dc);
    EXPECT_EQ(TextsOf(dc), (std::vector<std::string>{"A-B", "C-D"}));
    EXPECT_TRUE(View().m_drawProblems.empty());
    // A name that cannot be read merges nothing: the texts as typed.
    WriteTitle("DataFile", (path + ".none").c_str());
    CRecordingDC again;
    Draw(again);
    ASSERT_EQ(View().m_drawProblems.size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(CVylcardView::DrawProblemText(View().m_drawProblems[0])),
              "データファイル「" + path + ".none」を読めません。");
    EXPECT_EQ(TextsOf(again), (std::vector<std::string>{"%{name}-%{owner}", "%{name}-%{owner}",
                                                        "%{name}-%{owner}"}));
}

} // namespace
