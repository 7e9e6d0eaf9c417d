// What a label holds: text items with their positions, fonts, colours and serial numbers, the
// decoration lines, and the order of both under the transparency flag.
#include "ViewFixture.h"

#include "platform/text/Int16.h"

#include <cstring>

using LabelContent = ViewFixture;

// A label starts at (15, -5), and MM_LOENGLISH counts y upwards in hundredths of an inch. So xpos
// is added and ypos is subtracted: "20" and "50" give 15 + 20 = 35 and -5 - 50 = -55.
TEST_F(LabelContent, TextsStandAtTheirPositionsFromTheLabelOrigin) {
    struct Case {
        const char* xpos; // nullptr: key missing
        const char* ypos;
        CPoint first; // on the first label, origin (15, -5)
    };
    // The case without keys has to stay first. The loop never clears what an earlier case wrote,
    // so further down its positions would be those of the case before it. "12abc" counts as 12 and
    // "x" as 0. Add16 is needed because 15 + 32767 = 32782 does not fit a signed 16-bit number.
    const Case cases[] = {
        {nullptr, nullptr, {15, -5}},
        {"20", "50", {35, -55}},
        {"12abc", "x", {27, -5}},
        {"-15", "-5", {0, 0}},
        {"32767", "0", {Add16(15, 32767), -5}},
        {"0", "-32768", {15, Sub16(-5, -32768)}},
    };
    for (const Case& c : cases) {
        if (c.xpos)
            WriteItem(kItemSubtitle1, "xpos", c.xpos);
        if (c.ypos)
            WriteItem(kItemSubtitle1, "ypos", c.ypos);
        WriteItemText(kItemSubtitle1, "Sub");
        CRecordingDC dc;
        Draw(dc);
        const auto texts = dc.Texts();
        // Without Column and Line keys the sheet has two columns and three rows, so one item gives
        // six texts. The fatal check protects the indexing below.
        ASSERT_EQ(texts.size(), 6u);
        EXPECT_EQ(texts[0].from, c.first)
            << (c.xpos ? c.xpos : "-") << " " << (c.ypos ? c.ypos : "-");
        // The second label of the first row is one label width and gap to the right.
        EXPECT_EQ(texts[1].from, CPoint(Add16(c.first.x, 285), c.first.y));
        // Labels run along a row before going down, so index 2 is the first label of the second
        // row, 285 units lower.
        EXPECT_EQ(texts[2].from, CPoint(c.first.x, Sub16(c.first.y, 285)));
        EXPECT_EQ(texts[0].text, CString("Sub"));
        EXPECT_EQ(texts[0].mapMode, MM_LOENGLISH);
    }
}

TEST_F(LabelContent, ItemsDrawInTheirOrderEachInItsFontAndColour) {
    for (int item = 0; item < kItemCount; ++item)
        WriteItemText(item, FormatString("item%d", item));
    // The first number is the height, the fifth the weight, the sixth the italic flag and the last
    // the colour, as the checks on texts[2] below show.
    WriteItem(kItemTitle2, "Font", "-20 0 0 0 700 1 0 0 128 1 2 1 1 255");
    WriteItem(kItemTitle2, "FontFace", Sjis("ＭＳ 明朝"));
    WriteItem(kItemOther2, "Font", ""); // cannot be loaded: the surface's font, black
    // A single label keeps the list at nine texts, one per item.
    WriteTitle("Column", "1");
    WriteTitle("Line", "1");
    CRecordingDC dc;
    Draw(dc);
    // Item 6 comes first and shifts items 0 to 5 back by one place. So texts[2] is item1 and
    // texts[3] is item2, while items 7 and 8 keep their own index.
    const std::vector<std::string> order = {"item6", "item0", "item1", "item2", "item3",
                                            "item4", "item5", "item7", "item8"};
    EXPECT_EQ(TextsOf(dc), order);
    const auto texts = dc.Texts();
    // Default record: 0.13 inch FixedSys, black.
    EXPECT_EQ(texts[0].font.lfHeight, -13);
    EXPECT_EQ(texts[0].font.lfWeight, 400);
    EXPECT_STREQ(texts[0].font.lfFaceName, "FixedSys");
    EXPECT_EQ(texts[0].textColor, RGB(0, 0, 0));
    // Title 2's own record.
    EXPECT_EQ(texts[2].font.lfHeight, -20);
    EXPECT_EQ(texts[2].font.lfWeight, 700);
    EXPECT_EQ(texts[2].font.lfItalic, 1);
    EXPECT_EQ(CString(texts[2].font.lfFaceName), Sjis("ＭＳ 明朝"));
    // The record's last number, 255, is taken as a COLORREF, whose lowest byte is red.
    EXPECT_EQ(texts[2].textColor, RGB(255, 0, 0));
    // The items after it are back in black.
    EXPECT_EQ(texts[3].textColor, RGB(0, 0, 0));
    EXPECT_EQ(texts[3].font.lfHeight, -13);
    // Other 2: the surface's own font.
    EXPECT_STREQ(texts[8].font.lfFaceName, SystemLogFont().lfFaceName);
    EXPECT_EQ(texts[8].textColor, RGB(0, 0, 0));
    // After drawing, the surface has to be back at black text and still in its mapping mode, so
    // that nothing of the last item leaks into later drawing.
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetMapMode(), MM_LOENGLISH);
}

