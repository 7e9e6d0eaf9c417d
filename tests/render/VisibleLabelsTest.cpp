// The sheet draws only what can reach the surface, and what it draws is exactly the whole
// sheet's picture: each sheet below is painted on a picture directly, and label by label on an
// unbounded recording whose every operation is then replayed on a second picture; the two
// pictures must agree in every pixel, and the serial counter must end at the same number.
#include "TextOnPage.h"
#include "ViewFixture.h"

#include "platform/gdi/ImageSurface.h"
#include "platform/text/CodePage.h"
#include "platform/text/Int16.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

// Nine items with text in varied fonts and three decoration lines, as a user's dense design.
Keys FullDesign(int labelWidth) {
    Keys keys;
    for (int item = 0; item < kItemCount; ++item) {
        const std::string name = ItemName(item).bytes();
        keys.push_back({name, item == kItemSerial ? "No.%i" : Sjis("見本ABC").bytes()});
        keys.push_back({name + "xpos", std::to_string(2 + 3 * item)});
        keys.push_back({name + "ypos", std::to_string(4 * item)});
        keys.push_back({name + "Font", "-" + std::to_string(5 + item % 4) + " 0 0 0 " +
                                           (item % 3 == 0 ? "700" : "400") + " " +
                                           (item == 5 ? "1" : "0") + " " + (item == 6 ? "1" : "0") +
                                           " 0 128 1 2 1 1 " + std::to_string(item * 40)});
        keys.push_back({name + "FontFace", Sjis(item % 2 ? "ＭＳ ゴシック" : "ＭＳ 明朝").bytes()});
    }
    for (int line = 1; line <= 3; ++line) {
        const std::string n = "Line" + std::to_string(line);
        keys.push_back({n + "sx", "1"});
        keys.push_back({n + "sy", std::to_string(10 * line)});
        keys.push_back({n + "ex", std::to_string(labelWidth - 8)});
        keys.push_back({n + "ey", std::to_string(10 * line)});
        keys.push_back({n + "Width", std::to_string(line)});
        keys.push_back({n + "Col", std::to_string(255 * line)});
    }
    return keys;
}

