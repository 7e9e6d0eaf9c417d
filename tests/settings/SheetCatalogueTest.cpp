// The label template reader: small files of our own in the templates' format, hostile inputs,
// and the templates the distribution installs.
#include "settings/SheetCatalogue.h"
#include "settings/SheetXml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

namespace {
// Builds label sheet catalogues from XML texts held in memory and checks the sheets, searches and
// problems that come out. A paper list and any number of makers' files go into
// CSheetCatalogue::FromTexts; templates name their paper by its id, so the list is needed to size
// them. The catalogue keeps lengths in points, and Mm turns them back into the millimetres of the
// expected tables. The last two tests use Load on a folder instead, once where none exists and
// once on the installed templates, if there are any.
constexpr const char* kPapers = R"(<?xml version="1.0"?>
<Glabels-paper-sizes>
  <!-- two papers -->
  <Paper-size id="A4" _name="A4" width="210mm" height="297mm"/>
  <Paper-size id="US-Letter" _name="US Letter" width="8.5in" height="11in"/>
</Glabels-paper-sizes>
)";

// Each template covers a different rule. D101 has only an equiv and takes everything else from
// D100 of the same brand. R20 gives y0 without a unit, which means points, and spells its
// description without the underscore. E1 is of size Other and carries its own paper measures. CD2
// and CD3 have two layouts each, and CD3 also a width smaller than its diameter.
constexpr const char* kMaker = R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Acme" part="D100" size="US-Letter" _description="Disk &amp; tape">
    <Meta category="label"/>
    <Label-rectangle id="0" width="2.75in" height="2.75in" round="0.0625in">
      <Markup-margin size="0.0625in"/>
      <Layout nx="3" ny="3" x0="0.125in" y0="0.5in" dx="2.75in" dy="3in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="D101" equiv="D100"/>
  <Template brand="Acme" part="R20" size="A4" description="Dots">
    <Label-round id="0" radius="10mm"><Layout nx="4" ny="5" x0="1cm" y0="12" dx="25mm" dy="25mm"/></Label-round>
  </Template>
  <Template brand="Acme" part="E1" size="Other" width="100mm" height="50mm" _description="Oval">
    <Label-ellipse id="0" width="40mm" height="20mm"><Layout nx="2" ny="1" x0="5mm" y0="5mm" dx="50mm" dy="0"/></Label-ellipse>
  </Template>
  <Template brand="Acme" part="CD2" size="A4" _description="Discs">
    <Label-cd id="0" radius="58.5mm" hole="8.5mm">
      <Layout nx="1" ny="1" x0="46.5mm" y0="15mm" dx="0" dy="0"/>
      <Layout nx="1" ny="1" x0="46.5mm" y0="165mm" dx="0" dy="0"/>
    </Label-cd>
  </Template>
  <Template brand="Acme" part="CD3" size="A4" _description="Card discs">
    <Label-cd id="0" radius="30mm" width="50mm" hole="5mm">
      <Layout nx="2" ny="1" x0="10mm" y0="10mm" dx="60mm" dy="0"/>
      <Layout nx="2" ny="3" x0="10mm" y0="80mm" dx="60mm" dy="62mm"/>
    </Label-cd>
  </Template>
</Glabels-templates>
)";

// A maker's file with a namespace, prefixed names, CDATA and a DOCTYPE.
constexpr const char* kSpaced = R"(<?xml version="1.0"?>
<!DOCTYPE Glabels-templates [ <!ENTITY x "y"> ]>
<gl:Glabels-templates xmlns:gl="http://glabels.org/xmlns/3.0/" xmlns="http://glabels.org/xmlns/3.0/">
  <gl:Template gl:brand="Nami" part="N-12" size="A4" _description="&#x30e9;&#12505;&#x30EB;">
    <![CDATA[ <Template brand="Fake" part="no"/> ]]>
    <gl:Label-rectangle id="0" width="86.4mm" height="42.3mm">
      <gl:Layout nx="2" ny="6" x0="18.6mm" y0="21.5mm" dx="86.4mm" dy="42.3mm"/>
    </gl:Label-rectangle>
  </gl:Template>
