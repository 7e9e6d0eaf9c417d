// The whole program as a new user meets it: an empty profile, a sheet for FD labels set up in
// the options under a new title, three items and a serial text typed in the item input dialog,
// one of them centred, a decoration line, and two pages printed to PDF whose texts and serial
// numbers are read back with pdftotext.
#include "tests/app/ProgramFixture.h"

#include "dialogs/ItemDlgIds.h"
#include "dialogs/LineDlg.h"
#include "dialogs/LineDlgIds.h"
#include "dialogs/OptionDlgIds.h"
#include "dialogs/TitleDlg.h"
#include "dialogs/TitleDlgIds.h"
#include "platform/gdi/PageOutput.h"
#include "platform/ui/PrintSeam.h"
#include "tests/print/ToolRun.h"

#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <deque>

namespace {
using printtest::Quote;
using printtest::RunCommand;

class WalkthroughTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        ResetPrintSeams();
        // Each modal dialog that opens takes the next step of the walk; one that nobody
        // expected fails the test (and is cancelled).
        m_ui->OnModal([this](CDialog& d) {
            if (m_steps.empty()) {
                ADD_FAILURE() << "an unexpected dialog opened: " << Cp932ToUtf8(d.GetWindowText());
                return;
            }
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            step(d);
        });
    }
    void TearDown() override {
        ResetPrintSeams();
        ProgramFixture::TearDown();
    }
    template <class D> void Then(std::function<void(D&)> step) {
        m_steps.push_back([step](CDialog& d) {
            auto* dialog = dynamic_cast<D*>(&d);
            ASSERT_NE(dialog, nullptr)
                << "another dialog opened: " << Cp932ToUtf8(d.GetWindowText());
            step(*dialog);
        });
    }
    // The program starts as its main() starts it.
    void StartProgram() {
        ASSERT_TRUE(m_app->InitInstance());
        ASSERT_NE(Frame(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainWindow()));
    }
    void Choose(UINT id) {
        QAction* action = MenuAction(id);
        ASSERT_NE(action, nullptr) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }
    std::string Pdftotext(const std::string& pdf, int page, const char* extra = "") {
        return RunCommand("pdftotext " + std::string(extra) + " -f " + std::to_string(page) +
                              " -l " + std::to_string(page) + " " + Quote(pdf) + " -",
                          (m_dir / "pdftotext.err").string())
            .out;
    }

    std::deque<std::function<void(CDialog&)>> m_steps;
};

