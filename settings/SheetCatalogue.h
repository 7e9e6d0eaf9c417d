#pragma once
// The catalogue of label sheets: the label templates that the distribution's glabels-data
// package installs (one XML file per maker, plus paper-sizes.xml), read into sheets with their
// maker, part number, paper, label shape and grid. Lengths are kept in points (1/72 inch), the
// templates' own unit, as doubles, so nothing is rounded until a sheet is stored in a title.
//
// Without the package the catalogue holds the program's own FD and MO sheets and says that the
// package is missing; the window layer and the batch printer word that for the user.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class CSheetShape { Rectangle, Round, Ellipse, Cd };

// One grid of labels: nx across and ny down, the first label's top-left corner x0, y0 from the
// paper's top-left corner, and the pitch dx, dy from one label's corner to the next.
struct CSheetLayout {
    int nx = 0;
    int ny = 0;
    double x0 = 0, y0 = 0, dx = 0, dy = 0; // points

    int Count() const { return nx * ny; }
};

struct CSheet {
    std::string brand;
    std::string part;
    std::string description;
    std::string paperId;                    // "A4", "US-Letter", "Other", ...
    std::string paperName;                  // the paper's own name ("US Letter"), else the id
    double paperWidth = 0, paperHeight = 0; // points
    CSheetShape shape = CSheetShape::Rectangle;
    double labelWidth = 0, labelHeight = 0; // points; a round label's diameter both ways
    double cornerRadius = 0;                // rectangles
    double holeRadius = 0;                  // CD labels
    std::vector<CSheetLayout> layouts;      // never empty in a catalogue
    std::string equivalentOf;               // the part this one is an equivalent of, if any

    // "BRAND PART", the name a sheet is chosen by.
    std::string Name() const { return brand + " " + part; }
    // The layout applied to a title: the only one, or of several the one with most labels.
    const CSheetLayout& MainLayout() const;
    // The grid of MainLayout() lies on the paper.
    bool FitsPaper() const;
};

struct CSheetProblem {
    std::string file; // the file's name in the template folder
    std::size_t line = 0;
    std::string reason; // English
};

class CSheetCatalogue {
public:
    // Reads every "*.xml" template file of `folder` (paper-sizes.xml first). A file that cannot
    // be read or is not well formed, and a template that lacks what a sheet needs, are skipped
    // and noted in Problems(); the rest of the catalogue stands. A folder without template
    // files gives the program's own sheets and PackageMissing().
    static CSheetCatalogue Load(const std::string& folder);
    // The same from texts in memory (tests, the fuzz target): paper sizes, then template files.
    static CSheetCatalogue FromTexts(std::string_view paperSizes,
                                     const std::vector<std::string_view>& templateFiles);
    // The folder the package installs into, or $ZADAVIVI_TEMPLATE_DIR when that is set.
    static std::string DefaultFolder();

    const std::vector<CSheet>& Sheets() const { return m_sheets; }
    const std::vector<CSheetProblem>& Problems() const { return m_problems; }
    bool PackageMissing() const { return m_packageMissing; }

    // The sheet named "BRAND PART" (letter case and runs of spaces aside), or null.
    const CSheet* Find(std::string_view name) const;
    // The sheets whose name, description or paper hold every word (letter case aside), in
    // catalogue order; no words: every sheet.
    std::vector<const CSheet*> Search(const std::vector<std::string>& words) const;
    // Up to `count` names closest to `name`, the closest first (for "did you mean").
    std::vector<std::string> Nearest(std::string_view name, std::size_t count = 3) const;

private:
    void AddFile(std::string_view fileName, std::string_view text);
    void AddPaperSizes(std::string_view fileName, std::string_view text);
    void ResolveEquivalents();
    void AddOwnSheets();

    struct CPaper {
        std::string id, name;
        double width = 0, height = 0;
    };
    std::vector<CPaper> m_papers;
    std::vector<CSheet> m_sheets;
    std::vector<CSheetProblem> m_problems;
    bool m_packageMissing = false;
};

// A template length ("2.75in", "210mm", "1.5cm", "12pt", or points without a unit) in points;
// false for anything else (an empty text, another unit, a number that is not finite).
bool ParseTemplateLength(std::string_view text, double& points);
// A length in points as millimetres for people to read: two decimals at most, without trailing
// zeros ("69.85", "60", "0.5").
std::string Millimetres(double points);

inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kPointsPerMm = 72.0 / 25.4;