</gl:Glabels-templates>
)";

// Undoes the conversion done while reading: 198 points are 2.75 inches, or 69.85 mm.
double Mm(double points) {
    return points / kPointsPerMm;
}

// An inch is 72 points, so 25.4mm and 2.54cm both give 72, and a bare number is already in points.
// Spaces around the number and the unit are allowed, and so are negative lengths. Refused are an
// empty text, a missing number, an unknown unit, and numbers that are not finite: 1e400 is beyond
// a double, while nan and inf are words that the C library's number parsers would accept.
TEST(SheetCatalogueTest, LengthsInEveryUnit) {
    struct Case {
        const char* text;
        bool ok;
        double points;
    } const cases[] = {
        {"12", true, 12},     {"12pt", true, 12},    {"1in", true, 72},      {"25.4mm", true, 72},
        {"2.54cm", true, 72}, {" 3 in ", true, 216}, {"-0.5in", true, -36},  {"", false, 0},
        {"mm", false, 0},     {"3px", false, 0},     {"3 inches", false, 0}, {"1e400in", false, 0},
        {"nan", false, 0},    {"inf", false, 0},     {"1.5.2mm", false, 0},
    };
    for (const Case& c : cases) {
        // A value no case expects, so a parser that reports success without storing a length is
        // caught.
        double points = -999;
        EXPECT_EQ(ParseTemplateLength(c.text, points), c.ok) << c.text;
        // After a refusal the stored value is left unchecked; only the returned flag counts then.
        if (c.ok) {
            EXPECT_NEAR(points, c.points, 1e-9) << c.text;
        }
    }
}

// What the sheet dialog and the batch printer's listing show: rounded to 0.01 mm, no trailing
// zeros, no lone point.
TEST(SheetCatalogueTest, MillimetresForPeople) {
    // 12.3456 mm shows the rounding to 12.35, and 60 and 0.5 show that unused decimals go,
    // together with the point when nothing follows it.
    const std::pair<double, const char*> cases[] = {
        {198, "69.85"},
        {60 * kPointsPerMm, "60"},
        {0.5 * kPointsPerMm, "0.5"},
        {12.3456 * kPointsPerMm, "12.35"},
        {0, "0"},
        {-2.5 * kPointsPerMm, "-2.5"},
    };
    for (const auto& [points, text] : cases)
        EXPECT_EQ(Millimetres(points), text) << points;
}

