// Choosing a label sheet: the options dialog's button opens the sheet dialog, typing filters
// the list, the drawing shows the chosen sheet, and OK stores the sheet into the title.
#include "dialogs/SheetDlg.h"
#include "dialogs/OptionDlg.h"
#include "dialogs/OptionDlgIds.h"
#include "dialogs/SheetDlgIds.h"
#include "settings/SheetGeometry.h"
#include "tests/dialogs/DialogFixture.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>

#include <cstdlib>
#include <unistd.h>

namespace {
// Drives the sheet dialog, alone and from the options dialog, against a small catalogue written to
// a temporary folder. Each test registers a handler with OnModal before calling DoModal, because
// DoModal returns only once the handler's clicks have closed the dialog. Checks on fields run
// inside the handler while the controls exist; the chosen sheet and the stored file are checked
// afterwards. The catalogue folder is shared by the whole process, so the expected rows, sizes and
// part numbers all depend on the templates written here.
constexpr int kSearch = SheetDlgIds::IDC_SEARCH;
constexpr int kList = SheetDlgIds::IDC_SHEETS;
constexpr int kDrawing = SheetDlgIds::IDC_DRAWING;
constexpr int kDetails = SheetDlgIds::IDC_DETAILS;
constexpr int kSheetButton = OptionDlgIds::IDC_SHEET;

// The catalogue of this test program: a small maker's file of our own, read once per process.
const std::string& TemplateFolder() {
    // The static's initializer runs on the first call only, so later tests reuse the folder. The
    // process id in its name keeps test programs running at the same time apart.
    static const std::string folder = [] {
        const std::string dir = (std::filesystem::temp_directory_path() /
                                 ("zadavivi-sheetdlg-" + std::to_string(::getpid())))
                                    .string();
        std::filesystem::create_directories(dir);
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before the folder is announced through the environment.
        std::ofstream(dir + "/paper-sizes.xml")
            << R"(<P><Paper-size id="US-Letter" _name="US Letter" width="8.5in" height="11in"/>
                  <Paper-size id="A4" _name="A4" width="210mm" height="297mm"/></P>)";
        // Part 5197 has no size or layout of its own, only equiv, yet the tests expect it listed
        // with the description of 5196.
        std::ofstream(dir + "/maker-templates.xml") << R"(<G>
  <Template brand="Maker" part="5196" size="US-Letter" _description="Diskette Labels">
    <Label-rectangle width="2.75in" height="2.75in"><Layout nx="3" ny="3" x0="0.125in" y0="0.5in" dx="2.75in" dy="3in"/></Label-rectangle></Template>
  <Template brand="Maker" part="5197" equiv="5196"/>
  <Template brand="Other" part="R-6" size="A4" _description="Round stickers">
    <Label-round radius="30mm"><Layout nx="2" ny="3" x0="30mm" y0="40mm" dx="90mm" dy="80mm"/></Label-round></Template>
</G>)";
        ::setenv("ZADAVIVI_TEMPLATE_DIR", dir.c_str(), 1);
        return dir;
    }();
    return folder;
}

class SheetDlgTest : public DialogFixture {
protected:
    void SetUp() override {
        // The environment variable must be set before anything reads the catalogue, so this comes
        // ahead of the fixture's own setup.
        TemplateFolder();
        DialogFixture::SetUp();
    }
    void TearDown() override { DialogFixture::TearDown(); }
    static QStringList Listed(const CWnd& d) { return ListTexts(d, kList); }
    static void Select(const CWnd& d, int row) {
        QListWidget* list = Control<QListWidget>(d, kList);
        // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to
        // the list widget.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
};

TEST_F(SheetDlgTest, TypingFiltersTheSheetsByEveryWord) {
    struct Case {
        const char* typed;
        QStringList listed;
    } const cases[] = {
        {"",
         {"Maker 5196  Diskette Labels", "Maker 5197  Diskette Labels",
          "Other R-6  Round stickers"}},
        {"maker", {"Maker 5196  Diskette Labels", "Maker 5197  Diskette Labels"}},
        {"maker 5197", {"Maker 5197  Diskette Labels"}},
        {"A4", {"Other R-6  Round stickers"}},
        {"nothing", {}},
    };
    m_ui->OnModal([&](CDialog& d) {
        // One dialog takes all the cases in turn, so going from "maker 5197" to "A4" also shows
        // that rows filtered out earlier come back. "A4" finds R-6 by its paper, which the row's
        // text does not contain.
        for (const Case& c : cases) {
            Retype(d, kSearch, c.typed);
            EXPECT_EQ(Listed(d), c.listed) << c.typed;
        }
        Click(d, IDCANCEL);
    });
    CSheetDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.Chosen(), nullptr);
}