TEST_F(LabelContent, BadFontsAndTextsStillDraw) {
    // These records cover no number at all, too few numbers, the 16-bit limits, numbers too long
    // even for 64 bits, and fields far outside their usual range.
    const char* fonts[] = {"garbage",
                           "0 0 0 0 400",
                           "-32768 -32768 -32768 -32768 -32768",
                           "99999999999999999999 -99999999999999999999",
                           "1",
                           "32767 32767 3600 0 1000 255 255 255 255 255 255 255 255 -1"};
    // A lone lead byte, a lead byte before a blank, and bytes code page 932 does not use.
    const char* texts[] = {"\x81", "\x81 A", "\xFD\xFE\xFF", "\xA0\x80", "%i%i%"};
    for (const char* font : fonts) {
        WriteItem(kItemTitle1, "Font", font);
        for (const char* text : texts) {
            WriteItemText(kItemTitle1, text);
            CRecordingDC dc;
            Draw(dc);
            // A bad font must not cost a text: each of the 30 combinations still has to give one
            // text on each of the six labels.
            ASSERT_EQ(dc.Texts().size(), 6u) << font;
            // The bytes must arrive unchanged. That includes "%i%i%", because a title item does
            // not replace the serial placeholder.
            EXPECT_EQ(dc.Texts()[0].text, CString(text));
        }
    }
}

TEST_F(LabelContent, SerialNumbersRunAcrossTheSheetUpToMax) {
    struct Case {
        const char* name;
        const char* text;
        const char* initial; // nullptr: key missing
        const char* max;
        int columns, rows;
        std::vector<std::string> shown;
    };
    // With "%i" in the text, a label shows its number only up to Max, and labels past it add
    // nothing to the list. The counter is 16 bits wide, so 32767 is followed by -32768, which is
    // below Max again; a Max of 32767 therefore never ends the run. Without "%i" the range is
    // ignored, even with Initial 5 above Max 0.
    const Case cases[] = {
        {"Initial 1, Max 3", "%i", "1", "3", 2, 3, {"1", "2", "3"}},
        {"no Max on screen means 1", "%i", nullptr, nullptr, 2, 3, {"0", "1"}},
        {"only the first %i counts", "No.%i-%i", "7", "7", 1, 1, {"No.7-%i"}},
        {"no %i: every label, no range",
         "ABC",
         "5",
         "0",
         2,
         3,
         {"ABC", "ABC", "ABC", "ABC", "ABC", "ABC"}},
        {"Initial above Max", "%i", "5", "3", 2, 3, {}},
        {"negative numbers", "#%i", "-3", "-1", 2, 3, {"#-3", "#-2", "#-1"}},
        {"the counter wraps at 16 bits",
         "%i",
         "32766",
         "32767",
         2,
         2,
         {"32766", "32767", "-32768", "-32767"}},
        {"Max 32767 and Initial 32767", "%i", "32767", "32767", 1, 2, {"32767", "-32768"}},
    };
    for (const Case& c : cases) {
        // Each case needs an empty store and a new view, or a key left by the case before would
        // stand in for one that is nullptr here. The extra pair stays balanced with the SetUp and
        // TearDown that the test framework calls around the body.
        TearDown();
        SetUp();
        m_view.reset();
        WriteItemText(kItemSerial, c.text);
        if (c.initial)
            WriteTitle("Initial", c.initial);
        if (c.max)
            WriteTitle("Max", c.max);
        WriteTitle("Column", FormatString("%d", c.columns));
        WriteTitle("Line", FormatString("%d", c.rows));
        CRecordingDC dc;
        Draw(dc);
        EXPECT_EQ(TextsOf(dc), c.shown) << c.name;
    }
}