TEST(SheetCatalogueTest, ReadsShapesLayoutsPapersAndEquivalents) {
    const CSheetCatalogue cat = CSheetCatalogue::FromTexts(kPapers, {kMaker, kSpaced});
    EXPECT_FALSE(cat.PackageMissing());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(cat.Problems().empty()) << cat.Problems().front().reason;
    // Six templates from the first file and one from the second. The Template inside the CDATA
    // section is plain text and adds none.
    ASSERT_EQ(cat.Sheets().size(), 7u);

    // Expected values in millimetres, for comparison through Mm. The count and position fields
    // describe the main layout alone, while the last field counts all layouts of the label.
    struct Case {
        const char* name;
        const char* description;
        const char* paper;
        // For round labels the size is twice the radius: R20's 10 mm gives 20 by 20. CD3 keeps its
        // 50 mm width attribute and takes only the height, 60 mm, from its 30 mm radius.
        CSheetShape shape;
        double paperW, paperH, labelW, labelH; // mm
        int nx, ny;
        double x0, y0, dx, dy; // mm, of the main layout
        std::size_t layouts;
    } const cases[] = {
        {"Acme D100", "Disk & tape", "US Letter", CSheetShape::Rectangle, 215.9, 279.4, 69.85,
         69.85, 3, 3, 3.175, 12.7, 69.85, 76.2, 1},
        {"Acme D101", "Disk & tape", "US Letter", CSheetShape::Rectangle, 215.9, 279.4, 69.85,
         69.85, 3, 3, 3.175, 12.7, 69.85, 76.2, 1},
        {"Acme R20", "Dots", "A4", CSheetShape::Round, 210, 297, 20, 20, 4, 5, 10,
         12 / kPointsPerMm, 25, 25, 1},
        {"Acme E1", "Oval", "Other", CSheetShape::Ellipse, 100, 50, 40, 20, 2, 1, 5, 5, 50, 0, 1},
        {"Acme CD2", "Discs", "A4", CSheetShape::Cd, 210, 297, 117, 117, 1, 1, 46.5, 15, 0, 0, 2},
        {"Acme CD3", "Card discs", "A4", CSheetShape::Cd, 210, 297, 50, 60, 2, 3, 10, 80, 60, 62,
         2},
        {"Nami N-12", "ラベル", "A4", CSheetShape::Rectangle, 210, 297, 86.4, 42.3, 2, 6, 18.6,
         21.5, 86.4, 42.3, 1},
    };
    for (const Case& c : cases) {
        const CSheet* s = cat.Find(c.name);
        // Stops the test on a missing sheet, since the checks below read through the pointer.
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->description, c.description) << c.name;
        EXPECT_EQ(s->paperName, c.paper) << c.name;
        EXPECT_EQ(s->shape, c.shape) << c.name;
        // Compared with a tolerance because the length went from millimetres or inches to points
        // and back in floating point.
        EXPECT_NEAR(Mm(s->paperWidth), c.paperW, 1e-6) << c.name;
        EXPECT_NEAR(Mm(s->paperHeight), c.paperH, 1e-6) << c.name;
        EXPECT_NEAR(Mm(s->labelWidth), c.labelW, 1e-6) << c.name;
        EXPECT_NEAR(Mm(s->labelHeight), c.labelH, 1e-6) << c.name;
        EXPECT_EQ(s->layouts.size(), c.layouts) << c.name;
        // The layout with the most labels is the main one: CD3's second has 2 * 3 = 6 against 2 in
        // its first. CD2's two hold one label each, and there the first is expected, at y0 = 15
        // mm.
        const CSheetLayout& l = s->MainLayout();
        EXPECT_EQ(l.nx, c.nx) << c.name;
        EXPECT_EQ(l.ny, c.ny) << c.name;
        EXPECT_NEAR(Mm(l.x0), c.x0, 1e-6) << c.name;
        EXPECT_NEAR(Mm(l.y0), c.y0, 1e-6) << c.name;
        EXPECT_NEAR(Mm(l.dx), c.dx, 1e-6) << c.name;
        EXPECT_NEAR(Mm(l.dy), c.dy, 1e-6) << c.name;
    }
    // Only the part is kept here, without the brand that Find needs in front of it.
    EXPECT_EQ(cat.Find("Acme D101")->equivalentOf, "D100");
    // The hole attribute is a radius, like the radius attribute beside it, so 8.5mm is not halved.
    EXPECT_NEAR(Mm(cat.Find("Acme CD2")->holeRadius), 8.5, 1e-6);
    EXPECT_EQ(cat.Find("Fake no"), nullptr); // inside CDATA
}

