/*
 * Turns catalogue sheets into listing lines, into settings a title's run reads, and into a paper
 * size for the output. Listing and override each load the catalogue from the default folder, then
 * pick sheets by words or by name. The chosen sheet reaches later steps only as read overrides on
 * the profile, so OverrideSheet has to run before TitleSheetPaper reads the title's geometry back.
 */
#include "tools/print/SheetRun.h"

#include "platform/profile/ProfileStore.h"
#include "platform/text/CodePage.h"
#include "settings/SheetGeometry.h"

#include <cmath>
#include <cstdio>

namespace {
// Each word brings its own leading space because it is appended straight after "mm", as in "mm
// round"; a rectangle adds nothing.
const char* ShapeWord(CSheetShape shape) {
    switch (shape) {
    case CSheetShape::Round:
        return " round";
    case CSheetShape::Ellipse:
        return " ellipse";
    case CSheetShape::Cd:
        return " CD";
    case CSheetShape::Rectangle:
        break;
    }
    return "";
}

// Tabs and line breaks inside a field would break the listing's columns.
std::string Field(std::string text) {
    // This changes the function's own copy, so the sheet keeps its text.
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}
} // namespace

std::string SheetListLine(const CSheet& sheet) {
    const CSheetLayout& layout = sheet.MainLayout();
    std::string grid = std::to_string(layout.nx) + " x " + std::to_string(layout.ny);
    // Counts the layouts besides the main one: a sheet with three shows "(+2 layouts)".
    if (sheet.layouts.size() > 1)
        grid += " (+" + std::to_string(sheet.layouts.size() - 1) + " layouts)";
    return Field(sheet.Name()) + "\t" + Field(sheet.description) + "\t" + Field(sheet.paperName) +
           "\t" + grid + "\t" + Millimetres(sheet.labelWidth) + " x " +
           Millimetres(sheet.labelHeight) + " mm" + ShapeWord(sheet.shape);
}

int ListSheets(const std::vector<std::string>& words) {
    const CSheetCatalogue catalogue = CSheetCatalogue::Load(CSheetCatalogue::DefaultFolder());
    // The note goes to standard error and the run carries on, so standard output holds only
    // listing lines.
    if (catalogue.PackageMissing())
        std::fprintf(stderr,
                     "zadavivi-print: the label templates are not installed (in %s); "
                     "install the glabels-data package (apt install glabels-data) for "
                     "the makers' sheets. The program's own sheets:\n",
                     CSheetCatalogue::DefaultFolder().c_str());
    std::string out;
    for (const CSheet* sheet : catalogue.Search(words)) {
        out += SheetListLine(*sheet);
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

std::optional<std::string> OverrideSheet(CProfileStore& profile, const CString& title,
                                         const std::string& name, std::string& note) {
    const CSheetCatalogue catalogue = CSheetCatalogue::Load(CSheetCatalogue::DefaultFolder());
    const CSheet* sheet = catalogue.Find(name);
    // An unknown name returns before the first override is set, so what the profile reads stays
    // unchanged.
    if (sheet == nullptr) {
        std::string nearest;
        for (const std::string& n : catalogue.Nearest(name))
            nearest += (nearest.empty() ? "'" : ", '") + n + "'";
        std::string error = "unknown sheet '" + name + "'";
        if (!nearest.empty())
            error += "; the nearest are " + nearest;
        if (catalogue.PackageMissing())
            error += " (the label templates are not installed: apt install glabels-data)";
        return error + " (see --list-sheets)";
    }
    if (sheet->layouts.size() > 1) {
        const CSheetLayout& l = sheet->MainLayout();
        note = "sheet '" + sheet->Name() + "' has " + std::to_string(sheet->layouts.size()) +
               " layouts; its largest (" + std::to_string(l.nx) + " x " + std::to_string(l.ny) +
               ") is printed";
    }
    CSheetGeometry g = GeometryOf(*sheet);
    // The profile holds code page 932: a name it cannot hold is kept in its ASCII letters.
    const std::optional<CString> stored = Utf8ToCp932(g.name);
    if (!stored) {
        std::string ascii;
        // The bytes of a multi-byte UTF-8 character are all 0x80 or above, so whole characters
        // drop out: "Café 5" becomes "Caf 5". The cast is needed where char is signed.
        for (char c : g.name)
            if (static_cast<unsigned char>(c) < 0x80)
                ascii += c;
        g.name = ascii;
    }
    for (const auto& [key, value] : SheetGeometryKeys(g))
        profile.SetReadOverride(title, key, value.c_str());
    return std::nullopt;
}

std::optional<CSheetPaper> TitleSheetPaper(const CString& title) {
    const std::optional<CSheetGeometry> g = ReadSheetGeometry(title);
    if (!g)
        return std::nullopt;
    CSheetPaper paper;
    // Other paper ids leave the name empty, and the caller passes on the size alone.
    if (g->paperId == "A4")
        paper.name = "A4";
    else if (g->paperId == "US-Letter")
        paper.name = "Letter";
    // Geometry is in hundredths of a millimetre: a width of 21000 gives 826.77, rounded to 827.
    paper.width = static_cast<int>(std::lround(g->paperWidth / 25.4));
    paper.height = static_cast<int>(std::lround(g->paperHeight / 25.4));
    return paper;
}