// Double-clicks the entry with this text in a list box, as a user picks an item.
void DoubleClickEntry(const CWnd& dialog, int id, const QString& text) {
    auto* list = Control<QListWidget>(dialog, id);
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    const QPoint at = list->visualItemRect(found[0]).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

std::vector<int> SerialsOf(const std::string& text) {
    std::vector<int> serials;
    const QRegularExpression serial("No\\.(\\d+)");
    for (auto it = serial.globalMatch(QString::fromStdString(text)); it.hasNext();)
        serials.push_back(it.next().captured(1).toInt());
    std::sort(serials.begin(), serials.end());
    return serials;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

TEST_F(WalkthroughTest, ANewUserSetsUpFdLabelsTypesThemAndPrintsTwoPages) {
    ASSERT_FALSE(FileExists());
    StartProgram();

    // 1. The options: a new title "FDラベル" from the title list, FD labels, 2 x 5 a page,
    //    two pages a run.
    Then<COptionDlg>([](COptionDlg& d) {
        EXPECT_EQ(EditText(d, OptionDlgIds::IDC_TITLE), QString("Default"));
        Click(d, OptionDlgIds::IDC_SELECT_TITLE); // 設定選択
        EXPECT_EQ(EditText(d, OptionDlgIds::IDC_TITLE), QString("FDラベル"));
        QTest::mouseClick(Control<QAbstractButton>(d, OptionDlgIds::IDC_FD_ONLY),
                          Qt::LeftButton); // FD専用
        EXPECT_EQ(EditText(d, OptionDlgIds::IDC_WIDTH), QString("275"));
        EXPECT_EQ(EditText(d, OptionDlgIds::IDC_HEIGHT), QString("200"));
        Retype(d, OptionDlgIds::IDC_LINE, "5");
        Retype(d, OptionDlgIds::IDC_MAX_PAGE, "2");
        Click(d, IDOK);
    });
    Then<CTitleDlg>([](CTitleDlg& t) {
        Retype(t, TitleDlgIds::IDC_TITLE, "FDラベル");
        Click(t, TitleDlgIds::IDC_ADD); // 追加
        Click(t, IDOK);
    });
    Choose(ID_OPTIONS);
    ASSERT_TRUE(m_steps.empty());
    EXPECT_EQ(m_app->GetProfileString("Option", "CurTitle"), Sjis("FDラベル"));
    EXPECT_EQ(m_app->GetProfileString(Sjis("FDラベル"), "Height"), CString("200"));
    Viewport()->repaint(); // the sheet now shows the new title's layout
    EXPECT_EQ(SheetView()->m_nRows, 5);
    EXPECT_EQ(SheetView()->m_nLabelHeight, 200);

    // 2. The item input dialog: three items and the serial text, one item centred, a line.
    Choose(ID_ITEM_INPUT);
    ASSERT_EQ(ItemDialogs().size(), 1u);
    CItemDlg& items = *ItemDialogs().front();
    EXPECT_EQ(EditText(items, ItemDlgIds::IDC_TITLE), QString("FDラベル"));
    EXPECT_EQ(EditText(items, ItemDlgIds::IDC_ITEM), QString("タイトル1"));
    Retype(items, ItemDlgIds::IDC_CONTENT, "会計データ");
    Retype(items, ItemDlgIds::IDC_YPOS, "30");

    DoubleClickEntry(items, ItemDlgIds::IDC_ITEM_LIST, "社名1");
    EXPECT_EQ(EditText(items, ItemDlgIds::IDC_ITEM), QString("社名1"));
    Retype(items, ItemDlgIds::IDC_CONTENT, "ZadAviviy工房");
    Retype(items, ItemDlgIds::IDC_XPOS, "20");
    Retype(items, ItemDlgIds::IDC_YPOS, "150");

    DoubleClickEntry(items, ItemDlgIds::IDC_ITEM_LIST, "サブタイトル1");
    Retype(items, ItemDlgIds::IDC_CONTENT, "1999年度");
    Retype(items, ItemDlgIds::IDC_XPOS, "20");
    Retype(items, ItemDlgIds::IDC_YPOS, "80");

    DoubleClickEntry(items, ItemDlgIds::IDC_ITEM_LIST, "シリアル");
    EXPECT_TRUE(Control<QLineEdit>(items, ItemDlgIds::IDC_INITIAL)->isEnabled());
    Retype(items, ItemDlgIds::IDC_INITIAL, "1");
    Retype(items, ItemDlgIds::IDC_MAX, "20");
    Retype(items, ItemDlgIds::IDC_CONTENT, "No.%i");
    Retype(items, ItemDlgIds::IDC_XPOS, "180");
    Retype(items, ItemDlgIds::IDC_YPOS, "150");

    DoubleClickEntry(items, ItemDlgIds::IDC_ITEM_LIST, "タイトル1");
    EXPECT_EQ(EditText(items, ItemDlgIds::IDC_CONTENT), QString("会計データ"));
    Click(items, ItemDlgIds::IDC_CENTERING); // ｾﾝﾀﾘﾝｸﾞ
    const int centredX = EditText(items, ItemDlgIds::IDC_XPOS).toInt();
    EXPECT_GT(centredX, 0);

    Then<CLineDlg>([](CLineDlg& l) {
        Retype(l, LineDlgIds::IDC_START_X, "0");
        Retype(l, LineDlgIds::IDC_START_Y, "60");
        Retype(l, LineDlgIds::IDC_END_X, "265");
        Retype(l, LineDlgIds::IDC_END_Y, "60");
        Retype(l, LineDlgIds::IDC_WIDTH, "2");
        Click(l, IDOK);
    });
    Click(items, ItemDlgIds::IDC_LINE1); // 装飾線1
    ASSERT_TRUE(m_steps.empty());
    Click(items, IDOK);
    QApplication::processEvents();
    EXPECT_TRUE(ItemDialogs().empty());

    const CString title = Sjis("FDラベル");
    EXPECT_EQ(m_app->GetProfileString(title, Sjis("シリアル")), CString("No.%i"));
    EXPECT_EQ(m_app->GetProfileString(title, "Max"), CString("20"));
    EXPECT_EQ(m_app->GetProfileString(title, "Line1ex"), CString("265"));
    EXPECT_EQ(m_app->GetProfileString(title, "Line1Width"), CString("2"));
    EXPECT_EQ(m_app->GetProfileString(title, Sjis("タイトル1xpos")),
              CString(std::to_string(centredX).c_str()));

    // 3. Print the run to PDF: the print dialog offers both pages and is confirmed.
    const std::string pdf = (m_dir / "labels.pdf").string();
    std::vector<PrintDialogRequest> asked;
    SetPrintDialogAnswer([&](PrintDialogRequest& request) {
        asked.push_back(request);
        return true;
    });
    std::vector<std::string> printMessages;
    SetPrintMessageAnswer([&](const CString& text, bool) {
        printMessages.push_back(Cp932ToUtf8(text));
        return true;
    });
    SetPrintOutputFactory([&] { return MakePdfOutput(pdf, kPaperA4); });
    Choose(ID_FILE_PRINT);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].maxPage, 2);
    EXPECT_TRUE(printMessages.empty());
    EXPECT_TRUE(m_ui->MessageTexts().empty()); // no message box on the way
    ASSERT_TRUE(std::filesystem::exists(pdf));

    // 4. Read the pages back: ten labels a page, numbers running on from page to page.
    const std::string info =
        RunCommand("pdfinfo " + Quote(pdf), (m_dir / "pdfinfo.err").string()).out;
    EXPECT_TRUE(QString::fromStdString(info).contains(QRegularExpression("Pages:\\s+2\\n")))
        << info;
    const std::string page1 = Pdftotext(pdf, 1), page2 = Pdftotext(pdf, 2);
    EXPECT_EQ(SerialsOf(page1), Range(1, 10)) << page1;
    EXPECT_EQ(SerialsOf(page2), Range(11, 20)) << page2;
    for (const std::string* page : {&page1, &page2}) {
        EXPECT_EQ(Count(*page, "会計データ"), 10u);
        EXPECT_EQ(Count(*page, "ZadAviviy工房"), 10u);
        EXPECT_EQ(Count(*page, "1999年度"), 10u);
    }

    // The centred title stands in the middle of its label: the first label's origin lies
    // 0.15 inch from the page's left edge (left offset 0.10 and the origin's 0.05), its width
    // is 2.75 inch, so the middle is at 1.525 inch = 109.8 pt.
    const std::string boxes = Pdftotext(pdf, 1, "-bbox");
    const QRegularExpression word(
        "xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>会計データ<");
    const QRegularExpressionMatch first = word.match(QString::fromStdString(boxes));
    ASSERT_TRUE(first.hasMatch()) << boxes.substr(0, 2000);
    const double middle = (first.captured(1).toDouble() + first.captured(2).toDouble()) / 2;
    EXPECT_NEAR(middle, 1.525 * 72, 3.0);

    // The decoration line runs across the first label 0.60 inch below its top edge, which lies
    // 0.05 inch below the page's top (0.10 offset up from the default place). At 100 dpi one
    // pixel is 1/100 inch: the line covers rows 65 and 66 from x 15 to 280, under no text at x 260.
    const std::string raster = (m_dir / "page1").string();
    RunCommand("pdftoppm -gray -r 100 -f 1 -l 1 -singlefile " + Quote(pdf) + " " + Quote(raster),
               (m_dir / "pdftoppm.err").string());
    const QImage page(QString::fromStdString(raster + ".pgm"));
    ASSERT_FALSE(page.isNull());
    auto darkest = [&](int x, int fromY, int toY) {
        int value = 255;
        for (int y = fromY; y <= toY; ++y)
            value = std::min(value, qGray(page.pixel(x, y)));
        return value;
    };
    EXPECT_LT(darkest(260, 63, 68), 100); // the line
    EXPECT_GT(darkest(260, 52, 60), 200); // blank above it
    EXPECT_GT(darkest(260, 70, 78), 200); // and below it
    EXPECT_GT(darkest(290, 63, 68), 200); // it ends before the next label
}
} // namespace
