#include "platform/gdi/QtFont.h"

#include "platform/gdi/ClearedWithApplication.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/FontMapper.h"
#include "platform/gdi/GlyphOutlines.h"
#include "platform/gdi/OneLineLayout.h"
#include "platform/gdi/VerticalShaper.h"
#include "platform/text/QtText.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// A LOGFONT with a height of 0 asks for the platform's default size: 12 points.
constexpr double kDefaultEmInches = 12.0 / 72.0;

struct FamilyMetrics {
    double cellPerEm = 1;         // (ascent + descent) / em
    double avgPerEm = 0.5;        // average character width / em
    int heaviest = QFont::Normal; // the heaviest weight of the family's faces
    bool hasItalic = false;       // a face of its own for italic or oblique
};

// The stroke that makes a face bold widens every stem by a 24th of the em, as FreeType's
// emboldening does; the slant is FreeType's oblique (about 12 degrees).
constexpr double kEmboldenPerEm = 1.0 / 24.0;
constexpr double kObliqueShear = 0x366A / 65536.0;
// A weight asks for a bolder face than the family has when it is this much heavier.
constexpr int kSyntheticBoldStep = 200;

// Ratios measured once per family at a large size, where hinting does not round them.
FamilyMetrics MetricsOfFamily(const QFont& base) {
    QFont probe(base);
    probe.setPixelSize(1000);
    probe.setBold(false);
    probe.setItalic(false);
    probe.setStretch(QFont::Unstretched);
    const QFontMetricsF fm(probe);
    FamilyMetrics m;
    if (fm.height() > 0)
        m.cellPerEm = (fm.ascent() + fm.descent()) / 1000.0;
    if (fm.averageCharWidth() > 0)
        m.avgPerEm = fm.averageCharWidth() / 1000.0;
    const QString family = QFontInfo(probe).family();
    const QStringList styles = QFontDatabase::styles(family);
    for (const QString& style : styles) {
        m.heaviest = std::max(m.heaviest, QFontDatabase::weight(family, style));
        m.hasItalic = m.hasItalic || QFontDatabase::italic(family, style);
    }
    if (styles.isEmpty()) // a family the database does not list: let the toolkit choose
        m = {m.cellPerEm, m.avgPerEm, QFont::Black, true};
    return m;
}

std::string KeyOf(const LOGFONT& lf, FontScale scale, bool uprightDigits) {
    std::string key(reinterpret_cast<const char*>(&lf), sizeof(LOGFONT));
    key += uprightDigits ? 'U' : '-';
    key.append(reinterpret_cast<const char*>(&scale.x), sizeof scale.x);
    key.append(reinterpret_cast<const char*>(&scale.y), sizeof scale.y);
    key.append(reinterpret_cast<const char*>(&scale.dpiY), sizeof scale.dpiY);
    return key;
}

QtFontEntry MakeEntry(const LOGFONT& lf, FontScale scale, bool uprightDigits) {
    char faceBytes[LF_FACESIZE + 1] = {};
    std::memcpy(faceBytes, lf.lfFaceName, LF_FACESIZE);
    const MappedFace face = MapFaceName(CString(faceBytes));

    QFont font;
    font.setFamilies({QString::fromStdString(face.family)});
    font.setStyleHint(QFont::AnyStyle, QFont::PreferDefault);
    static std::unordered_map<std::string, FamilyMetrics> families;
    auto fam = families.find(face.family);
    if (fam == families.end())
        fam = families.emplace(face.family, MetricsOfFamily(font)).first;
    const FamilyMetrics& ratios = fam->second;

    // The old platform's heights: negative is the character height (the em, without internal
    // leading), positive the cell height (ascent + descent), 0 the default size.
    const int height = lf.lfHeight; // widened before negation: -32768 stays representable
    double emPixels = 0;
    if (height < 0)
        emPixels = -height * scale.y;
    else if (height > 0)
        emPixels = height * scale.y / ratios.cellPerEm;
    else
        emPixels = kDefaultEmInches * scale.dpiY;
    emPixels = std::clamp(emPixels, 1.0, kMaxFontPixels);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(emPixels))));

    int weight = lf.lfWeight;
    if (weight <= 0)
        weight = FW_NORMAL;
    if (face.bold)
        weight = std::max(weight, static_cast<int>(FW_BOLD));
    weight = std::clamp(weight, 100, 900);
    const bool synthBold = weight >= ratios.heaviest + kSyntheticBoldStep;
    const bool synthItalic = lf.lfItalic != 0 && !ratios.hasItalic;
    font.setWeight(static_cast<QFont::Weight>(synthBold ? ratios.heaviest : weight));
    font.setItalic(lf.lfItalic != 0 && !synthItalic);

    font.setKerning(false); // the old platform laid text out by advance widths alone

    QtFontEntry entry;
    entry.font = font;
    entry.metrics = QFontMetricsF(font);
    entry.ascent = entry.metrics.ascent();
    entry.cellHeight = entry.metrics.ascent() + entry.metrics.descent();
    entry.escapement = lf.lfEscapement;
    entry.underline = lf.lfUnderline != 0;
    entry.strikeOut = lf.lfStrikeOut != 0;
    entry.lineThickness = std::max(1.0, std::round(entry.metrics.lineWidth()));
    entry.underlineTop =
        std::round(entry.ascent + entry.metrics.underlinePos() - entry.lineThickness / 2);
    entry.strikeOutTop =
        std::round(entry.ascent - entry.metrics.strikeOutPos() - entry.lineThickness / 2);
    entry.raw = QRawFont::fromFont(font);
    if (synthBold)
        entry.emboldenPixels = font.pixelSize() * kEmboldenPerEm;
    if (synthItalic)
        entry.obliqueShear = kObliqueShear;
    if (IsVerticalFace(CString(faceBytes))) {
        auto shaper = std::make_shared<VerticalShaper>(entry.raw, entry.ascent, entry.cellHeight);
        if (shaper->IsValid())
            entry.vertical = std::move(shaper);
        entry.uprightDigits = uprightDigits;
    }

    // lfWidth is the average character width the text must have; the font is stretched along
    // its baseline to meet it. A negative width counts by its size.
    const int width = std::abs(static_cast<int>(lf.lfWidth));
    if (width != 0) {
        const double own = entry.metrics.averageCharWidth() > 0 ? entry.metrics.averageCharWidth()
                                                                : ratios.avgPerEm * emPixels;
        const double wanted = std::clamp(width * scale.x, 1.0, kMaxFontPixels);
        entry.xScale = std::clamp(wanted / own, 1.0 / 32.0, 32.0);
    }
    return entry;
}

