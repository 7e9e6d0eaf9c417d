// A catalogue sheet kept in a title: exact keys in hundredths of a millimetre, and the old keys'
// nearest values beside them for the old program.
#include "settings/SheetGeometry.h"
#include "tests/settings/ProfileFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {
constexpr const char* kPapers = R"(<P>
  <Paper-size id="A4" _name="A4" width="210mm" height="297mm"/>
  <Paper-size id="US-Letter" _name="US Letter" width="8.5in" height="11in"/>
</P>)";
constexpr const char* kSheets = R"(<G>
  <Template brand="T" part="diskette" size="US-Letter"><Label-rectangle width="2.75in" height="2.75in">
    <Layout nx="3" ny="3" x0="0.125in" y0="0.5in" dx="2.75in" dy="3in"/></Label-rectangle></Template>
  <Template brand="T" part="mini" size="A4"><Label-rectangle width="38.1mm" height="21.2mm">
    <Layout nx="5" ny="13" x0="4.7mm" y0="10.9mm" dx="40.6mm" dy="21.2mm"/></Label-rectangle></Template>
  <Template brand="T" part="dots" size="A4"><Label-round radius="20mm">
    <Layout nx="1" ny="6" x0="85mm" y0="10mm" dx="0" dy="46mm"/></Label-round></Template>
  <Template brand="T" part="disc" size="A4"><Label-cd radius="58.5mm" hole="11mm">
    <Layout nx="1" ny="1" x0="46.5mm" y0="15mm" dx="0" dy="0"/>
    <Layout nx="1" ny="2" x0="46.5mm" y0="15mm" dx="0" dy="150mm"/></Label-cd></Template>
</G>)";

const CSheetCatalogue& Catalogue() {
    static const CSheetCatalogue cat = CSheetCatalogue::FromTexts(kPapers, {kSheets});
    return cat;
}

// Where the old sheet puts the left edge of column c and the top edge of row r, in hundredths
// of a millimetre from the printable origin (the old drawing's rule).
double OldLeft(const COldSheetKeys& k, int c) {
    return (k.left + c * (k.width + k.gap)) * 25.4;
}
double OldTop(const COldSheetKeys& k, int r) {
    return (k.top - 5 + r * (k.height + k.gap)) * 25.4;
}

TEST(SheetGeometryTest, ExactGeometryOfTheMainLayout) {
    struct Case {
        const char* name;
        CSheetGeometry g;
    } const cases[] = {
        {"T diskette",
         {"T diskette", "US-Letter", 21590, 27940, 6985, 6985, 318, 1270, 0, 635, 3, 3,
          CSheetShape::Rectangle, 0}},
        {"T mini",
         {"T mini", "A4", 21000, 29700, 3810, 2120, 470, 1090, 250, 0, 5, 13,
          CSheetShape::Rectangle, 0}},
        {"T dots",
         {"T dots", "A4", 21000, 29700, 4000, 4000, 8500, 1000, 0, 600, 1, 6, CSheetShape::Round,
          0}},
        // Of two layouts the one with more labels.
        {"T disc",
         {"T disc", "A4", 21000, 29700, 11700, 11700, 4650, 1500, 0, 3300, 1, 2, CSheetShape::Cd,
          1100}},
    };
    for (const Case& c : cases) {
        const CSheet* s = Catalogue().Find(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(GeometryOf(*s), c.g) << c.name;
    }
}

// The old keys hold whole hundredths of an inch and one gap for both ways: the label size and
// offsets are the nearest, and the gap keeps the worst edge of the grid nearest its place.
TEST(SheetGeometryTest, OldKeysGetTheNearestValues) {
    struct Case {
        const char* name;
        COldSheetKeys keys;
        double worstMm; // the old sheet's farthest edge from the template's
    } const cases[] = {
        // 0 across and 0.25 inch down: a gap between the two, each way a little off.
        {"T diskette", {3, 3, 275, 275, 12, 55, 13}, 6.75},
        // 2.5 mm across and none down over 13 rows: the gap is split so that the last column
        // and the last row stand about equally far off.
        {"T mini", {5, 13, 150, 83, 3, 48, 19}, 7.75},
        {"T dots", {1, 6, 157, 157, 24, 44, 335}, 0.3},
    };
    for (const Case& c : cases) {
        const CSheetGeometry g = GeometryOf(*Catalogue().Find(c.name));
        const COldSheetKeys k = NearestOldKeys(g);
        EXPECT_EQ(k.columns, c.keys.columns) << c.name;
        EXPECT_EQ(k.rows, c.keys.rows) << c.name;
        EXPECT_EQ(k.width, c.keys.width) << c.name;
        EXPECT_EQ(k.height, c.keys.height) << c.name;
        EXPECT_EQ(k.gap, c.keys.gap) << c.name;
        EXPECT_EQ(k.top, c.keys.top) << c.name;
        EXPECT_EQ(k.left, c.keys.left) << c.name;
        // No other gap does better over the whole grid.
        auto worst = [&](const COldSheetKeys& keys) {
            double w = 0;
            for (int col = 0; col < g.columns; ++col)
                w = std::max(w, std::fabs(OldLeft(keys, col) - (g.left + col * g.PitchX())));
            for (int row = 0; row < g.rows; ++row)
                w = std::max(w, std::fabs(OldTop(keys, row) - (g.top + row * g.PitchY())));
            return w / 100.0;
        };
        EXPECT_LE(worst(k), c.worstMm) << c.name;
        for (int gap = k.gap - 20; gap <= k.gap + 20; ++gap) {
            COldSheetKeys other = k;
            other.gap = static_cast<std::int16_t>(gap);
            EXPECT_GE(worst(other) + 1e-9, worst(k)) << c.name << " gap " << gap;
        }
    }
}

class SheetInTitle : public ProfileFixture {};

TEST_F(SheetInTitle, StoredSheetReadsBackExactlyBesideTheOldKeys) {
    Write("Disk", "Width", "300");
    Write("Disk", "タイトル1", "keep");
    const CSheetGeometry g = GeometryOf(*Catalogue().Find("T mini"));
    ASSERT_TRUE(WriteSheetGeometry("Disk", g));
    const std::optional<CSheetGeometry> back = ReadSheetGeometry("Disk");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, g);
    // The old keys in their old form, the design's other keys untouched.
    EXPECT_EQ(Read("Disk", "Column"), CString("5"));
    EXPECT_EQ(Read("Disk", "Line"), CString("13"));
    EXPECT_EQ(Read("Disk", "Width"), CString("150"));
    EXPECT_EQ(Read("Disk", "Gap"), CString("3"));
    EXPECT_EQ(Read("Disk", "タイトル1"), CString("keep"));
    EXPECT_NE(FileBytes().find("SheetGapAcross=250\r\n"), std::string::npos);
}