// The serial text is handled before the other items. On the second label the number would be 2,
// above Max 1, so that label and the four after it lose their "T" as well.
TEST_F(LabelContent, AnExhaustedSerialEmptiesTheRestOfItsLabel) {
    WriteItemText(kItemSerial, "%i");
    WriteItemText(kItemTitle1, "T");
    WriteTitle("Initial", "1");
    WriteTitle("Max", "1");
    CRecordingDC dc;
    Draw(dc);
    const std::vector<std::string> shown = {"1", "T"};
    EXPECT_EQ(TextsOf(dc), shown);

    // An empty serial text leaves the other items alone.
    WriteItemText(kItemSerial, "");
    CRecordingDC again;
    Draw(again);
    EXPECT_EQ(again.Texts().size(), 6u);
}

TEST_F(LabelContent, DecorationLinesStandAtTheirEndsInTheirWidthAndColour) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> keys; // line 1's suffix, value
        int colInt; // written with the integer write unless INT32_MIN
        bool drawn;
        Seg seg; // on the first label, origin (15, -5)
        int width;
        COLORREF color;
    };
    // Width is 1 when its key is missing but 0 when its value is unreadable. The colour keeps only
    // 16 bits: -256 is 0xFF00, so red 0 and green 255, while pure blue leaves 0 and draws black.
    // In the garbage case "7q" still counts as 7, so the line ends at -5 - 7 = -12.
    const Case cases[] = {
        {"all ends 0 is unset", {{"Width", "5"}}, 255, false, {}, 0, 0},
        {"one end suffices", {{"sy", "50"}}, INT32_MIN, true, {15, -55, 15, -5}, 1, RGB(0, 0, 0)},
        {"horizontal 0.2 inch down",
         {{"sx", "0"}, {"ex", "10"}, {"sy", "20"}, {"ey", "20"}},
         255,
         true,
         {15, -25, 25, -25},
         1,
         RGB(255, 0, 0)},
        {"green from -256",
         {{"ex", "10"}, {"Width", "3"}},
         -256,
         true,
         {15, -5, 25, -5},
         3,
         RGB(0, 255, 0)},
        {"blue is not kept",
         {{"ex", "10"}},
         static_cast<int>(RGB(0, 0, 255) & 0xFFFF),
         true,
         {15, -5, 25, -5},
         1,
         RGB(0, 0, 0)},
        {"garbage reads 0",
         {{"sx", "a1"}, {"ex", "x"}, {"ey", "7q"}, {"Width", "w"}},
         INT32_MIN,
         true,
         {15, -5, 15, -12},
         0,
         RGB(0, 0, 0)},
        {"ends at the 16-bit limits",
         {{"sx", "32767"}, {"sy", "-32768"}, {"ex", "-32768"}, {"ey", "32767"}},
         INT32_MIN,
         true,
         {Add16(15, 32767), Sub16(-5, -32768), Add16(15, -32768), Sub16(-5, 32767)},
         1,
         0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        m_view.reset();
        WriteTitle("Column", "1");
        WriteTitle("Line", "1");
        // Cut lines are recorded as lines too; without them the list holds decoration lines only.
        WriteTitle("NoCutLine", "1");
        for (const auto& [suffix, value] : c.keys)
            WriteTitle(LineKey(1, suffix), value);
        // INT32_MIN stands for "write no colour key", since 0 and negative numbers are real values
        // here.
        if (c.colInt != INT32_MIN)
            WriteInt("Default", "Line1Col", c.colInt);
        CRecordingDC dc;
        Draw(dc);
        const auto lines = dc.Lines();
        ASSERT_EQ(lines.size(), c.drawn ? 1u : 0u) << c.name;
        if (!c.drawn)
            continue;
        EXPECT_EQ(SegOf(lines[0]), c.seg) << c.name;
        EXPECT_EQ(lines[0].penStyle, PS_SOLID) << c.name;
        EXPECT_EQ(lines[0].penWidth, c.width) << c.name;
        EXPECT_EQ(lines[0].penColor, c.color) << c.name;
    }
}

TEST_F(LabelContent, LineThreeAloneIsDrawnOnEveryLabel) {
    WriteTitle("NoCutLine", "1");
    WriteTitle("Line3ex", "100");
    WriteTitle("Line3ey", "100");
    CRecordingDC dc;
    Draw(dc);
    const std::vector<Seg> expected = {{15, -5, 115, -105},   {300, -5, 400, -105},
                                       {15, -290, 115, -390}, {300, -290, 400, -390},
                                       {15, -575, 115, -675}, {300, -575, 400, -675}};
    EXPECT_EQ(SegsOf(dc.Lines()), expected);
}

