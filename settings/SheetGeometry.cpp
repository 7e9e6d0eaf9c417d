// A catalogue sheet in a title: exact keys, and the old keys' nearest values beside them.
#include "settings/SheetGeometry.h"

#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {
constexpr double kHundredthsMmPerPoint = 2540.0 / 72.0;
constexpr double kHundredthsMmPerHundredthInch = 25.4;
// Ten metres: beyond any sheet, and far from overflowing the sums of the drawing.
constexpr std::int32_t kMaxLength = 1000000;
constexpr std::int32_t kMaxCount = 1000;
constexpr int kOriginInset = 5; // the old label origin lies 0.05 inch inside the left edge

std::int32_t ToHundredthsMm(double points) {
    const double v = std::round(points * kHundredthsMmPerPoint);
    return static_cast<std::int32_t>(std::clamp(v, -1.0 * kMaxLength, 1.0 * kMaxLength));
}

std::int16_t Clamp16(double v) {
    return static_cast<std::int16_t>(std::clamp(std::round(v), -32768.0, 32767.0));
}

bool ParseStored(const CString& text, std::int32_t& value, std::int32_t low, std::int32_t high) {
    const char* b = text.c_str();
    const char* e = b + text.GetLength();
    const auto [p, ec] = std::from_chars(b, e, value);
    return ec == std::errc() && p == e && p != b && value >= low && value <= high;
}

// The exact keys that hold numbers, in the order they are stored, with the range each may hold.
struct CExactNumberKey {
    const char* key;
    std::int32_t CSheetGeometry::*member;
    std::int32_t low;
    std::int32_t high;
};
constexpr CExactNumberKey kExactNumberKeys[] = {
    {kKeySheetPaperWidth, &CSheetGeometry::paperWidth, 1, kMaxLength},
    {kKeySheetPaperHeight, &CSheetGeometry::paperHeight, 1, kMaxLength},
    {kKeySheetLabelWidth, &CSheetGeometry::labelWidth, 1, kMaxLength},
    {kKeySheetLabelHeight, &CSheetGeometry::labelHeight, 1, kMaxLength},
    {kKeySheetLeft, &CSheetGeometry::left, -kMaxLength, kMaxLength},
    {kKeySheetTop, &CSheetGeometry::top, -kMaxLength, kMaxLength},
    {kKeySheetGapX, &CSheetGeometry::gapX, -kMaxLength, kMaxLength},
    {kKeySheetGapY, &CSheetGeometry::gapY, -kMaxLength, kMaxLength},
    {kKeySheetColumns, &CSheetGeometry::columns, 1, kMaxCount},
    {kKeySheetRows, &CSheetGeometry::rows, 1, kMaxCount},
};

// The old keys, in the order they are stored, with the default the old program reads them with.
struct COldKey {
    const char* key;
    const char* fallback;
    std::int16_t COldSheetKeys::*member;
};
const COldKey kOldKeys[] = {
    {kKeyColumn, kDefaultColumn, &COldSheetKeys::columns},
    {kKeyLine, kDefaultLine, &COldSheetKeys::rows},
    {kKeyWidth, kDefaultLabelSize, &COldSheetKeys::width},
    {kKeyHeight, kDefaultLabelSize, &COldSheetKeys::height},
    {kKeyGap, kDefaultGapDrawing, &COldSheetKeys::gap},
    {kKeyTop, kDefaultTop, &COldSheetKeys::top},
    {kKeyLeft, kDefaultLeft, &COldSheetKeys::left},
};
} // namespace

const char* ShapeKeyword(CSheetShape shape) {
    switch (shape) {
    case CSheetShape::Round:
        return "round";
    case CSheetShape::Ellipse:
        return "ellipse";
    case CSheetShape::Cd:
        return "cd";
    case CSheetShape::Rectangle:
        break;
    }
    return "rectangle";
}

std::optional<CSheetShape> ShapeFromKeyword(const std::string& keyword) {
    for (CSheetShape s :
         {CSheetShape::Rectangle, CSheetShape::Round, CSheetShape::Ellipse, CSheetShape::Cd})
        if (keyword == ShapeKeyword(s))
            return s;
    return std::nullopt;
}

CSheetGeometry GeometryOf(const CSheet& sheet) {
    const CSheetLayout& l = sheet.MainLayout();
    CSheetGeometry g;
    g.name = sheet.Name();
    g.paperId = sheet.paperId;
    g.paperWidth = ToHundredthsMm(sheet.paperWidth);
    g.paperHeight = ToHundredthsMm(sheet.paperHeight);
    g.labelWidth = ToHundredthsMm(sheet.labelWidth);
    g.labelHeight = ToHundredthsMm(sheet.labelHeight);
    g.left = ToHundredthsMm(l.x0);
    g.top = ToHundredthsMm(l.y0);
    // A single column or row has no pitch of its own: its gap is none.
    g.gapX = l.nx > 1 ? ToHundredthsMm(l.dx - sheet.labelWidth) : 0;
    g.gapY = l.ny > 1 ? ToHundredthsMm(l.dy - sheet.labelHeight) : 0;
    g.columns = l.nx;
    g.rows = l.ny;
    g.shape = sheet.shape;
    g.holeRadius = ToHundredthsMm(sheet.holeRadius);
    return g;
}

