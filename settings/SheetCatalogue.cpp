// Reading the label templates into the sheet catalogue.
#include "settings/SheetCatalogue.h"

#include "settings/SheetXml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {
constexpr const char* kPackageFolder = "/usr/share/libglabels-3.0/templates";
// Read on its own before the templates and kept out of their list, since templates name their
// paper by the ids it defines.
constexpr const char* kPaperSizesFile = "paper-sizes.xml";
// A template file larger than this is not a template file (the largest installed is 250 kB).
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
// Lengths beyond this many points (about 35 m) or grids beyond this many labels are refused:
// no sheet is that large, and the drawing must not loop over millions of labels.
constexpr double kMaxPoints = 100000.0;
// Bounds nx and ny alike, each on its own.
constexpr int kMaxAcross = 1000;

// Changes ASCII letters only, whatever the locale; the bytes of multi-byte characters pass as they
// are.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The form in which names and search words are compared: lower case, each run of spaces and tabs
// made one space, none at either end. "  VYL   FD-MO " becomes "vyl fd-mo".
std::string Folded(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // Starting as if a space had just been written drops the leading blanks.
    bool space = true;
    for (char c : s) {
        if (c == ' ' || c == '\t') {
            if (!space)
                out += ' ';
            space = true;
        } else {
            out += Lower(c);
            space = false;
        }
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// Takes a whole number from 1 to kMaxAcross. Leading spaces are skipped, but anything after the
// digits refuses the text, so "3x" and "2 " both fail, as does a missing attribute. A refused
// number may still have been written to value, so use it only after true.
bool ParseCount(const std::string* text, int& value) {
    if (text == nullptr)
        return false;
    const char* b = text->data();
    const char* e = b + text->size();
    while (b < e && *b == ' ')
        ++b;
    const auto [p, ec] = std::from_chars(b, e, value);
    return ec == std::errc() && p == e && value >= 1 && value <= kMaxAcross;
}

// Reads an attribute as points. An optional one that is missing or blank gives true and 0; a
// required one that is missing gives false. Text that is there but broken, or beyond kMaxPoints in
// either direction, is false even when optional. Negative lengths pass, so a caller that needs a
// positive size must check that itself.
bool Length(const CXmlElement& e, const char* name, double& points, bool required = true) {
    const std::string* v = e.Attribute(name);
    // An offset or pitch left empty is none, as the installed templates' readers take it.
    if (v == nullptr || (!required && v->find_first_not_of(" \t") == std::string::npos)) {
        points = 0;
        return !required;
    }
    return ParseTemplateLength(*v, points) && std::fabs(points) <= kMaxPoints;
}

// An empty file is no failure: it gives empty text with ok true. Callers must look at ok, not at
// the text, to tell the two apart.
std::string ReadWhole(const std::filesystem::path& path, bool& ok) {
    ok = false;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before the buffer is made, so an oversized file costs no memory.
    if (ec || size > kMaxFileBytes)
        return {};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Keeps only the bytes that arrived; if the file shrank after its size was taken, zeros would
    // trail the text.
    text.resize(static_cast<std::size_t>(in.gcount()));
    ok = true;
    return text;
}

// Levenshtein distance, for the nearest names.
std::size_t Distance(std::string_view a, std::string_view b) {
    // One row of the table is enough: row[j] holds the cost of turning the first i bytes of a into
    // the first j bytes of b, and diagonal keeps what row[j - 1] held before this round overwrote
    // it. "fd" to "mo" costs 2, "fd" to "fd-mo" costs 3. It counts bytes, so one differing
    // multi-byte character can cost more than 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = up;
        }
    }
    return row[b.size()];
}
} // namespace