Keys Join(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct SheetCase {
    const char* name;
    Keys keys;
    int dpi = 100;
    bool printing = false;
    bool itemDialogOpen = false;
    int serial = 0; // a printed page's first number and last number (OnPrint sets them)
    int serialMax = 0;
    bool mostlyOffThePage = false; // most labels cannot be seen and must not be drawn
};

void PrintTo(const SheetCase& sheet, std::ostream* os) {
    *os << sheet.name;
}

std::vector<SheetCase> Cases() {
    std::vector<SheetCase> cases;
    const Keys small = FullDesign(78);
    cases.push_back({"DefaultTwoByThree", FullDesign(275), 100});
    cases.push_back({"DefaultTwoByThreeAt96Dpi", FullDesign(275), 96});
    cases.push_back({"EmptyProfile", {}, 96});
    cases.push_back({"TenByTwenty",
                     Join(small, {{"Column", "10"},
                                  {"Line", "20"},
                                  {"Width", "78"},
                                  {"Height", "48"},
                                  {"Gap", "2"},
                                  {"Initial", "1"},
                                  {"Max", "1000"}}),
                     96});
    cases.push_back({"HundredByHundred",
                     Join(small, {{"Column", "100"},
                                  {"Line", "100"},
                                  {"Width", "78"},
                                  {"Height", "48"},
                                  {"Gap", "2"},
                                  {"Initial", "1"},
                                  {"Max", "32000"}}),
                     100});
    cases.back().mostlyOffThePage = true;
    // A pitch of a quarter turn and a bit: columns 4 and 8 (rows 4 and 8) wrap back onto the page.
    cases.push_back({"PitchWrapsBackOntoThePage",
                     Join(small, {{"Column", "12"},
                                  {"Line", "12"},
                                  {"Width", "16474"},
                                  {"Height", "16474"},
                                  {"Gap", "10"},
                                  {"Initial", "1"},
                                  {"Max", "500"}}),
                     100});
    // The first column lies far right; later ones wrap to the far left and walk onto the page.
    cases.push_back({"LeftOffsetWrapsColumnsAround",
                     Join(small, {{"Column", "120"},
                                  {"Line", "3"},
                                  {"Width", "300"},
                                  {"Height", "60"},
                                  {"Gap", "10"},
                                  {"Left", "32700"},
                                  {"Initial", "-5"},
                                  {"Max", "32767"}}),
                     100});
    // Rows far above the page wrap round below it and up.
    cases.push_back({"TopOffsetWrapsRowsAround",
                     Join(small, {{"Column", "3"},
                                  {"Line", "150"},
                                  {"Width", "100"},
                                  {"Height", "300"},
                                  {"Gap", "10"},
                                  {"Top", "-32000"},
                                  {"Initial", "1"},
                                  {"Max", "2000"}}),
                     100});
    // A decoration line whose end wraps runs across the whole page from a label far off it.
    cases.push_back({"DecorationLineEndWrapsAcrossThePage",
                     {{"Column", "2"},
                      {"Line", "2"},
                      {"Width", "300"},
                      {"Height", "300"},
                      {"Left", "32400"},
                      {"Top", "-32000"},
                      {"Line1sx", "0"},
                      {"Line1sy", "100"},
                      {"Line1ex", "1000"},
                      {"Line1ey", "100"},
                      {"Line1Width", "4"},
                      {"Line2sx", "10"},
                      {"Line2sy", "0"},
                      {"Line2ex", "10"},
                      {"Line2ey", "-1200"},
                      {"Line2Width", "0"}},
                     100});
    // Texts anchored off the page that reach onto it: turned half round from the right, turned a
    // quarter from below, and stretched wide from the left.
    cases.push_back({"TurnedAndStretchedTextsReachInFromOffThePage",
                     {{"Column", "3"},
                      {"Line", "4"},
                      {"Width", "900"},
                      {"Height", "400"},
                      {"Gap", "0"},
                      {"Left", "-900"},
                      {"Top", "-300"},
                      {Sjis("タイトル1").bytes(), Sjis("回転した長い見出しの文字列").bytes()},
                      {Sjis("タイトル1Font").bytes(), "-40 0 1800 0 400 0 0 0 128 1 2 1 1 0"},
                      {Sjis("タイトル2").bytes(), "UPWARDS TEXT"},
                      {Sjis("タイトル2Font").bytes(), "-30 0 900 0 700 1 1 1 128 1 2 1 1 255"},
                      {Sjis("タイトル2xpos").bytes(), "300"},
                      {Sjis("社名1").bytes(), Sjis("横長").bytes()},
                      {Sjis("社名1Font").bytes(), "-20 150 0 0 400 0 0 0 128 1 2 1 1 0"},
                      {Sjis("社名1xpos").bytes(), "600"}},
                     100});
    // Transparent text over the lines; the numbers run out after a few labels, which then show
    // their lines alone.
    cases.push_back({"TransparentWithTheNumbersUsedUp",
                     Join(small, {{"Column", "10"},
                                  {"Line", "20"},
                                  {"Width", "78"},
                                  {"Height", "48"},
                                  {"Gap", "2"},
                                  {"Initial", "3"},
                                  {"Max", "40"}}),
                     100});
    cases.back().keys.push_back({"@PrintMode:bTransparent", "1"});
    cases.push_back(
        {"ItemDialogOpenDrawsOneLabelWithItsGuides", FullDesign(275), 100, false, true});
    // Page 300 of a run on paper: its numbers start past 32767 and wrap.
    cases.push_back(
        {"PrintedPageWithWrappedNumbers",
         Join(small,
              {{"Column", "10"}, {"Line", "20"}, {"Width", "78"}, {"Height", "48"}, {"Gap", "2"}}),
         150, true, false, 32600, 32767});
    return cases;
}

class VisibleLabels : public ViewFixture, public ::testing::WithParamInterface<SheetCase> {
protected:
    // The design is written as one file, as a user's profile is (key by key would replace the
    // file a hundred times).
    void SetUp() override {
        ViewFixture::SetUp();
        std::string title = "[Default]\r\n";
        std::string printMode = "[PrintMode]\r\n";
        for (const auto& [key, value] : GetParam().keys) {
            if (key.rfind("@PrintMode:", 0) == 0)
                printMode += key.substr(11) + "=" + value + "\r\n";
            else
                title += key + "=" + value + "\r\n";
        }
        std::ofstream(m_dir / "ZADAVIVI.INI", std::ios::binary) << title << printMode;
        m_app->Profile().Revalidate();
    }
    void Prepare() {
        View().m_bItemDlgOpen = GetParam().itemDialogOpen ? TRUE : FALSE;
        View().m_nSerial = static_cast<std::int16_t>(GetParam().serial);
        View().m_nSerialMax = static_cast<std::int16_t>(GetParam().serialMax);
    }
};

// Every operation of a recording, done again on a picture in the state it ran in.
void Replay(const CRecordingDC& recording, CDC* dc) {
    for (const RecordedOp& op : recording.Ops()) {
        dc->SetMapMode(op.mapMode);
        CPen pen(op.penStyle, op.penWidth, op.penColor);
        CFont font;
        font.CreateFontIndirect(&op.font);
        CPen* oldPen = dc->SelectObject(&pen);
        CFont* oldFont = dc->SelectObject(&font);
        dc->SetTextColor(op.textColor);
        dc->SetBkColor(op.bkColor);
        dc->SetBkMode(op.bkMode);
        if (op.kind == RecordedOp::Kind::Line) {
            dc->MoveTo(op.from.x, op.from.y);
            dc->LineTo(op.to.x, op.to.y);
        } else {
            dc->TextOut(op.from.x, op.from.y, op.text);
        }
        dc->SelectObject(oldFont);
        dc->SelectObject(oldPen);
    }
}

// The two pictures are drawn with the same operations in the same order, so they are compared
// exactly: a glyph edge smoothed a few levels apart is a fault as much as a label left out.
int DifferingPixels(const CImageSurface& a, const CImageSurface& b, int& firstX, int& firstY) {
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
    return differing;
}

TEST_P(VisibleLabels, PictureAndSerialNumbersMatchTheLabelByLabelDrawing) {
    const SheetCase& sheet = GetParam();
    const int width = 850 * sheet.dpi / 100; // a letter page
    const int height = 1100 * sheet.dpi / 100;

    CRecordingDC everything(sheet.printing, sheet.dpi); // no bounds: every label is drawn
    Prepare();
    Draw(everything);
    const std::int16_t serialAfterAll = View().m_nSerial;
    CImageSurface labelByLabel(width, height, sheet.dpi, sheet.printing);
    Replay(everything, labelByLabel.DC());

    CImageSurface direct(width, height, sheet.dpi, sheet.printing);
    Prepare();
    View().PaintOn(direct.DC());
    EXPECT_EQ(View().m_nSerial, serialAfterAll)
        << "the counter ends where the whole sheet leaves it";

    int x = -1;
    int y = -1;
    const int differing = DifferingPixels(direct, labelByLabel, x, y);
    EXPECT_EQ(differing, 0) << "first at (" << x << ", " << y << ")";
    if (differing != 0) {
        direct.SavePng(::testing::TempDir() + std::string(sheet.name) + "-direct.png");
        labelByLabel.SavePng(::testing::TempDir() + std::string(sheet.name) + "-reference.png");
    }

    // The same bounds on a recording: it keeps only operations of labels that can be seen, and
    // each text it keeps is one the whole sheet drew at that point.
    CRecordingDC bounded(sheet.printing, sheet.dpi);
    bounded.SetDeviceClip(CRect(0, 0, width, height));
    Prepare();
    Draw(bounded);
    EXPECT_EQ(View().m_nSerial, serialAfterAll);
    EXPECT_LE(bounded.Ops().size(), everything.Ops().size());
    if (sheet.mostlyOffThePage) {
        EXPECT_LT(bounded.Ops().size() * 5, everything.Ops().size())
            << "labels off the page are drawn";
    }
    std::size_t at = 0;
    for (const RecordedOp& op : bounded.Texts()) {
        const auto all = everything.Texts();
        while (at < all.size() && !(all[at].from == op.from && all[at].text == op.text))
            ++at;
        ASSERT_LT(at, all.size()) << "a text the whole sheet did not draw in this order: "
                                  << op.text.bytes();
    }
    // And it keeps every text the whole sheet draws onto the page: one left out is lost.
    std::multiset<std::tuple<int, int, std::string>> kept;
    for (const RecordedOp& op : bounded.Texts())
        kept.insert({op.from.x, op.from.y, op.text.bytes()});
    for (const RecordedOp& op : everything.Texts())
        if (TextCoversPage(op, sheet.dpi, 850, 1100)) {
            EXPECT_GT(kept.count({op.from.x, op.from.y, op.text.bytes()}), 0u)
                << "a text on the page is left out: " << op.text.bytes() << " at (" << op.from.x
                << ", " << op.from.y << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(Sheets, VisibleLabels, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

class LargeSheet : public ViewFixture {};

// The texts the whole sheet writes with their points inside a band (x from x0 to x1, y from y1 up
// to y0), found row by row and column by column: label (r, c) of a sheet of 32767 columns shows
// -32768 + r * 32767 + c, wrapped, at its origin.
std::multiset<std::tuple<int, int, std::string>> SheetTextsIn(int x0, int x1, int y0, int y1) {
    std::vector<int> columns;
    std::vector<int> rows;
    for (int c = 0; c < 32767; ++c) {
        const int x = Add16(15, Mul16(c, 80));
        if (x >= x0 && x <= x1)
            columns.push_back(c);
    }
    for (int r = 0; r < 32767; ++r) {
        const int y = Sub16(-5, Mul16(r, 50));
        if (y <= y0 && y >= y1)
            rows.push_back(r);
    }
    std::multiset<std::tuple<int, int, std::string>> texts;
    for (int r : rows)
        for (int c : columns)
            texts.insert({Add16(15, Mul16(c, 80)), Sub16(-5, Mul16(r, 50)),
                          std::to_string(Wrap16(-32768 + static_cast<long long>(r) * 32767 + c))});
    return texts;
}

// A sheet far larger than any page draws only what lands on the page, wrapped positions
// included (its columns come round every 819.2 labels, its rows every 1310.72), each label with
// the number it has on the whole sheet; the counter ends as if every label had been drawn.
TEST_F(LargeSheet, DrawsWhatLandsOnThePageWithTheWholeSheetsNumbers) {
    WriteTitle("Column", "32767");
    WriteTitle("Line", "32767");
    WriteTitle("Width", "78");
    WriteTitle("Height", "48");
    WriteTitle("Gap", "2");
    WriteTitle("Initial", "-32768");
    WriteTitle("Max", "32767");
    WriteItemText(kItemSerial, "%i");
    CRecordingDC page(false, 100);
    page.SetDeviceClip(CRect(0, 0, 850, 1100));
    Draw(page);

    std::multiset<std::tuple<int, int, std::string>> drawn;
    for (const RecordedOp& op : page.Texts())
        drawn.insert({op.from.x, op.from.y, op.text.bytes()});
    // Every label whose text starts on the page is drawn; nothing is drawn that the whole sheet
    // does not draw, and only labels near the page are.
    const auto onPage = SheetTextsIn(0, 850, 0, -1100);
    const auto nearPage = SheetTextsIn(-100, 950, 100, -1200);
    EXPECT_TRUE(std::includes(drawn.begin(), drawn.end(), onPage.begin(), onPage.end()));
    EXPECT_TRUE(std::includes(nearPage.begin(), nearPage.end(), drawn.begin(), drawn.end()));
    EXPECT_GT(onPage.size(), 10000u)
        << "the wrapped columns and rows land on the page many times over";

    // 32767 * 32767 labels, all numbered, the counter wrapping round as it goes.
    EXPECT_EQ(View().m_nSerial, Wrap16(-32768 + 32767LL * 32767));
}

} // namespace