// The flag decides what goes first and how the text's background is drawn.
TEST_F(LabelContent, TheTransparencyFlagOrdersLinesAndTextAndSetsTheBackground) {
    struct Case {
        const char* flag; // nullptr: key missing
        bool linesFirst;
        int textBkMode;
    };
    // Any number other than 0 sets the flag, as "2" shows; a missing key means 0.
    const Case cases[] = {{nullptr, false, OPAQUE},
                          {"0", false, OPAQUE},
                          {"1", true, TRANSPARENT},
                          {"2", true, TRANSPARENT}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        m_view.reset();
        if (c.flag)
            Write("PrintMode", "bTransparent", c.flag);
        WriteTitle("Column", "1");
        WriteTitle("Line", "1");
        WriteTitle("NoCutLine", "1");
        WriteTitle("Line2ex", "50");
        WriteItemText(kItemTitle1, "T");
        WriteItemText(kItemOther1, "O");
        CRecordingDC dc;
        Draw(dc);
        const auto& ops = dc.Ops();
        // One label without cut lines gives one line and two texts, so checking the first and last
        // operation settles the whole order.
        ASSERT_EQ(ops.size(), 3u);
        const RecordedOp& first = ops.front();
        const RecordedOp& last = ops.back();
        EXPECT_EQ(first.kind, c.linesFirst ? RecordedOp::Kind::Line : RecordedOp::Kind::Text)
            << (c.flag ? c.flag : "-");
        EXPECT_EQ(last.kind, c.linesFirst ? RecordedOp::Kind::Text : RecordedOp::Kind::Line);
        for (const auto& op : dc.Texts())
            EXPECT_EQ(op.bkMode, c.textBkMode) << (c.flag ? c.flag : "-");
        EXPECT_EQ(dc.GetBkMode(), OPAQUE) << "the label leaves the background opaque";
    }
}

// The second label's number is 2, past Max 1. With the flag its line is drawn before the serial
// text is reached and stays; without it the label ends at the serial text, before its lines.
TEST_F(LabelContent, AnExhaustedLabelKeepsItsLinesOnlyUnderTheTransparencyFlag) {
    for (const char* flag : {"0", "1"}) {
        TearDown();
        SetUp();
        m_view.reset();
        Write("PrintMode", "bTransparent", flag);
        WriteTitle("Column", "2");
        WriteTitle("Line", "1");
        WriteTitle("Initial", "1");
        WriteTitle("Max", "1");
        WriteItemText(kItemSerial, "%i");
        WriteTitle("Line1ex", "50");
        CRecordingDC dc;
        Draw(dc);
        // The second label is past Max.
        std::vector<Seg> decoration;
        // Cut lines are in this list as well, and the pen tells them apart: a decoration line
        // without a Width key is solid and 1 wide.
        for (const auto& op : dc.Lines())
            if (op.penStyle == PS_SOLID && op.penWidth == 1)
                decoration.push_back(SegOf(op));
        std::vector<Seg> expected = {{15, -5, 65, -5}};
        if (std::strcmp(flag, "1") == 0)
            expected.push_back({300, -5, 350, -5});
        EXPECT_EQ(decoration, expected) << "flag " << flag;
        EXPECT_EQ(TextsOf(dc), std::vector<std::string>{"1"});
        // Cut lines on both labels either way: 2 row lines and 2 x 2 column lines.
        EXPECT_EQ(dc.Lines().size() - decoration.size(), 6u);
    }
}

// The wish for upright paired digits is read from the item's own key as a number: anything but
// 0 asks for them (16-bit, as every number of a design); a missing, empty or unreadable value
// does not, and the font record is read as before.
TEST_F(LabelContent, TheUprightDigitsKeyReachesTheItemsFont) {
    struct Case {
        const char* value; // nullptr: no key
        bool upright;
    };
    // The case without a key must come first, because the store is not cleared between cases.
    // 65536 has only zeros in its low 16 bits and so counts as 0, while 99999 leaves 34463 and
    // counts as set.
    const Case cases[] = {{nullptr, false}, {"1", true},    {"0", false}, {"", false},
                          {"abc", false},   {"-1", true},   {"2x", true}, {" 1", true},
                          {"65536", false}, {"99999", true}};
    WriteItemText(kItemTitle1, "第12回");
    // The third number is the escapement in tenths of a degree: 2700 turns the text by 270
    // degrees, as vertical writing with an "@" face needs.
    WriteItem(kItemTitle1, kSuffixFont, "-20 0 2700 2700 400 0 0 0 128 0 0 0 0 0");
    WriteItem(kItemTitle1, kSuffixFontFace, "@IPAMincho");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        if (c.value)
            WriteItem(kItemTitle1, kSuffixUprightDigits, c.value);
        m_view.reset();
        CRecordingDC dc(false);
        Draw(dc);
        // Without this check the loop below would pass even if nothing were drawn.
        ASSERT_FALSE(dc.Texts().empty());
        for (const auto& op : dc.Texts()) {
            EXPECT_EQ(op.uprightDigits, c.upright);
            EXPECT_EQ(op.font.lfEscapement, 2700);
        }
    }
}