// Reads a number and an optional unit; without a unit it is points. Blanks around the text and
// spaces before the unit are allowed, so "10mm" and " 10 mm " agree, but units match exactly and
// "10 MM" is refused. Until the unit is recognised, a failure leaves points untouched.
bool ParseTemplateLength(std::string_view text, double& points) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.empty())
        return false;
    double value = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The finite check is needed because from_chars also takes "inf" and "nan" as numbers.
    if (ec != std::errc() || !std::isfinite(value))
        return false;
    // The number ended at p, so whatever is left must be the unit.
    std::string_view unit = text.substr(static_cast<std::size_t>(p - text.data()));
    while (!unit.empty() && unit.front() == ' ')
        unit.remove_prefix(1);
    double factor = 0;
    if (unit.empty() || unit == "pt")
        factor = 1.0;
    else if (unit == "in")
        factor = kPointsPerInch;
    else if (unit == "mm")
        factor = kPointsPerMm;
    else if (unit == "cm")
        factor = 10.0 * kPointsPerMm;
    else
        return false;
    // A finite number can still overflow when scaled, so the product is checked again.
    points = value * factor;
    return std::isfinite(points);
}

std::string Millimetres(double points) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", points / kPointsPerMm);
    std::string s = text;
    // The decimal point stops this loop, so zeros before it stay: "100.00" becomes "100." and then
    // "100", while "2.50" becomes "2.5".
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

// The layout with the greatest Count(), the first of equals. The list must not be empty, as the
// result is dereferenced unchecked; loading keeps that rule by refusing templates without a layout
// and dropping equivalents without an original.
const CSheetLayout& CSheet::MainLayout() const {
    return *std::max_element(
        layouts.begin(), layouts.end(),
        [](const CSheetLayout& a, const CSheetLayout& b) { return a.Count() < b.Count(); });
}

// Tests the first label's corner and the far edge of the last label; those between lie inside, as
// the pitch is positive wherever there is more than one. For the program's own FD-MO sheet the
// right edge is at 0.25 + 2.85 + 2.75 = 5.85 inches and the bottom at 0.25 + 2 * 2.85 + 2.75 =
// 8.7, well within A4.
bool CSheet::FitsPaper() const {
    constexpr double kSlack = 0.5; // points: templates round their figures
    for (const CSheetLayout& l : layouts) {
        const double right = l.x0 + (l.nx - 1) * l.dx + labelWidth;
        const double bottom = l.y0 + (l.ny - 1) * l.dy + labelHeight;
        if (l.x0 < -kSlack || l.y0 < -kSlack || right > paperWidth + kSlack ||
            bottom > paperHeight + kSlack)
            return false;
    }
    return true;
}

// A variable set to nothing counts as unset.
std::string CSheetCatalogue::DefaultFolder() {
    if (const char* dir = std::getenv("ZADAVIVI_TEMPLATE_DIR"); dir != nullptr && *dir != '\0')
        return dir;
    return kPackageFolder;
}

CSheetCatalogue CSheetCatalogue::Load(const std::string& folder) {
    CSheetCatalogue catalogue;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code passed in, a missing or unreadable folder ends the loop instead of
    // throwing, and the files found until then are still used.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (p.extension() == ".xml" && p.filename() != kPaperSizesFile)
            files.push_back(p);
    }
    // Directory order is unspecified. Sorting fixes the catalogue's order, and with it which of
    // two equal names Find returns.
    std::sort(files.begin(), files.end());
    bool ok = false;
    const std::filesystem::path paperPath = std::filesystem::path(folder) / kPaperSizesFile;
    const std::string papers = ReadWhole(paperPath, ok);
    // The paper sizes must be in place before any template is added, as AddFile looks its paper up
    // in them. Without them a template still loads when it gives its own width and height.
    if (ok)
        catalogue.AddPaperSizes(kPaperSizesFile, papers);
    for (const std::filesystem::path& p : files) {
        const std::string text = ReadWhole(p, ok);
        // One unreadable file is noted and the others are still read.
        if (!ok) {
            catalogue.m_problems.push_back({p.filename().string(), 0, "cannot be read"});
            continue;
        }
        catalogue.AddFile(p.filename().string(), text);
    }
    // Must wait until all files are in, since an equivalent may be read before its original.
    catalogue.ResolveEquivalents();
    if (catalogue.m_sheets.empty()) {
        // Set also when the folder is there but no usable sheet came out of it.
        catalogue.m_packageMissing = true;
        catalogue.AddOwnSheets();
    }
    return catalogue;
}

