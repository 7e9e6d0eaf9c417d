// The item dialog's data file buttons: a CSV or TSV file chosen in the file dialog is bound to
// the title ("DataFile", code page 932) and its rows are shown at once; a file that cannot be
// read, or a path code page 932 cannot hold, is told and not bound; "解除" unbinds.
#include "ItemDlgFixture.h"
#include "dialogs/ItemDlgIds.h"

#include <QLabel>

namespace {

constexpr int kRowLine = ItemDlgIds::IDC_ROW_LINE;
constexpr int kNextRow = ItemDlgIds::IDC_NEXT_ROW;
constexpr int kDataName = ItemDlgIds::IDC_DATA_NAME;
constexpr int kChooseData = ItemDlgIds::IDC_CHOOSE_DATA;
constexpr int kUnbindData = ItemDlgIds::IDC_UNBIND_DATA;

class ItemDlgDataFile : public ItemDlgFixture {
protected:
    QString Label(int id) { return Control<QLabel>(*m_dlg, id)->text(); }
    std::vector<std::string> Shown() {
        m_app->Profile().Revalidate();
        CRecordingDC dc;
        m_view->OnDraw(&dc);
        std::vector<std::string> out;
        for (const RecordedOp& op : dc.Texts())
            out.push_back(op.text.bytes());
        return out;
    }
    std::string WriteData(const std::string& name, const std::string& bytes) {
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Chooses the file in the dialog's file dialog, as a user does.
    void Choose(const std::string& pathUtf8) {
        m_ui->AnswerFileDialog(pathUtf8);
        Click(*m_dlg, kChooseData);
    }
};

TEST_F(ItemDlgDataFile, AChosenFileIsBoundAndItsRowsShowAtOnce) {
    WriteFile("[Option]\r\nCurTitle=FD\r\n[FD]\r\nタイトル1=%{disk}\r\n");
    DrawSheet();
    CItemDlg& d = Open();
    EXPECT_EQ(Label(kRowLine), QString("データファイルなし"));
    EXPECT_EQ(Label(kDataName), QString(""));
    EXPECT_FALSE(Enabled(kUnbindData));
    // A file in a folder with a Japanese name: code page 932 holds it.
    std::filesystem::create_directories(m_dir / "データ");
    const std::string csv = WriteData("データ/backup.csv", "disk,owner\nD1,A\nD2,B\nD3,C\n");
    Choose(csv);
    ASSERT_EQ(m_ui->Events().size(), 1u);
    EXPECT_EQ(m_ui->Events()[0].kind, CUiRecorder::Event::Kind::FileDialog);
    EXPECT_EQ(Read("FD", "DataFile"), Sjis(csv)) << "stored in code page 932";
    EXPECT_EQ(Label(kRowLine), QString("データ 1 / 3 行目"));
    EXPECT_EQ(Label(kDataName), QString("backup.csv"));
    EXPECT_TRUE(Enabled(kUnbindData));
    EXPECT_TRUE(Enabled(kNextRow));
    EXPECT_GE(m_view->updates, 1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"D1"});
    Click(d, kNextRow);
    EXPECT_EQ(Shown(), std::vector<std::string>{"D2"});

    // The file dialog opens where the bound file is; another file starts at its first row.
    const std::string tsv = WriteData("other.tsv", "disk\towner\nT1\tX\nT2\tY\n");
    m_ui->Clear();
    Choose(tsv);
    EXPECT_EQ(m_ui->Events()[0].text, CString(csv));
    EXPECT_EQ(Read("FD", "DataFile"), CString(tsv));
    EXPECT_EQ(Label(kRowLine), QString("データ 1 / 2 行目"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"T1"});

    // Unbinding: the key is emptied (empty means none), the texts print as typed.
    Click(d, kUnbindData);
    EXPECT_EQ(Read("FD", "DataFile"), CString(""));
    EXPECT_EQ(Label(kRowLine), QString("データファイルなし"));
    EXPECT_FALSE(Enabled(kUnbindData));
    EXPECT_EQ(Shown(), std::vector<std::string>{"%{disk}"});
    EXPECT_TRUE(m_ui->MessageTexts().empty());
}

TEST_F(ItemDlgDataFile, ACancelledFileDialogChangesNothing) {
    const std::string start = "[Default]\r\nタイトル1=A\r\n";
    WriteFile(start);
    Open();
    Click(*m_dlg, kChooseData); // nothing queued: cancelled
    EXPECT_EQ(m_ui->Events().size(), 1u);
    EXPECT_EQ(FileBytes(), Bytes(start));
}

// Each refused file is told at once, with the reader's words, and the binding stays as it was.
TEST_F(ItemDlgDataFile, ABadFileOrAPathCodePage932CannotHoldIsToldAndNotBound) {
    const std::string good = WriteData("good.csv", "disk\nD1\n");
    WriteFile("[Default]\r\nタイトル1=%{disk}\r\nDataFile=" + good + "\r\n");
    struct Case {
        const char* name;
        std::string bytes; // nothing written when empty and missing is set
        bool missing;
        const char* told; // a part of the message (UTF-8)
    };
    const Case cases[] = {
        {"empty.csv", "", false, "empty"},
        {"quote.csv", "disk\n\"D1\n", false, "（2 行目）"},
        {"bytes.csv", std::string("disk\nD\x80\xff\n"), false, "（2 行目）"},
        {"none.csv", "", true, "を読めません"},
        {"한글.csv", "disk\nD1\n", false, "書けない文字"},
        {"line\nbreak.csv", "disk\nD1\n", false, "書けない文字"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.missing ? (m_dir / c.name).string() : WriteData(c.name, c.bytes);
        const std::string before = FileBytes();
        m_ui->Clear();
        Choose(path);
        EXPECT_EQ(m_ui->BeepCount(), 1);
        ASSERT_EQ(m_ui->MessageTexts().size(), 1u);
        EXPECT_NE(MessagesUtf8()[0].find(c.told), std::string::npos) << MessagesUtf8()[0];
        EXPECT_EQ(FileBytes(), before) << "nothing bound";
        EXPECT_EQ(Label(kRowLine), QString("データ 1 / 1 行目"));
    }
}

// A file without a column the texts name is bound, and the user hears which column is missing.
TEST_F(ItemDlgDataFile, AFileWithoutAColumnTheTextsNameIsBoundWithAWord) {
    WriteFile("[Default]\r\nタイトル1=%{disk}\r\n社名1=%{owner}\r\n");
    Open();
    const std::string csv = WriteData("disks.csv", "disk\nD1\n");
    Choose(csv);
    EXPECT_EQ(Read("Default", "DataFile"), CString(csv));
    ASSERT_EQ(MessagesUtf8().size(), 1u);
    EXPECT_NE(MessagesUtf8()[0].find("「owner」の列がありません"), std::string::npos);
}

} // namespace
