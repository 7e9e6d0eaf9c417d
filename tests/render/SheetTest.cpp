// The sheet on the recording surface: label origins, cut lines, the single-label guide grid.
#include "ViewFixture.h"

#include "platform/text/Int16.h"

using Sheet = ViewFixture;

namespace {
// Tells cut lines from guides: cut lines are recorded with the surface's own solid black pen of
// width 0, guides with a pen of width 1 in a dotted or dashed style.
bool IsStockPen(const RecordedOp& op) {
    return op.penStyle == PS_SOLID && op.penWidth == 0 && op.penColor == RGB(0, 0, 0);
}
} // namespace

TEST_F(Sheet, AnEmptyProfileDrawsThreeRowsOfTwoLabelsWithCutLinesOnAllSides) {
    CRecordingDC dc;
    Draw(dc);
    EXPECT_TRUE(dc.Texts().empty());
    // Rows: top then bottom cut line, from L = 10 to 10 + 2 * 285 + 10.
    // Columns: left then right cut line, from 5 - T = -5 down to -T - 3 * 285.
    const std::vector<Seg> expected = {
        {10, -5, 590, -5},     {10, -280, 590, -280}, {10, -290, 590, -290}, {10, -565, 590, -565},
        {10, -575, 590, -575}, {10, -850, 590, -850}, {10, -5, 10, -865},    {285, -5, 285, -865},
        {295, -5, 295, -865},  {570, -5, 570, -865},
    };
    // Compared as an ordered list, so the drawing order counts too: the two lines of each row from
    // the top down, then the column lines from left to right.
    EXPECT_EQ(SegsOf(dc.Lines()), expected);
    for (const auto& op : dc.Lines()) {
        EXPECT_TRUE(IsStockPen(op)) << "cut lines use the surface's own pen";
        EXPECT_EQ(op.mapMode, MM_LOENGLISH);
    }
    // The top offset is held negated because y grows upwards in MM_LOENGLISH, so an offset of 10
    // is -10 here. Width plus gap, 275 + 10, gives the step of 285 in the table above.
    const CVylcardView& view = View();
    EXPECT_EQ(view.m_nLabelWidth, 275);
    EXPECT_EQ(view.m_nLabelHeight, 275);
    EXPECT_EQ(view.m_nGap, 10);
    EXPECT_EQ(view.m_nTop, -10);
    EXPECT_EQ(view.m_nLeft, 10);
    EXPECT_EQ(view.m_nGuideStep, 10);
}