// The same steps as Load, on texts already in memory; problems name them file1.xml, file2.xml and
// so on. A change to the order of steps in one belongs in the other too.
CSheetCatalogue CSheetCatalogue::FromTexts(std::string_view paperSizes,
                                           const std::vector<std::string_view>& templateFiles) {
    CSheetCatalogue catalogue;
    catalogue.AddPaperSizes(kPaperSizesFile, paperSizes);
    int n = 0;
    for (std::string_view text : templateFiles)
        catalogue.AddFile("file" + std::to_string(++n) + ".xml", text);
    catalogue.ResolveEquivalents();
    if (catalogue.m_sheets.empty()) {
        catalogue.m_packageMissing = true;
        catalogue.AddOwnSheets();
    }
    return catalogue;
}

// Collects into a local list and hands it over only when the whole text is well formed: a broken
// file leaves m_papers as it was, a good one replaces it. An entry without an id or a positive
// size is noted and skipped alone.
void CSheetCatalogue::AddPaperSizes(std::string_view fileName, std::string_view text) {
    std::vector<CPaper> papers;
    const CXmlStatus status = ReadXmlElements(text, [&](const CXmlElement& e) {
        if (e.name != "Paper-size")
            return true;
        CPaper paper;
        const std::string* id = e.Attribute("id");
        // Either spelling is taken, "_name" before "name"; with neither, the id serves as the
        // name.
        const std::string* name = e.Attribute("_name");
        if (name == nullptr)
            name = e.Attribute("name");
        if (id == nullptr || id->empty() || !Length(e, "width", paper.width) ||
            !Length(e, "height", paper.height) || paper.width <= 0 || paper.height <= 0) {
            m_problems.push_back(
                {std::string(fileName), e.line, "a paper size without id or size"});
            return true;
        }
        paper.id = *id;
        paper.name = name != nullptr && !name->empty() ? *name : *id;
        papers.push_back(std::move(paper));
        return true;
    });
    if (!status.ok) {
        m_problems.push_back({std::string(fileName), status.line, status.reason});
        return;
    }
    m_papers = std::move(papers);
}

