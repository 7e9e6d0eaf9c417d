// The item dialog's row chooser: the label shows the chosen row of the title's data file, the
// line says which of how many, and the buttons stop at the first and the last row.
#include "ItemDlgFixture.h"
#include "dialogs/ItemDlgIds.h"

#include <QLabel>

namespace {

constexpr int kRowLine = ItemDlgIds::IDC_ROW_LINE;
constexpr int kFirstRow = ItemDlgIds::IDC_FIRST_ROW;
constexpr int kPreviousRow = ItemDlgIds::IDC_PREVIOUS_ROW;
constexpr int kNextRow = ItemDlgIds::IDC_NEXT_ROW;

class ItemDlgRows : public ItemDlgFixture {
protected:
    QString RowLine() { return Control<QLabel>(*m_dlg, kRowLine)->text(); }
    std::vector<std::string> Shown() {
        CRecordingDC dc;
        m_view->OnDraw(&dc);
        return TextsOf(dc);
    }
    static std::vector<std::string> TextsOf(const CRecordingDC& dc) {
        std::vector<std::string> out;
        for (const RecordedOp& op : dc.Texts())
            out.push_back(op.text.bytes());
        return out;
    }
};

TEST_F(ItemDlgRows, FirstPreviousAndNextChooseTheRowTheLabelShows) {
    const std::string csv = (m_dir / "rows.csv").string();
    std::ofstream(csv) << "disk\nD1\nD2\nD3\n";
    WriteFile("[Default]\r\nタイトル1=%{disk}\r\nDataFile=" + csv + "\r\n");
    DrawSheet();
    CItemDlg& d = Open();
    EXPECT_EQ(RowLine(), QString("データ 1 / 3 行目"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"D1"});
    Click(d, kNextRow);
    Click(d, kNextRow);
    EXPECT_EQ(RowLine(), QString("データ 3 / 3 行目"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"D3"});
    EXPECT_GE(m_view->updates, 2);
    Click(d, kNextRow); // stays on the last row
    EXPECT_EQ(RowLine(), QString("データ 3 / 3 行目"));
    Click(d, kPreviousRow);
    EXPECT_EQ(Shown(), std::vector<std::string>{"D2"});
    Click(d, kFirstRow);
    EXPECT_EQ(RowLine(), QString("データ 1 / 3 行目"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"D1"});
}

TEST_F(ItemDlgRows, WithoutADataFileTheButtonsAreGrayed) {
    WriteFile("[Default]\r\nタイトル1=%{disk}\r\n");
    DrawSheet();
    Open();
    EXPECT_EQ(RowLine(), QString("データファイルなし"));
    for (int id : {kFirstRow, kPreviousRow, kNextRow})
        EXPECT_FALSE(Enabled(id)) << id;
}

} // namespace