// A text item at position 0, 0 marks every label origin: on the top cut edge, 0.05 inch right of
// the left one. Cut lines are compared in full.
TEST_F(Sheet, LayoutsPutLabelsAndCutLinesWhereTheGeometrySays) {
    // A key left out of keys takes its default: 275 by 275 labels, gap 10, top and left 10, 2
    // columns, 3 rows. Both expected lists are in drawing order, origins running along a row
    // before going down.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> keys;
        std::vector<CPoint> origins;
        std::vector<Seg> cutLines;
    };
    // Worked for "sizes, gap and offsets": the step is 100 + 20 = 120 across and 50 + 20 = 70
    // down. Origins start at x = 40 + 5 = 45 and y = 5 - 30 = -25, so the second column is at 165
    // and the second row at -95. Row lines end at 40 + 2 * 120 + 10 = 290, column lines at -30 - 2
    // * 70 = -170. The wrapping cases use the same sums, cut to 16 bits after each step.
    const Case cases[] = {
        {"width 0 with height 300 is a 275 square",
         {{"Width", "0"}, {"Height", "300"}, {"Column", "1"}, {"Line", "1"}},
         {{15, -5}},
         {{10, -5, 305, -5}, {10, -280, 305, -280}, {10, -5, 10, -295}, {285, -5, 285, -295}}},
        {"sizes, gap and offsets",
         {{"Width", "100"},
          {"Height", "50"},
          {"Gap", "20"},
          {"Top", "30"},
          {"Left", "40"},
          {"Column", "2"},
          {"Line", "2"}},
         {{45, -25}, {165, -25}, {45, -95}, {165, -95}},
         {{40, -25, 290, -25},
          {40, -75, 290, -75},
          {40, -95, 290, -95},
          {40, -145, 290, -145},
          {40, -25, 40, -170},
          {140, -25, 140, -170},
          {160, -25, 160, -170},
          {260, -25, 260, -170}}},
        {"top below 5 starts above the origin",
         {{"Top", "3"}, {"Column", "1"}, {"Line", "1"}},
         {{15, 2}},
         {{10, 2, 305, 2}, {10, -273, 305, -273}, {10, 2, 10, -288}, {285, 2, 285, -288}}},
        {"column 0 still draws column 0 of every row",
         {{"Column", "0"}, {"Line", "2"}},
         {{15, -5}, {15, -290}},
         {{10, -5, 20, -5}, {10, -280, 20, -280}, {10, -290, 20, -290}, {10, -565, 20, -565}}},
        {"a negative column count draws like 0",
         {{"Column", "-3"}, {"Line", "1"}},
         {{15, -5}},
         {{10, -5, Add16(10, Add16(Mul16(-3, 285), 10)), -5},
          {10, -280, Add16(10, Add16(Mul16(-3, 285), 10)), -280}}},
        {"line 0 draws no label, only short column lines",
         {{"Line", "0"}},
         {},
         {{10, -5, 10, -10}, {285, -5, 285, -10}, {295, -5, 295, -10}, {570, -5, 570, -10}}},
        {"no cut lines",
         {{"NoCutLine", "1"}},
         {{15, -5}, {300, -5}, {15, -290}, {300, -290}, {15, -575}, {300, -575}},
         {}},
        // The integer read takes a minus sign and digits only: "+1" reads 0, as the old program
        // read it, and the cut lines are drawn.
        {"a hand-written +1 is no number to the integer read",
         {{"NoCutLine", "+1"}, {"Column", "1"}, {"Line", "1"}},
         {{15, -5}},
         {{10, -5, 305, -5}, {10, -280, 305, -280}, {10, -5, 10, -295}, {285, -5, 285, -295}}},
        // W + G = 33000 wraps to -32536: the second column lies far to the left.
        {"W + G overflows 16 bits",
         {{"Width", "32000"}, {"Height", "100"}, {"Gap", "1000"}, {"Column", "2"}, {"Line", "1"}},
         {{15, -5}, {Add16(15, -32536), -5}},
         {{10, -5, Add16(Add16(10, Mul16(2, -32536)), 10), -5},
          {10, -105, Add16(Add16(10, Mul16(2, -32536)), 10), -105},
          {10, -5, 10, -1110},
          {32010, -5, 32010, -1110},
          {Add16(10, -32536), -5, Add16(10, -32536), -1110},
          {Add16(Add16(10, -32536), 32000), -5, Add16(Add16(10, -32536), 32000), -1110}}},
        // r * (H + G) = 40000 for the third row wraps to -25536: that row lies above the page.
        {"r * (H + G) overflows 16 bits",
         {{"Width", "100"}, {"Height", "20000"}, {"Gap", "0"}, {"Column", "1"}, {"Line", "3"}},
         {{15, -5}, {15, -20005}, {15, 25531}},
         {{10, -5, 120, -5},
          {10, -20005, 120, -20005},
          {10, -20005, 120, -20005},
          {10, Sub16(-20005, 20000), 120, Sub16(-20005, 20000)},
          {10, 25531, 120, 25531},
          {10, 5531, 120, 5531},
          {10, -5, 10, Sub16(-10, Mul16(3, 20000))},
          {110, -5, 110, Sub16(-10, Mul16(3, 20000))}}},
    };
    for (const Case& c : cases) {
        // Each case needs a profile without the keys of the case before. The pair is called in
        // this order because the framework has already run SetUp once and will run TearDown once
        // more at the end.
        TearDown();
        SetUp();
        // The fixture's view survives the SetUp above and would keep the old label counts.
        // Dropping it makes Draw construct a new one, after the keys below are written.
        m_view.reset();
        for (const auto& [key, value] : c.keys)
            WriteTitle(key, value);
        // A single one-character item gives one recorded text per label, so the list of texts is
        // the list of labels.
        WriteItemText(kItemTitle1, "o");
        CRecordingDC dc;
        Draw(dc);
        std::vector<CPoint> origins;
        for (const auto& op : dc.Texts())
            origins.push_back(op.from);
        EXPECT_EQ(origins, c.origins) << c.name;
        EXPECT_EQ(SegsOf(dc.Lines()), c.cutLines) << c.name;
    }
}