// One pass over the elements: the opening callback fills current, the closing one adds it to the
// sheets or to the problems. inTemplate and inLabel decide which elements count, and bad has the
// rest of a broken template skipped. Finished sheets wait in a local list until the whole text
// proves well formed, whereas a single template's problem is recorded at once.
void CSheetCatalogue::AddFile(std::string_view fileName, std::string_view text) {
    std::vector<CSheet> sheets;
    CSheet current;
    bool inTemplate = false;
    bool sawLabel = false; // the first label of a template is the one applied
    bool inLabel = false;
    bool bad = false;
    std::string badReason;
    std::size_t templateLine = 0;
    const std::string file(fileName);
    // Keeps the first reason only. A label without a width also ends up as "a label of no size",
    // which would otherwise hide the cause.
    auto problem = [&](const std::string& reason) {
        if (!bad)
            badReason = reason;
        bad = true;
    };

    const CXmlStatus status = ReadXmlElements(
        text,
        [&](const CXmlElement& e) {
            if (e.name == "Template") {
                if (inTemplate)
                    return true; // a template inside a template is not one
                inTemplate = true;
                sawLabel = false;
                bad = false;
                templateLine = e.line;
                // Starts afresh, as current may have been moved from and nothing of the template
                // before may carry over.
                current = CSheet{};
                const std::string* brand = e.Attribute("brand");
                const std::string* part = e.Attribute("part");
                if (brand == nullptr || part == nullptr || brand->empty() || part->empty()) {
                    problem("a template without brand or part");
                    return true;
                }
                current.brand = *brand;
                current.part = *part;
                // An equivalent needs only its brand, its part and the part it stands for;
                // ResolveEquivalents supplies the rest, so the missing paper size is no problem
                // here.
                if (const std::string* equiv = e.Attribute("equiv")) {
                    current.equivalentOf = *equiv;
                    return true;
                }
                const std::string* description = e.Attribute("_description");
                if (description == nullptr)
                    description = e.Attribute("description");
                if (description != nullptr)
                    current.description = *description;
                const std::string* size = e.Attribute("size");
                if (size == nullptr || size->empty()) {
                    problem("a template without paper size");
                    return true;
                }
                current.paperId = *size;
                current.paperName = *size;
                const auto paper = std::find_if(m_papers.begin(), m_papers.end(),
                                                [&](const CPaper& p) { return p.id == *size; });
                // The listed size wins; the template's own width and height are read only when the
                // list has no such id.
                if (paper != m_papers.end()) {
                    current.paperWidth = paper->width;
                    current.paperHeight = paper->height;
                    current.paperName = paper->name;
                } else if (!Length(e, "width", current.paperWidth) ||
                           !Length(e, "height", current.paperHeight) || current.paperWidth <= 0 ||
                           current.paperHeight <= 0) {
                    problem("an unknown paper size: " + size->substr(0, 40));
                }
                return true;
            }
            // A bad template is still followed to its closing tag, where its problem is recorded.
            if (!inTemplate || bad)
                return true;
            if (e.name.starts_with("Label-")) {
                // Leaves inLabel false for a second label, so that its layouts are not added to
                // the first one's.
                if (sawLabel)
                    return true;
                sawLabel = true;
                inLabel = true;
                // Skips the six characters of "Label-": "Label-round" gives "round".
                const std::string kind = e.name.substr(6);
                if (kind == "rectangle" || kind == "ellipse") {
                    current.shape =
                        kind == "rectangle" ? CSheetShape::Rectangle : CSheetShape::Ellipse;
                    if (!Length(e, "width", current.labelWidth) ||
                        !Length(e, "height", current.labelHeight))
                        problem("a label without a valid width or height");
                    // The corner's rounding is only drawn as a straight corner: a broken one
                    // ("round=\"in\"", in one installed file) spoils nothing.
                    if (!Length(e, "round", current.cornerRadius, false))
                        current.cornerRadius = 0;
                } else if (kind == "round" || kind == "cd") {
                    current.shape = kind == "round" ? CSheetShape::Round : CSheetShape::Cd;
                    double radius = 0;
                    if (!Length(e, "radius", radius) || radius <= 0)
                        problem("a round label without a valid radius");
                    // The size is that of the square around the disc. A radius that failed to
                    // parse leaves it 0, which the size check below catches as well.
                    current.labelWidth = current.labelHeight = 2 * radius;
                    if (kind == "cd") {
                        // The hole may be missing and is then 0, but it must be smaller than the
                        // disc.
                        if (!Length(e, "hole", current.holeRadius, false) ||
                            current.holeRadius < 0 || current.holeRadius >= radius)
                            problem("a CD label with a hole that does not fit");
                        // A business-card CD is the disc cut to a width and height.
                        double w = 0, h = 0;
                        if (!Length(e, "width", w, false) || !Length(e, "height", h, false))
                            problem("a CD label with a broken width or height");
                        // A width or height of 0 means no cut, and one larger than the disc
                        // changes nothing. A radius of 60 mm with a width of 80 mm gives a label
                        // of 80 by 120 mm.
                        if (w > 0)
                            current.labelWidth = std::min(w, current.labelWidth);
                        if (h > 0)
                            current.labelHeight = std::min(h, current.labelHeight);
                    }
                } else {
                    problem("an unknown label shape: " + kind.substr(0, 40));
                }
                // Also catches the zero and negative sizes that Length lets through for rectangles
                // and ellipses.
                if (current.labelWidth <= 0 || current.labelHeight <= 0)
                    problem("a label of no size");
                return true;
            }
            if (e.name == "Layout" && inLabel) {
                CSheetLayout l;
                // Both counts are required; offsets and pitches may be missing and are then 0.
                if (!ParseCount(e.Attribute("nx"), l.nx) || !ParseCount(e.Attribute("ny"), l.ny) ||
                    !Length(e, "x0", l.x0, false) || !Length(e, "y0", l.y0, false) ||
                    !Length(e, "dx", l.dx, false) || !Length(e, "dy", l.dy, false)) {
                    problem("a layout with a broken count or length");
                    return true;
                }
                // A pitch matters only in a direction with more than one label: nx 1 with dx 0 is
                // fine, while nx 2 with dx 0 would put both labels in the same place.
                if ((l.nx > 1 && l.dx <= 0) || (l.ny > 1 && l.dy <= 0)) {
                    problem("a layout whose labels do not advance");
                    return true;
                }
                current.layouts.push_back(l);
            }
            return true;
        },
        [&](const CXmlElement& e) {
            if (e.name.starts_with("Label-") && inLabel && inTemplate) {
                inLabel = false;
                return;
            }
            // The end of a template nested inside another lies deeper and must not close the outer
            // one early.
            if (e.name != "Template" || !inTemplate || e.depth != 1)
                return;
            inTemplate = false;
            inLabel = false;
            // Equivalents are exempt, as their layouts come from the original later.
            if (!bad && current.equivalentOf.empty() && current.layouts.empty())
                problem(sawLabel ? "a label without a layout" : "a template without a label");
            if (bad)
                m_problems.push_back(
                    {file, templateLine, current.Name().substr(0, 80) + ": " + badReason});
            else
                sheets.push_back(std::move(current));
        });
    if (!status.ok) {
        // A file that is not well formed is left out whole: what it held cannot be trusted.
        m_problems.push_back({file, status.line, status.reason});
        return;
    }
    for (CSheet& s : sheets)
        m_sheets.push_back(std::move(s));
}