using FontCache = std::unordered_map<std::string, QtFontEntry>;

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

void ClearCache() {
    Cache().clear();
}

} // namespace

const QtFontEntry& QtFontFor(const LOGFONT& logFont, FontScale scale, bool uprightDigits) {
    ClearWithApplication<ClearCache>();
    FontCache& cache = Cache();
    const std::string key = KeyOf(logFont, scale, uprightDigits);
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    if (cache.size() >= 512) // a sheet uses a handful of fonts; this only bounds garbage
        cache.clear();
    return cache.emplace(key, MakeEntry(logFont, scale, uprightDigits)).first->second;
}

const QtFontEntry& QtFontForDC(const CDC& dc) {
    FontScale scale;
    scale.x = dc.LogicalToDeviceLength(1.0);
    scale.y = std::abs(dc.LogicalToDeviceY(1.0) - dc.LogicalToDeviceY(0.0));
    scale.dpiY = dc.DpiY();
    const CFont* font = dc.GetCurrentFont();
    return QtFontFor(font->LogFont(), scale, font->UprightDigits());
}

CSize MeasureWithQtFont(const CDC& dc, const CString& text) {
    const QtFontEntry& font = QtFontForDC(dc);
    const double perUnitX = dc.LogicalToDeviceLength(1.0);
    const double perUnitY = std::abs(dc.LogicalToDeviceY(1.0) - dc.LogicalToDeviceY(0.0));
    const double width = font.Shape(text).advance * font.xScale / perUnitX;
    const double height = font.cellHeight / perUnitY;
    return CSize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

const ShapedText& QtFontEntry::Shape(const CString& text) const {
    auto found = shaped.find(text.bytes());
    if (found != shaped.end())
        return found->second;
    ShapedText result;
    result.text = ToQString(text);
    if (vertical)
        vertical->Shape(result, uprightDigits);
    else if (!PlaceDirectly(result))
        LayOut(result);
    for (qsizetype r = 0; r < result.runs.size(); ++r) {
        const QGlyphRun& run = result.runs[r];
        const QTransform placement = RunPlacement(result, r);
        const QRawFont glyphFont = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QRectF bounds = glyphFont.boundingRect(glyphs[i]).translated(positions[i]);
            result.ink |= placement.mapRect(bounds);
            if (emboldenPixels > 0)
                result.outline.addPath(placement.map(
                    CGlyphOutlines::Of(glyphFont, glyphs[i]).translated(positions[i])));
        }
    }
    // The stroke reaches half its width past the outlines; the slant moves the top of the ink
    // right and the bottom left, by the shear times the height above or below the baseline.
    const double grow = emboldenPixels / 2;
    result.ink.adjust(-grow, -grow, grow, grow);
    if (obliqueShear > 0 && !result.ink.isEmpty())
        result.ink.adjust(-obliqueShear * std::max(0.0, result.ink.bottom() - ascent), 0,
                          obliqueShear * std::max(0.0, ascent - result.ink.top()), 0);
    const std::size_t hash = std::hash<std::string_view>{}(text.view());
    if (seenOnce.insert(hash).second) {
        if (seenOnce.size() > 4096)
            seenOnce.clear();
        scratch = std::move(result);
        return scratch;
    }
    if (shaped.size() >= 1024) // bounds what a damaged file can make it keep
        shaped.clear();
    return shaped.emplace(text.bytes(), std::move(result)).first->second;
}

bool QtFontEntry::PlaceDirectly(ShapedText& result) const {
    if (!raw.isValid())
        return false;
    const QList<quint32> glyphs = raw.glyphIndexesForString(result.text);
    if (glyphs.size() != result.text.size())
        return false;
    for (quint32 glyph : glyphs)
        if (glyph == 0) // not in this font: the toolkit finds a fallback
            return false;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    double x = 0;
    for (const QPointF& advance : advances) {
        positions.append(QPointF(x, ascent));
        x += advance.x();
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    result.runs = {run};
    result.advance = x;
    return true;
}

void QtFontEntry::LayOut(ShapedText& result) const {
    QTextLayout layout(result.text, font);
    const QTextLine line = LayOutOneLine(layout);
    if (line.isValid())
        result.advance = line.horizontalAdvance();
    result.runs = layout.glyphRuns();
    // The line's ascent grows when a fallback font is taller; the cell keeps this font's.
    const double shift = ascent - (line.isValid() ? line.ascent() : ascent);
    if (shift != 0) {
        for (QGlyphRun& run : result.runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& p : positions)
                p.ry() += shift;
            run.setPositions(positions);
        }
    }
}