COldSheetKeys NearestOldKeys(const CSheetGeometry& g) {
    COldSheetKeys k;
    k.columns = Clamp16(g.columns);
    k.rows = Clamp16(g.rows);
    k.width = Clamp16(g.labelWidth / kHundredthsMmPerHundredthInch);
    k.height = Clamp16(g.labelHeight / kHundredthsMmPerHundredthInch);
    k.left = Clamp16(g.left / kHundredthsMmPerHundredthInch);
    // The old sheet's top cut edge lies 0.05 inch above the stored offset.
    k.top = Clamp16(g.top / kHundredthsMmPerHundredthInch + kOriginInset);
    // The worst edge over the grid for a gap: the last column's left edge and the last row's
    // top edge are where a pitch error adds up most.
    auto worst = [&](int gap) {
        const double across = std::fabs((k.left + (g.columns - 1) * double(k.width + gap)) *
                                            kHundredthsMmPerHundredthInch -
                                        (g.left + (g.columns - 1) * double(g.PitchX())));
        const double down =
            std::fabs((k.top - kOriginInset + (g.rows - 1) * double(k.height + gap)) *
                          kHundredthsMmPerHundredthInch -
                      (g.top + (g.rows - 1) * double(g.PitchY())));
        return std::max(g.columns > 1 ? across : 0.0, g.rows > 1 ? down : 0.0);
    };
    const int gx = Clamp16(g.gapX / kHundredthsMmPerHundredthInch);
    const int gy = Clamp16(g.gapY / kHundredthsMmPerHundredthInch);
    int best = g.columns > 1 || g.rows <= 1 ? gx : gy;
    for (int gap = std::min(gx, gy) - 1; gap <= std::max(gx, gy) + 1; ++gap)
        if (worst(gap) < worst(best))
            best = gap;
    k.gap = Clamp16(best);
    return k;
}

std::optional<CSheetGeometry> ReadSheetGeometry(const char* title) {
    CSheetGeometry g;
    CWinApp* app = AfxGetApp();
    for (const CExactNumberKey& k : kExactNumberKeys)
        if (!ParseStored(app->GetProfileString(title, k.key, ""), g.*k.member, k.low, k.high))
            return std::nullopt;
    // The pitch must advance: labels that stand still or run backwards are no sheet.
    if ((g.columns > 1 && g.PitchX() <= 0) || (g.rows > 1 && g.PitchY() <= 0))
        return std::nullopt;
    g.name = app->GetProfileString(title, kKeySheetName, "").bytes();
    g.paperId = app->GetProfileString(title, kKeySheetPaper, "").bytes();
    const std::optional<CSheetShape> shape =
        ShapeFromKeyword(app->GetProfileString(title, kKeySheetShape, "rectangle").bytes());
    g.shape = shape.value_or(CSheetShape::Rectangle);
    if (!ParseStored(app->GetProfileString(title, kKeySheetHole, ""), g.holeRadius, 0, kMaxLength))
        g.holeRadius = 0;
    // The exact keys stand for the old keys' values: once those are changed (by the options
    // dialog, by hand, by the old program), the design is the one the old keys describe.
    const COldSheetKeys old = NearestOldKeys(g);
    for (const COldKey& k : kOldKeys)
        if (ReadDecimal(title, k.key, k.fallback) != old.*k.member)
            return std::nullopt;
    return g;
}

std::vector<std::pair<const char*, std::string>> SheetGeometryKeys(const CSheetGeometry& g) {
    std::vector<std::pair<const char*, std::string>> keys;
    auto num = [&](const char* key, std::int64_t value) {
        keys.emplace_back(key, std::to_string(value));
    };
    const COldSheetKeys old = NearestOldKeys(g);
    for (const COldKey& k : kOldKeys)
        num(k.key, old.*k.member);
    keys.emplace_back(kKeySheetName, g.name);
    keys.emplace_back(kKeySheetPaper, g.paperId);
    for (const CExactNumberKey& k : kExactNumberKeys)
        num(k.key, g.*k.member);
    keys.emplace_back(kKeySheetShape, ShapeKeyword(g.shape));
    num(kKeySheetHole, g.holeRadius);
    return keys;
}

bool WriteSheetGeometry(const char* title, const CSheetGeometry& g) {
    CWinApp* app = AfxGetApp();
    bool ok = true;
    for (const auto& [key, value] : SheetGeometryKeys(g))
        ok = app->WriteProfileString(title, key, value.c_str()) != FALSE && ok;
    return ok;
}