// An equivalent is its original with its own part number; the original is looked up by the
// same brand, first among the sheets that are not equivalents themselves.
void CSheetCatalogue::ResolveEquivalents() {
    // Built as a second list, so that m_sheets stays whole for the lookups while it is walked; the
    // order of the sheets is kept.
    std::vector<CSheet> resolved;
    resolved.reserve(m_sheets.size());
    for (const CSheet& s : m_sheets) {
        if (s.equivalentOf.empty()) {
            resolved.push_back(s);
            continue;
        }
        // Only sheets that are no equivalents themselves match, so a chain of equivalents is not
        // followed and cannot loop.
        const auto original = std::find_if(m_sheets.begin(), m_sheets.end(), [&](const CSheet& o) {
            return o.equivalentOf.empty() && o.brand == s.brand && o.part == s.equivalentOf;
        });
        // Without its original the sheet would have no size or layout, so it is left out and
        // noted.
        if (original == m_sheets.end()) {
            m_problems.push_back({"", 0,
                                  s.Name().substr(0, 80) + ": an equivalent of a part not "
                                                           "in the catalogue"});
            continue;
        }
        // Description, paper, shape and layouts all come from the original; equivalentOf stays set
        // and so still marks the sheet as an equivalent.
        CSheet copy = *original;
        copy.part = s.part;
        copy.equivalentOf = s.equivalentOf;
        resolved.push_back(std::move(copy));
    }
    m_sheets = std::move(resolved);
}