TEST_F(Sheet, TheItemDialogShowsOneLabelWithAGuideGrid) {
    // Written before the first View() call, because the constructor reads the counts. They differ
    // from 1 so that the single label below can only come from the open dialog.
    Write("Default", "Column", "4");
    Write("Default", "Line", "5");
    WriteItemText(kItemTitle1, "o");
    View().m_bItemDlgOpen = TRUE;
    CRecordingDC dc;
    Draw(dc);
    // Held as one local vector, since the references and the end iterators below must all point
    // into the same container.
    const auto lines = dc.Lines();
    // 275 / 10 leaves 27 guides each way. Verticals come first, then horizontals, then the four
    // cut lines of the one label.
    ASSERT_EQ(lines.size(), 27u + 27u + 4u);
    for (int k = 1; k <= 27; ++k) {
        const RecordedOp& v = lines[static_cast<std::size_t>(k - 1)];
        // Guides are counted from the label origin (15, -5), not from the cut edge, and start one
        // step in: k = 1 lies at x = 25, and k = 27 at x = 285, on the right cut line.
        EXPECT_EQ(SegOf(v), (Seg{15 + 10 * k, -5, 15 + 10 * k, -290})) << "vertical " << k;
        // The test for 10 must come before the test for 5, as a multiple of 10 passes both: k = 10
        // is PS_DASHDOT, k = 15 is PS_DASHDOTDOT.
        const int style = k % 10 == 0 ? PS_DASHDOT : k % 5 == 0 ? PS_DASHDOTDOT : PS_DOT;
        EXPECT_EQ(v.penStyle, style) << "vertical " << k;
        EXPECT_EQ(v.penWidth, 1);
        EXPECT_EQ(v.penColor, RGB(255, 0, 0));
        const RecordedOp& h = lines[static_cast<std::size_t>(27 + k - 1)];
        EXPECT_EQ(SegOf(h), (Seg{10, -5 - 10 * k, 305, -5 - 10 * k})) << "horizontal " << k;
        EXPECT_EQ(h.penStyle, style) << "horizontal " << k;
    }
    // Fixed positions, so that the styles are also checked without the loop's own formula: index 4
    // is k = 5, index 9 is k = 10.
    EXPECT_EQ(lines[4].penStyle, PS_DASHDOTDOT);
    EXPECT_EQ(lines[14].penStyle, PS_DASHDOTDOT);
    EXPECT_EQ(lines[24].penStyle, PS_DASHDOTDOT);
    EXPECT_EQ(lines[9].penStyle, PS_DASHDOT);
    EXPECT_EQ(lines[19].penStyle, PS_DASHDOT);
    // One label and its cut lines, in the surface's pen.
    ASSERT_EQ(dc.Texts().size(), 1u);
    EXPECT_EQ(dc.Texts()[0].from, CPoint(15, -5));
    const std::vector<Seg> cuts = {
        {10, -5, 305, -5}, {10, -280, 305, -280}, {10, -5, 10, -295}, {285, -5, 285, -295}};
    EXPECT_EQ(SegsOf({lines.end() - 4, lines.end()}), cuts);
    for (auto it = lines.end() - 4; it != lines.end(); ++it)
        EXPECT_TRUE(IsStockPen(*it));
    // The stored counts stay as they are.
    EXPECT_EQ(View().m_nColumns, 4);
    EXPECT_EQ(View().m_nRows, 5);
}

TEST_F(Sheet, TheGuideColourComesFromHojosen) {
    // A COLORREF keeps red in its lowest byte, so 65280 (0x00FF00) is green and 0xFF0000 is blue,
    // not red. Text that is no number reads as 0, black.
    const std::pair<const char*, COLORREF> cases[] = {
        {"65280", RGB(0, 255, 0)}, {"0xFF0000", RGB(0, 0, 255)}, {"garbage", RGB(0, 0, 0)}};
    for (const auto& [stored, color] : cases) {
        // The view stays the same through the loop, so the colour has to be read again at each
        // paint.
        Write("Option", "Hojosen", stored);
        View().m_bItemDlgOpen = TRUE;
        CRecordingDC dc;
        Draw(dc);
        ASSERT_FALSE(dc.Lines().empty());
        // The first line is a guide because guides are drawn before the cut lines, which would
        // show black.
        EXPECT_EQ(dc.Lines().front().penColor, color) << stored;
    }
}

TEST_F(Sheet, GuideCountsFollowTheLabelSizeAtThe16BitLimits) {
    struct Case {
        const char* width;
        const char* height;
        std::size_t verticals, horizontals;
    };
    // A count is the size divided by 10, rounded down: 32767 gives 3276, 19 gives 1 and 9 gives
    // none. A negative size gives none either.
    const Case cases[] = {{"32767", "20", 3276, 2},
                          {"9", "19", 0, 1},
                          {"-100", "50", 0, 5},
                          {"100", "-32768", 10, 0}};
    for (const Case& c : cases) {
        WriteTitle("Width", c.width);
        WriteTitle("Height", c.height);
        View().m_bItemDlgOpen = TRUE;
        CRecordingDC dc;
        Draw(dc);
        std::size_t verticals = 0, horizontals = 0;
        // Solid lines are the cut lines and are not counted. A guide with equal x at both ends is
        // a vertical.
        for (const auto& op : dc.Lines()) {
            if (op.penStyle == PS_SOLID)
                continue;
            (op.from.x == op.to.x ? verticals : horizontals) += 1;
        }
        EXPECT_EQ(verticals, c.verticals) << c.width;
        EXPECT_EQ(horizontals, c.horizontals) << c.height;
    }
    // The last guide of the widest label wraps like every 16-bit coordinate.
    WriteTitle("Width", "32767");
    // The last case left other sizes behind, so both are written again; the dialog flag is still
    // set on the same view.
    WriteTitle("Height", "20");
    CRecordingDC dc;
    Draw(dc);
    // Index 3275 is the vertical for k = 3276: 15 + 32760 = 32775, which wraps to -32761.
    EXPECT_EQ(dc.Lines()[3275].from.x, Add16(15, 32760));
}

// Both paints use one view. Its 3 rows of 2 labels take 4 to 9, well below Max, so a serial
// carried over would make the second paint begin at 10.
TEST_F(Sheet, EveryRepaintStartsTheSerialsAgain) {
    WriteItemText(kItemSerial, "%i");
    WriteTitle("Initial", "4");
    WriteTitle("Max", "100");
    for (int paint = 0; paint < 2; ++paint) {
        CRecordingDC dc;
        Draw(dc);
        const std::vector<std::string> expected = {"4", "5", "6", "7", "8", "9"};
        EXPECT_EQ(TextsOf(dc), expected) << "paint " << paint;
    }
}