// Without every exact key, or with one that is not a sound number, the title has no sheet and
// prints by its old keys as it always did.
TEST_F(SheetInTitle, BrokenOrMissingKeysMeanNoSheet) {
    const CSheetGeometry g = GeometryOf(*Catalogue().Find("T diskette"));
    struct Case {
        const char* key;
        const char* value; // nullptr: the key is removed
    } const cases[] = {
        {kKeySheetLabelWidth, nullptr},
        {kKeySheetPaperHeight, nullptr},
        {kKeySheetGapY, nullptr},
        {kKeySheetLabelWidth, "0"},
        {kKeySheetLabelWidth, "-5"},
        {kKeySheetLabelHeight, "12mm"},
        {kKeySheetLeft, ""},
        {kKeySheetTop, "99999999999"},
        {kKeySheetPaperWidth, " 21590"},
        {kKeySheetGapX, "-7000"}, // the columns stand still
        {kKeySheetColumns, "0"},
        {kKeySheetRows, "abc"},
        {kKeySheetColumns, "5000"},
        {kKeySheetRows, nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteSheetGeometry("Disk", g));
        ASSERT_TRUE(ReadSheetGeometry("Disk").has_value());
        m_app->WriteProfileString("Disk", c.key, c.value);
        EXPECT_FALSE(ReadSheetGeometry("Disk").has_value())
            << c.key << "=" << (c.value ? c.value : "(none)");
    }
    // An unknown shape word is a rectangle: the grid still stands.
    ASSERT_TRUE(WriteSheetGeometry("Disk", g));
    Write("Disk", kKeySheetShape, "star");
    ASSERT_TRUE(ReadSheetGeometry("Disk").has_value());
    EXPECT_EQ(ReadSheetGeometry("Disk")->shape, CSheetShape::Rectangle);
}
} // namespace

namespace {
// A layout changed after the sheet was chosen (in the options dialog, by hand, by the old
// program) is the layout printed: the exact keys stand only for the old keys' nearest values.
TEST_F(SheetInTitle, AChangedOldKeyLeavesTheSheet) {
    const CSheetGeometry g = GeometryOf(*Catalogue().Find("T diskette"));
    for (const char* key : {"Width", "Height", "Gap", "Top", "Left", "Column", "Line"}) {
        ASSERT_TRUE(WriteSheetGeometry("Disk", g));
        ASSERT_TRUE(ReadSheetGeometry("Disk").has_value()) << key;
        const CString was = Read("Disk", key);
        Write("Disk", key, std::to_string(std::atoi(was.c_str()) + 1).c_str());
        EXPECT_FALSE(ReadSheetGeometry("Disk").has_value()) << key;
        // Put back, the sheet is there again.
        Write("Disk", key, was.c_str());
        EXPECT_TRUE(ReadSheetGeometry("Disk").has_value()) << key;
    }
}
} // namespace