// The program's own sheets: the FD and MO label sizes of the options dialog's presets, two
// across and three down, a tenth of an inch apart, on A4.
void CSheetCatalogue::AddOwnSheets() {
    struct Own {
        const char* part;
        const char* description;
        double height; // inches
    };
    static const Own kOwn[] = {
        {"FD-MO", "FD･MO共用", 2.75}, {"FD", "FD専用", 2.00}, {"MO", "MO専用", 1.77}};
    for (const Own& own : kOwn) {
        CSheet s;
        s.brand = "VYL";
        s.part = own.part;
        s.description = own.description;
        s.paperId = "A4";
        s.paperName = "A4";
        s.paperWidth = 210 * kPointsPerMm;
        s.paperHeight = 297 * kPointsPerMm;
        s.labelWidth = 2.75 * kPointsPerInch;
        s.labelHeight = own.height * kPointsPerInch;
        // Counts, first label's corner, then pitch. The pitch is the label's size plus the gap:
        // 2.85 inches across, and for FD 2.00 + 0.10 = 2.10 down.
        s.layouts.push_back({2, 3, 0.25 * kPointsPerInch, 0.25 * kPointsPerInch,
                             2.85 * kPointsPerInch, (own.height + 0.10) * kPointsPerInch});
        m_sheets.push_back(std::move(s));
    }
}

// Letter case and extra blanks do not matter, but the name must otherwise match whole; the first
// match wins, and null means none. The pointer leads into m_sheets, so it is good only while the
// catalogue lives and its list is unchanged.
const CSheet* CSheetCatalogue::Find(std::string_view name) const {
    const std::string wanted = Folded(name);
    for (const CSheet& s : m_sheets)
        if (Folded(s.Name()) == wanted)
            return &s;
    return nullptr;
}

// Finds the sheets that hold every word, in any order and also as part of a longer word. Blank
// words are dropped; with none left every sheet matches, as all_of is true for an empty list. The
// pointers lead into m_sheets, as Find's does.
std::vector<const CSheet*> CSheetCatalogue::Search(const std::vector<std::string>& words) const {
    std::vector<std::string> folded;
    for (const std::string& w : words)
        if (std::string f = Folded(w); !f.empty())
            folded.push_back(std::move(f));
    std::vector<const CSheet*> found;
    std::string hay;
    for (const CSheet& s : m_sheets) {
        // The spaces between the fields keep a word without blanks from matching across two of
        // them.
        hay = Folded(s.Name() + " " + s.description + " " + s.paperName + " " + s.paperId);
        if (std::all_of(folded.begin(), folded.end(),
                        [&](const std::string& w) { return hay.find(w) != std::string::npos; }))
            found.push_back(&s);
    }
    return found;
}

// Scores every sheet by the distance between folded names and returns at most count names, nearest
// first. There is no cut-off, so even a name unlike all others gets suggestions.
std::vector<std::string> CSheetCatalogue::Nearest(std::string_view name, std::size_t count) const {
    const std::string wanted = Folded(name);
    std::vector<std::pair<std::size_t, const CSheet*>> scored;
    scored.reserve(m_sheets.size());
    for (const CSheet& s : m_sheets) {
        const std::string candidate = Folded(s.Name());
        // Distance's work grows with the product of both lengths, so each name is cut to 200
        // bytes.
        std::size_t d = Distance(wanted.substr(0, 200), candidate.substr(0, 200));
        // A name that holds the given part number whole is nearer than any spelling slip.
        const std::string part = Folded(s.part);
        // A distance of 10 becomes 2, and 3 becomes 0. The check for an empty part is needed
        // because an empty string is found in every name.
        if (!part.empty() && wanted.find(part) != std::string::npos)
            d = d / 4;
        scored.emplace_back(d, &s);
    }
    // The stable sort keeps equal scores in catalogue order, so the same name gives the same
    // suggestions.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scored.size() && names.size() < count; ++i)
        names.push_back(scored[i].second->Name());
    return names;
}
