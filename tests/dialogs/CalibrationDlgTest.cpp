// The calibration dialog, driven through its widgets: readings typed as a user types them, the
// correction it shows, what OK stores for the printer (read back from the file), the refusals
// and their messages (nothing stored), the reset button, and the calibration page it prints.
#include "dialogs/CalibrationDlg.h"
#include "dialogs/CalibrationDlgIds.h"

#include "DialogFixture.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/PrintSeam.h"
#include "support/RecordingPageOutput.h"

#include <QLabel>

namespace {
// Drives the dialog through Run, which opens it for a named printer and lets a callback work its
// widgets inside the modal loop; labels are checked there, the profile's bytes before and after.
// The expected numbers rest on cross A belonging at 20 mm, 20 mm and cross B at 170 mm, 220 mm, so
// the nominal spans are 150 across and 200 along, and the distance 250. The measured span over the
// nominal one gives the printer's scale, what A's reading has beyond its scaled place gives the
// shift, and the correction undoes both.
constexpr int kPrinter = CalibrationDlgIds::IDC_PRINTER;
constexpr int kPrintPage = CalibrationDlgIds::IDC_PRINT_PAGE;
constexpr int kLeftA = CalibrationDlgIds::IDC_LEFT_A;
constexpr int kTopA = CalibrationDlgIds::IDC_TOP_A;
constexpr int kLeftB = CalibrationDlgIds::IDC_LEFT_B;
constexpr int kTopB = CalibrationDlgIds::IDC_TOP_B;
constexpr int kDistance = CalibrationDlgIds::IDC_DISTANCE;
constexpr int kResult = CalibrationDlgIds::IDC_RESULT;
constexpr int kReset = CalibrationDlgIds::IDC_RESET;
constexpr int kStored = CalibrationDlgIds::IDC_STORED;
constexpr int kResultAcross = CalibrationDlgIds::IDC_RESULT_ACROSS;
constexpr int kResultAlong = CalibrationDlgIds::IDC_RESULT_ALONG;
constexpr int kStoredAcross = CalibrationDlgIds::IDC_STORED_ACROSS;
constexpr int kStoredAlong = CalibrationDlgIds::IDC_STORED_ALONG;

class CalibrationDlgTest : public DialogFixture {
protected:
    // The print test installs a factory that refers to a recorder local to its body, so the seam
    // is put back before another test could print through it.
    void TearDown() override {
        ResetPrintSeams();
        DialogFixture::TearDown();
    }
    // The printer name and the callback must both be in place before DoModal: the dialog shows the
    // name and files the correction under it, and the callback runs inside the loop. The cast
    // holds because dlg is the dialog being opened.
    int Run(const char* printer, std::function<void(CCalibrationDlg&)> drive) {
        CCalibrationDlg dlg;
        dlg.m_strPrinter = printer;
        m_ui->OnModal([&](CDialog& d) { drive(static_cast<CCalibrationDlg&>(d)); });
        return dlg.DoModal();
    }
    static QString Label(const CWnd& d, int id) { return Control<QLabel>(d, id)->text(); }
    // The offsets' line and each axis's scale beside it.
    static std::array<QString, 3> Shown(const CWnd& d, int offsets, int across, int along) {
        return {Label(d, offsets), Label(d, across), Label(d, along)};
    }
    // The expected side of a comparison with the overload above. Where there is no correction,
    // both scale labels are empty.
    static std::array<QString, 3> Shown(const char* offsets, const char* across,
                                        const char* along) {
        return {QString::fromUtf8(offsets), QString::fromUtf8(across), QString::fromUtf8(along)};
    }
    // Values come as left A, top A, left B, top B, distance, the order BadReading uses too. Old
    // and new readings are mixed until the fifth is typed, so look at the result only after the
    // call.
    static void TypeReadings(CCalibrationDlg& d, const std::array<const char*, 5>& values) {
        const int ids[] = {kLeftA, kTopA, kLeftB, kTopB, kDistance};
        for (int i = 0; i < 5; ++i)
            Retype(d, ids[i], QString::fromUtf8(values[i]));
    }
};

TEST_F(CalibrationDlgTest, ShowsTheCorrectionAsTypedAndOkStoresItForThePrinter) {
    WriteFile("[Option]\r\nCurTitle=Disk\r\n[Disk]\r\nColumn=2\r\n");
    const std::string before = FileBytes();
    const int result = Run("office_laser", [&](CCalibrationDlg& d) {
        EXPECT_EQ(d.GetWindowText(), Sjis("位置補正"));
        EXPECT_EQ(Label(d, kPrinter), QString("office_laser"));
        EXPECT_EQ(Shown(d, kStored, kStoredAcross, kStoredAlong), Shown("今の補正: なし", "", ""));
        const auto none = Shown("補正: (5 つの値を正しく入力すると表示されます)", "", "");
        EXPECT_EQ(Shown(d, kResult, kResultAcross, kResultAlong), none);
        // The printer puts everything 1 mm right and 2 mm low, at 98 % on both axes.
        TypeReadings(d, {"20.6", "21.6", "167.6", "217.6", "245"});
        // The spans are 167.6 - 20.6 = 147 of 150 and 217.6 - 21.6 = 196 of 200, both 98 %, so the
        // scale is 1 / 0.98 = 102.04 %. At 98 % A belongs at 19.6, which leaves shifts of 1.0 and
        // 2.0 mm; divided by 0.98 and negated they are -1.02 and -2.04.
        EXPECT_EQ(Shown(d, kResult, kResultAcross, kResultAlong),
                  Shown("補正: 右へ -1.02 mm、下へ -2.04 mm", "横 102.04 %", "縦 102.04 %"));
        // Its feed at 101 % instead, as the readings from the top say while they are typed.
        Retype(d, kTopB, QString("224.2"));
        // The spans are now 147 and 224.2 - 21.6 = 202.6, a distance of about 250.3 against the
        // 245 still in its field.
        EXPECT_EQ(Shown(d, kResult, kResultAcross, kResultAlong), none)
            << "B's reading from the top no longer matches the distance";
        Retype(d, kTopA, QString("22.2"));
        Retype(d, kDistance, QString("249.8"));
        // Along the feed the span is 224.2 - 22.2 = 202 of 200, so 1 / 1.01 = 99.01 %, and the
        // shift 22.2 - 20.2 = 2.0 becomes -2.0 / 1.01 = -1.98. Spans of 147 and 202 make 249.83,
        // so the typed 249.8 shows that the match has some tolerance.
        EXPECT_EQ(Shown(d, kResult, kResultAcross, kResultAlong),
                  Shown("補正: 右へ -1.02 mm、下へ -1.98 mm", "横 102.04 %", "縦 99.01 %"));
        EXPECT_EQ(FileBytes(), before) << "nothing is stored before OK";
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(MessagesUtf8().empty());
    // The numbers are right, down, scale across, scale along. The section name starts with "|",
    // which the title dialog refuses in a name, so no title entered there can share the section.
    EXPECT_EQ(FileBytes(),
              before + "[|PrinterCalibration]\r\noffice_laser=-1.02 -1.98 102.04 99.01\r\n");

    // Opened again, the dialog shows what is stored; a new OK replaces it in place, in the
    // one-scale form when both scales are the same.
    Run("office_laser", [&](CCalibrationDlg& d) {
        EXPECT_EQ(Shown(d, kStored, kStoredAcross, kStoredAlong),
                  Shown("今の補正: 右へ -1.02 mm、下へ -1.98 mm", "横 102.04 %", "縦 99.01 %"));
        // Spans of exactly 150 and 200 give 100 % on both axes and leave shifts of 1.5 and 0.8 mm,
        // hence a line of three numbers.
        TypeReadings(d, {"21.5", "20.8", "171.5", "220.8", "250"});
        Click(d, IDOK);
    });
    EXPECT_EQ(FileBytes(), before + "[|PrinterCalibration]\r\noffice_laser=-1.50 -0.80 100.00\r\n");
}

struct BadReading {
    // Becomes the test's suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::array<const char*, 5> readings;
    int focused; // the field the message names gets the focus
    const char* message;
};

class CalibrationDlgRefusal : public CalibrationDlgTest,
                              public ::testing::WithParamInterface<BadReading> {};

TEST_P(CalibrationDlgRefusal, IsToldNamingTheFieldAndStoresNothing) {
    const BadReading& c = GetParam();
    WriteFile("[PrinterCalibration]\r\nlabel=1.00 1.00 100.00\r\n");
    const std::string before = FileBytes();
    const int result = Run("label", [&](CCalibrationDlg& d) {
        TypeReadings(d, c.readings);
        Click(d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible()) << "a refused OK keeps the dialog open";
        // focusWidget() names the dialog's own focus child even while its window is not the active
        // one.
        EXPECT_EQ(WidgetOf(d.GetDlgItem(c.focused)), WidgetOf(&d)->focusWidget());
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(MessagesUtf8(), std::vector<std::string>{c.message});
    EXPECT_EQ(m_ui->BeepCount(), 1);
    EXPECT_EQ(FileBytes(), before);
}

// The 80 %, 115 % and 25 mm rows carry a distance that fits their spans, such as 233.2 for 120 by
// 200, so only the check they are meant for can refuse them. The last row's span of 175 is also
// out of range at 117 %, yet the message is about the distance: 175 by 200 makes 265.8, not 250.
// The distance must therefore be checked before the scales.
INSTANTIATE_TEST_SUITE_P(
    Readings, CalibrationDlgRefusal,
    ::testing::Values(
        BadReading{"empty",
                   {"", "20", "170", "220", "250"},
                   kLeftA,
                   "「十字 A の左端からの距離」に数値を mm 単位で入力してください。"},
        BadReading{"word",
                   {"20", "20", "170", "二百二十", "250"},
                   kTopB,
                   "「十字 B の上端からの距離」に数値を mm 単位で入力してください。"},
        BadReading{"negative",
                   {"20", "-1", "170", "220", "250"},
                   kTopA,
                   "「十字 A の上端からの距離」には 0 より大きい値を入力してください。"},
        BadReading{
            "scan_80_percent",
            {"20", "20", "140", "220", "233.2"},
            kLeftB,
            "「十字 B の左端からの距離」から求めた横の倍率が 90 % から 110 % の範囲にありません。"
            "測り直してください。"},
        BadReading{
            "feed_115_percent",
            {"20", "20", "170", "250", "275"},
            kTopB,
            "「十字 B の上端からの距離」から求めた縦の倍率が 90 % から 110 % の範囲にありません。"
            "測り直してください。"},
        BadReading{"offset_25_mm",
                   {"45", "20", "195", "220", "250"},
                   kLeftA,
                   "「十字 A の左端からの距離」から求めたずれが 20 mm "
                   "を超えています。測り直してください。"},
        BadReading{"distance_not_matching",
                   {"20", "20", "195", "220", "250"},
                   kDistance,
                   "「十字 A から B までの距離」が、十字の左端・上端からの距離から求めた距離と"
                   "合いません。測り直してください。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalibrationDlgTest, CancelStoresNothingAndResetRemovesOnlyThisPrinter) {
    // This section is spelled without the "|" that OK writes; the dialog still shows its line as
    // stored, and reset removes it from here.
    WriteFile("[Option]\r\nCurTitle=Disk\r\n[PrinterCalibration]\r\nlabel=1.00 1.00 "
              "100.00\r\nother=2.00 2.00 "
              "100.00\r\n");
    Run("label", [&](CCalibrationDlg& d) {
        TypeReadings(d, {"21", "21", "171", "221", "250"});
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(FileBytes(),
              Bytes("[Option]\r\nCurTitle=Disk\r\n[PrinterCalibration]\r\nlabel=1.00 1.00 "
                    "100.00\r\nother=2.00 2.00 100.00\r\n"));
    Run("label", [&](CCalibrationDlg& d) {
        // A line of the one-scale form: both axes at its scale.
        EXPECT_EQ(Shown(d, kStored, kStoredAcross, kStoredAlong),
                  Shown("今の補正: 右へ 1.00 mm、下へ 1.00 mm", "横 100.00 %", "縦 100.00 %"));
        // Reset acts on the file at once, so the Cancel after it does not bring the line back.
        Click(d, kReset);
        EXPECT_EQ(Shown(d, kStored, kStoredAcross, kStoredAlong), Shown("今の補正: なし", "", ""));
        EXPECT_TRUE(d.IsWindowVisible());
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(
        FileBytes(),
        Bytes("[Option]\r\nCurTitle=Disk\r\n[PrinterCalibration]\r\nother=2.00 2.00 100.00\r\n"));
}

// The page goes to the printer the dialog is for; here the test catches its drawing.
TEST_F(CalibrationDlgTest, PrintsTheCalibrationPageWithItsCrosshairsWhereTheReadingsExpectThem) {
    // Must outlive Run: the factory holds it by reference and hands out outputs that forward to
    // it, and the pages are read after the dialog has closed.
    CRecordingPageOutput pages;
    SetPrintOutputFactory([&] { return std::make_unique<CForwardingPageOutput>(pages); });
    Run("label", [&](CCalibrationDlg& d) {
        Click(d, kPrintPage);
        Click(d, IDCANCEL);
    });
    ASSERT_EQ(pages.Pages().size(), 1u);
    EXPECT_TRUE(pages.Ended());
    const CRecordingDC& page = *pages.Pages()[0];
    // Crosshair centres, in 0.1 mm with y upwards: each has a horizontal and a vertical arm 4 mm
    // long each way.
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{200, 200}, {1700, 200}, {200, 2200}, {1700, 2200}}) {
        // MM_LOMETRIC counts y upwards, so a point down the page is negative. For the centre 1700,
        // 2200 the arms run from (1660, -2200) to (1740, -2200) and from (1700, -2160) to (1700,
        // -2240). Start and end are compared as drawn, so the same line drawn backwards would not
        // match.
        bool across = false, down = false;
        for (const RecordedOp& op : page.Lines()) {
            EXPECT_EQ(op.mapMode, MM_LOMETRIC);
            across |= op.from == CPoint(x - 40, -y) && op.to == CPoint(x + 40, -y);
            down |= op.from == CPoint(x, -(y - 40)) && op.to == CPoint(x, -(y + 40));
        }
        EXPECT_TRUE(across && down) << x << "," << y;
    }
    std::vector<std::string> texts;
    for (const RecordedOp& op : page.Texts())
        texts.push_back(Cp932ToUtf8(op.text));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "プリンタ: label"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "100"), texts.end())
        << "the rulers are numbered";
    EXPECT_TRUE(MessagesUtf8().empty());
    // The test writes no profile itself, so a file here could only come from the dialog.
    EXPECT_FALSE(FileExists()) << "printing the page stores nothing";
}

} // namespace