// The drawing shows the paper and the chosen sheet's labels; the details name its paper, grid
// and label size.
TEST_F(SheetDlgTest, TheChosenSheetIsDrawnAndDescribed) {
    m_ui->OnModal([&](CDialog& d) {
        QWidget* drawing = WidgetOf(d.GetDlgItem(kDrawing));
        ASSERT_NE(drawing, nullptr);
        auto darkPixels = [&] {
            const QImage image = drawing->grab().toImage();
            int dark = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    dark += qGray(image.pixel(x, y)) < 160;
            return dark;
        };
        // Counted before any row is clicked, as the baseline for the drawing with labels.
        const int empty = darkPixels();
        Select(d, 0);
        // 2.75in times 25.4 is 69.85 mm. The round label below has a 30 mm radius, so its size is
        // given as the 60 mm diameter.
        EXPECT_EQ(Control<QLabel>(d, kDetails)->text(),
                  QString("US Letter\n3 x 3 枚\n69.85 x 69.85 mm"));
        const int withSheet = darkPixels();
        EXPECT_GT(withSheet, empty + 100);
        Select(d, 2);
        EXPECT_EQ(Control<QLabel>(d, kDetails)->text(), QString("A4\n2 x 3 枚\n60 x 60 mm"));
        // Only a difference is asked for, since the count may go either way with another paper and
        // six round labels instead of nine square ones.
        EXPECT_NE(darkPixels(), withSheet);
        Click(d, IDOK);
    });
    CSheetDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_NE(dlg.Chosen(), nullptr);
    EXPECT_EQ(dlg.Chosen()->Name(), "Other R-6");
}

TEST_F(SheetDlgTest, OkWithoutAChoiceIsRefused) {
    m_ui->OnModal([&](CDialog& d) {
        Retype(d, kSearch, "maker");
        // Two sheets still match "maker", so this OK leaves the dialog open and the handler can go
        // on typing.
        Click(d, IDOK);
        Retype(d, kSearch, "5197"); // a single match is chosen for the user
        Click(d, IDOK);
    });
    CSheetDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Exactly one message: the second OK went through without a complaint.
    EXPECT_EQ(MessagesUtf8(), std::vector<std::string>{"ラベル用紙を選んでください。"});
    EXPECT_EQ(dlg.Chosen()->Name(), "Maker 5197");
}

// From the options dialog: the chosen sheet fills in the layout's old values at once, and OK
// stores them with the exact geometry into the title.
TEST_F(SheetDlgTest, TheOptionsDialogStoresTheChosenSheetIntoTheTitle) {
    WriteFile("[Option]\r\nCurTitle=Disk\r\n[Disk]\r\nColumn=2\r\nLine=3\r\nWidth=275\r\n"
              "Height=275\r\nタイトル1=見出し\r\n");
    m_ui->OnModal([&](CDialog& d) {
        // The handler runs for both dialogs. The options dialog comes first, and its click on the
        // sheet button opens the sheet dialog, which re-enters the handler and takes this branch.
        // The click returns once the inner dialog has closed, so the fields can be read right
        // after it.
        if (auto* sheet = dynamic_cast<CSheetDlg*>(&d)) {
            Retype(*sheet, kSearch, "5196");
            Click(*sheet, IDOK);
            return;
        }
        Click(d, kSheetButton);
        EXPECT_EQ(EditText(d, OptionDlgIds::IDC_COLUMN), QString("3"));
        EXPECT_EQ(EditText(d, OptionDlgIds::IDC_LINE), QString("3"));
        EXPECT_EQ(EditText(d, OptionDlgIds::IDC_WIDTH), QString("275"));
        EXPECT_EQ(EditText(d, OptionDlgIds::IDC_GAP), QString("12"));
        EXPECT_EQ(EditText(d, OptionDlgIds::IDC_TOP), QString("55"));
        // The fields hold hundredths of an inch as whole numbers: 2.75in is 275, and the left
        // margin of 0.125in, 12.5, becomes 13.
        EXPECT_EQ(EditText(d, OptionDlgIds::IDC_LEFT), QString("13"));
        Click(d, IDOK);
    });
    COptionDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    const std::optional<CSheetGeometry> g = ReadSheetGeometry("Disk");
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->name, "Maker 5196");
    EXPECT_EQ(g->paperId, "US-Letter");
    // The geometry is kept in hundredths of a millimetre: 0.125in is 3.175 mm, rounded to 318. The
    // vertical gap is the 3in pitch less the 2.75in height, 0.25in or 635.
    EXPECT_EQ(g->left, 318);
    EXPECT_EQ(g->gapY, 635);
    const std::string bytes = FileBytes();
    EXPECT_NE(bytes.find("Column=3\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("Gap=12\r\n"), std::string::npos);
    // Saving the layout must leave the title's other entries as they were.
    EXPECT_NE(bytes.find(Bytes("タイトル1=見出し\r\n")), std::string::npos);
}

// A value changed by hand after choosing: the layout typed is the one stored, without the sheet.
TEST_F(SheetDlgTest, ALayoutChangedAfterChoosingIsStoredWithoutTheSheet) {
    WriteFile("[Option]\r\nCurTitle=Disk\r\n[Disk]\r\nColumn=2\r\n");
    m_ui->OnModal([&](CDialog& d) {
        if (auto* sheet = dynamic_cast<CSheetDlg*>(&d)) {
            Retype(*sheet, kSearch, "5196");
            Click(*sheet, IDOK);
            return;
        }
        Click(d, kSheetButton);
        // This has to follow the sheet's choice, which fills the gap in itself and would replace a
        // value typed earlier.
        Retype(d, OptionDlgIds::IDC_GAP, "20");
        Click(d, IDOK);
    });
    COptionDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(ReadSheetGeometry("Disk").has_value());
    // The key must be absent from the whole file, not just left empty.
    EXPECT_EQ(FileBytes().find("SheetName"), std::string::npos);
    EXPECT_NE(FileBytes().find("Gap=20\r\n"), std::string::npos);
}
} // namespace