TEST(SheetCatalogueTest, FindsSearchesAndSuggests) {
    const CSheetCatalogue cat = CSheetCatalogue::FromTexts(kPapers, {kMaker, kSpaced});
    // Letter case and extra spaces do not matter, but the whole name must be there: the next line
    // shows that a beginning is not enough.
    EXPECT_NE(cat.Find("  acme   d100 "), nullptr);
    EXPECT_EQ(cat.Find("Acme D10"), nullptr);

    // Every word must match for a sheet to be found, in any letter case, and different words may
    // match in different places. "letter" finds sheets through their paper, and "card" narrows
    // "cd" down to CD3 through its description. No words, or a blank one, give the whole
    // catalogue.
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> names;
    } const cases[] = {
        {{},
         {"Acme D100", "Acme D101", "Acme R20", "Acme E1", "Acme CD2", "Acme CD3", "Nami N-12"}},
        {{"ACME", "disk"}, {"Acme D100", "Acme D101"}},
        {{"letter"}, {"Acme D100", "Acme D101"}},
        {{"cd", "card"}, {"Acme CD3"}},
        {{"n-12"}, {"Nami N-12"}},
        {{"acme", "nami"}, {}},
        {{"   "},
         {"Acme D100", "Acme D101", "Acme R20", "Acme E1", "Acme CD2", "Acme CD3", "Nami N-12"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        // The order is compared too: results come in the order the sheets were read.
        for (const CSheet* s : cat.Search(c.words))
            names.push_back(s->Name());
        EXPECT_EQ(names, c.names) << (c.words.empty() ? "" : c.words.front());
    }
    // Without a count, three suggestions come back. D100 and D101 are each one character away from
    // the text, so either may come first.
    const std::vector<std::string> near = cat.Nearest("acme d10");
    ASSERT_EQ(near.size(), 3u);
    EXPECT_TRUE(near[0] == "Acme D100" || near[0] == "Acme D101") << near[0];
    EXPECT_EQ(cat.Nearest("Nami 12", 1), std::vector<std::string>{"Nami N-12"});
}

// A4 is 210 by 297 mm. The first sheet reaches 5 + 2 * 100 = 205 mm across and exactly 3 * 99 =
// 297 mm down, so touching the edge still fits, rounding included. The second reaches 211 mm
// across and the third 298 mm down. The root element is called T here, as its name does not matter
// to the reader.
TEST(SheetCatalogueTest, SheetsThatDoNotFitTheirPaper) {
    const CSheetCatalogue cat = CSheetCatalogue::FromTexts(kPapers, {R"(<T>
      <Template brand="A" part="fits" size="A4"><Label-rectangle width="100mm" height="99mm">
        <Layout nx="2" ny="3" x0="5mm" y0="0" dx="100mm" dy="99mm"/></Label-rectangle></Template>
      <Template brand="A" part="wide" size="A4"><Label-rectangle width="100mm" height="99mm">
        <Layout nx="2" ny="3" x0="11mm" y0="0" dx="100mm" dy="99mm"/></Label-rectangle></Template>
      <Template brand="A" part="tall" size="A4"><Label-rectangle width="100mm" height="99mm">
        <Layout nx="2" ny="3" x0="0" y0="1mm" dx="100mm" dy="99mm"/></Label-rectangle></Template>
    </T>)"});
    ASSERT_EQ(cat.Sheets().size(), 3u);
    EXPECT_TRUE(cat.Find("A fits")->FitsPaper());
    EXPECT_FALSE(cat.Find("A wide")->FitsPaper());
    EXPECT_FALSE(cat.Find("A tall")->FitsPaper());
}

// Hostile or broken files: a clear problem, the rest of the catalogue kept, no hang, no crash.
TEST(SheetCatalogueTest, HostileFilesAreNotedAndSkipped) {
    // A sound file that is read after each broken one and must come through untouched. Its zero
    // pitches are fine because there is a single label to place.
    const std::string good = R"(<G><Template brand="Good" part="1" size="A4">
        <Label-rectangle width="10mm" height="10mm"><Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/>
        </Label-rectangle></Template></G>)";
    // The first group breaks the XML itself, the later ones the meaning of a template. A zero
    // pitch is refused only where it would stack labels, as with nx='5' and dx='0'. The counts and
    // lengths have upper bounds as well, so numbers that parse, such as 99999999 labels or 1e9mm,
    // are still refused.
    struct Case {
        const char* what;
        std::string text;
        // Matched as a substring, so the wording around it can change without breaking the test.
        const char* reason; // part of the problem noted
    } const cases[] = {
        {"empty file", "", "no document element"},
        {"text only", "just words", "no document element"},
        {"unclosed element", "<G><Template brand='x' part='y' size='A4'>", "not closed"},
        {"stray end", "<G></H>", "end tag without its start"},
        {"broken tag", "<G><Template brand=x/></G>", "without quotes"},
        {"unclosed value", "<G a=\"1></G>", "not closed"},
        {"unclosed comment", "<G><!-- </G>", "comment is not closed"},
        {"unknown entity", "<G a='&bogus;'/>", "unknown entity"},
        {"surrogate reference", "<G a='&#xD800;'/>", "unknown entity"},
        {"huge reference", "<G a='&#99999999999;'/>", "unknown entity"},
        {"two roots", "<G/><H/>", "more than one document element"},
        {"deep nesting", std::string(100000, '<'), "a tag without a name"},
        {"deep elements",
         [] {
             std::string s;
             // None of the 200 elements is closed, so expecting the depth message means that the
             // limit must be met before the end of the text is. The 100000 '<' of the case above
             // fail earlier, on the first tag's missing name.
             for (int i = 0; i < 200; ++i)
                 s += "<a>";
             return s;
         }(),
         "nested too deeply"},
        {"no brand", "<G><Template part='1' size='A4'/></G>", "without brand or part"},
        {"no paper", "<G><Template brand='B' part='1'/></G>", "without paper size"},
        {"unknown paper", "<G><Template brand='B' part='1' size='Q9'/></G>", "unknown paper size"},
        {"bad unit",
         "<G><Template brand='B' part='1' size='A4'><Label-rectangle width='3px' height='1in'/>"
         "</Template></G>",
         "valid width"},
        {"no layout",
         "<G><Template brand='B' part='1' size='A4'><Label-rectangle width='1in' height='1in'/>"
         "</Template></G>",
         "without a layout"},
        {"no label", "<G><Template brand='B' part='1' size='A4'></Template></G>",
         "without a label"},
        {"zero count",
         "<G><Template brand='B' part='1' size='A4'><Label-round radius='1in'>"
         "<Layout nx='0' ny='1'/></Label-round></Template></G>",
         "broken count"},
        {"huge count",
         "<G><Template brand='B' part='1' size='A4'><Label-round radius='1in'>"
         "<Layout nx='99999999' ny='99999999' dx='1' dy='1'/></Label-round></Template></G>",
         "broken count"},
        {"standing pitch",
         "<G><Template brand='B' part='1' size='A4'><Label-round radius='1in'>"
         "<Layout nx='5' ny='1' dx='0'/></Label-round></Template></G>",
         "do not advance"},
        {"negative radius",
         "<G><Template brand='B' part='1' size='A4'><Label-round radius='-1in'>"
         "<Layout nx='1' ny='1'/></Label-round></Template></G>",
         "valid radius"},
        {"hole too big",
         "<G><Template brand='B' part='1' size='A4'><Label-cd radius='1in' hole='2in'>"
         "<Layout nx='1' ny='1'/></Label-cd></Template></G>",
         "hole that does not fit"},
        {"giant length",
         "<G><Template brand='B' part='1' size='A4'><Label-rectangle width='1e9mm' height='1in'>"
         "<Layout nx='1' ny='1'/></Label-rectangle></Template></G>",
         "valid width"},
        {"unknown shape",
         "<G><Template brand='B' part='1' size='A4'><Label-star radius='1in'>"
         "<Layout nx='1' ny='1'/></Label-star></Template></G>",
         "unknown label shape"},
        {"equivalent of nothing", "<G><Template brand='B' part='2' equiv='404'/></G>",
         "equivalent of a part not in the catalogue"},
    };
    for (const Case& c : cases) {
        const CSheetCatalogue cat = CSheetCatalogue::FromTexts(kPapers, {c.text, good});
        // Guards the front() calls below, which need at least one problem.
        ASSERT_FALSE(cat.Problems().empty()) << c.what;
        // Only the first problem is compared; a broken file may cause further ones.
        EXPECT_NE(cat.Problems().front().reason.find(c.reason), std::string::npos)
            << c.what << ": " << cat.Problems().front().reason;
        // Exactly one sheet: the sound file is kept, and the broken one leaves no half-read sheet
        // behind.
        ASSERT_EQ(cat.Sheets().size(), 1u) << c.what;
        EXPECT_EQ(cat.Sheets().front().Name(), "Good 1") << c.what;
    }
}

TEST(SheetCatalogueTest, WithoutTemplatesTheProgramsOwnSheets) {
    // A folder that does not exist is no failure: the catalogue says that the package is missing
    // and offers three built-in sheets in its place.
    const CSheetCatalogue cat = CSheetCatalogue::Load("/nonexistent/zadavivi-templates");
    EXPECT_TRUE(cat.PackageMissing());
    ASSERT_EQ(cat.Sheets().size(), 3u);
    EXPECT_EQ(cat.Sheets()[0].description, "FD･MO共用");
    // The height is 200 hundredths of an inch, and a hundredth is 0.72 points, so 144 points are
    // expected.
    EXPECT_NEAR(cat.Sheets()[1].labelHeight, 200 * 0.72, 1e-9); // 2.00 inch
    // 1.77 inches: 177 * 0.72 = 127.44 points.
    EXPECT_NEAR(cat.Sheets()[2].labelHeight, 177 * 0.72, 1e-9);
    for (const CSheet& s : cat.Sheets())
        EXPECT_TRUE(s.FitsPaper()) << s.Name();
}

// The templates Debian's glabels-data installs.
TEST(SheetCatalogueTest, TheInstalledPackage) {
    const std::string folder = "/usr/share/libglabels-3.0/templates";
    // The paper list stands for the whole package. On a machine without it the test is skipped,
    // not failed.
    if (!std::filesystem::exists(folder + "/paper-sizes.xml"))
        GTEST_SKIP() << "glabels-data is not installed";
    const CSheetCatalogue cat = CSheetCatalogue::Load(folder);
    EXPECT_FALSE(cat.PackageMissing());
    // One installed equivalent names a part that no file holds; nothing else is refused.
    for (const CSheetProblem& p : cat.Problems())
        if (p.reason != "Herma 10801: an equivalent of a part not in the catalogue")
            ADD_FAILURE() << p.file << ":" << p.line << ": " << p.reason;
    // A lower bound, as the number of templates depends on the installed package.
    EXPECT_GE(cat.Sheets().size(), 1700u);

    // A few known sheets, covering inches, bare points and millimetres, with labels and pitches in
    // millimetres here.
    struct Case {
        const char* name;
        const char* paper;
        int nx, ny;
        double labelW, labelH, x0, y0, dx, dy; // mm
    } const cases[] = {
        {"Avery 5196", "US Letter", 3, 3, 69.85, 69.85, 3.175, 12.7, 69.85, 76.2},
        {"Avery 8651", "A4", 5, 13, 38.1, 21.2, 4.699, 10.901, 40.601, 21.198}, // points, no unit
        {"Hisago ELM004", "A4", 2, 3, 105, 99, 0, 0, 105, 99},
    };
    for (const Case& c : cases) {
        const CSheet* s = cat.Find(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->paperName, c.paper) << c.name;
        const CSheetLayout& l = s->MainLayout();
        EXPECT_EQ(l.nx, c.nx) << c.name;
        EXPECT_EQ(l.ny, c.ny) << c.name;
        // A hundredth of a millimetre is allowed, since the table's figures are themselves rounded
        // to three decimals.
        EXPECT_NEAR(Mm(s->labelWidth), c.labelW, 0.01) << c.name;
        EXPECT_NEAR(Mm(s->labelHeight), c.labelH, 0.01) << c.name;
        EXPECT_NEAR(Mm(l.x0), c.x0, 0.01) << c.name;
        EXPECT_NEAR(Mm(l.y0), c.y0, 0.01) << c.name;
        EXPECT_NEAR(Mm(l.dx), c.dx, 0.01) << c.name;
        EXPECT_NEAR(Mm(l.dy), c.dy, 0.01) << c.name;
    }
    // Lower bounds again: these only show that searching by brand and by kind finds plenty in the
    // real catalogue.
    EXPECT_GT(cat.Search({"hisago"}).size(), 100u);
    EXPECT_GT(cat.Search({"cd"}).size(), 50u);
}
} // namespace
