#pragma once
// A catalogue sheet kept in a title: its exact geometry under keys of the title's section that
// the old program never reads, in hundredths of a millimetre, measured from the paper's corner;
// and beside them the old keys (Column, Line, Width, Height, Gap, Top, Left) with the nearest
// values the old program can use, so that it still prints the sheet roughly right.
//
// A title without the exact keys has no sheet geometry and draws and prints as it always did.

#include "settings/SheetCatalogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Title section: an exact sheet. Lengths are decimal texts of whole hundredths of a millimetre.
inline constexpr const char* kKeySheetName = "SheetName";   // "BRAND PART", for the user
inline constexpr const char* kKeySheetPaper = "SheetPaper"; // the paper's id: "A4", "US-Letter"
inline constexpr const char* kKeySheetPaperWidth = "SheetPaperWidth";
inline constexpr const char* kKeySheetPaperHeight = "SheetPaperHeight";
inline constexpr const char* kKeySheetLabelWidth = "SheetLabelWidth";
inline constexpr const char* kKeySheetLabelHeight = "SheetLabelHeight";
inline constexpr const char* kKeySheetLeft = "SheetLeft"; // the first label's left edge
inline constexpr const char* kKeySheetTop = "SheetTop";   // the first label's top edge
inline constexpr const char* kKeySheetGapX = "SheetGapAcross";
inline constexpr const char* kKeySheetGapY = "SheetGapDown";
inline constexpr const char* kKeySheetColumns = "SheetAcross"; // the template's label counts
inline constexpr const char* kKeySheetRows = "SheetDown";
inline constexpr const char* kKeySheetShape = "SheetShape"; // rectangle, round, ellipse, cd
inline constexpr const char* kKeySheetHole = "SheetHole";   // a CD label's hole radius

struct CSheetGeometry {
    std::string name;
    std::string paperId;
    std::int32_t paperWidth = 0, paperHeight = 0; // 1/100 mm, all lengths
    std::int32_t labelWidth = 0, labelHeight = 0;
    std::int32_t left = 0, top = 0;
    std::int32_t gapX = 0, gapY = 0; // may be negative: labels that overlap on the backing
    std::int32_t columns = 0, rows = 0;
    CSheetShape shape = CSheetShape::Rectangle;
    std::int32_t holeRadius = 0;

    std::int32_t PitchX() const { return labelWidth + gapX; }
    std::int32_t PitchY() const { return labelHeight + gapY; }
    bool operator==(const CSheetGeometry&) const = default;
};

// The sheet's main layout (CSheet::MainLayout) to the nearest hundredth of a millimetre.
CSheetGeometry GeometryOf(const CSheet& sheet);

// The old keys' values for a geometry, in hundredths of an inch: the label size and offsets
// rounded to the nearest, and of the one gap the old sheet has, the one that keeps the worst
// label's edge nearest its place over the whole grid, across and down.
struct COldSheetKeys {
    std::int16_t columns = 0, rows = 0, width = 0, height = 0, gap = 0, top = 0, left = 0;
};
COldSheetKeys NearestOldKeys(const CSheetGeometry& g);

// The title's exact sheet; none when any exact key is missing or not a number in range, or
// the counts, label size or paper size are not positive, or when an old key no longer holds
// the nearest value (the layout was changed since the sheet was chosen: the old keys rule).
std::optional<CSheetGeometry> ReadSheetGeometry(const char* title);
// The keys and values that store the sheet into a title, the old keys first.
std::vector<std::pair<const char*, std::string>> SheetGeometryKeys(const CSheetGeometry& g);
// Stores the sheet into the title: the exact keys and the old keys' nearest values. False when
// a write did not reach the profile.
bool WriteSheetGeometry(const char* title, const CSheetGeometry& g);

// Text forms of the shape for the key.
const char* ShapeKeyword(CSheetShape shape);
std::optional<CSheetShape> ShapeFromKeyword(const std::string& keyword);
