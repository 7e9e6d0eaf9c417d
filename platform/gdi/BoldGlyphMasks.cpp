/*
 * Paints bold glyphs by copying small cached images instead of stroking outlines. Draw finds the
 * set for the font, stroke width, colour and smoothing, then splits each glyph's device position
 * into a whole pixel and a remainder in 64ths; glyph and remainder pick the mask, which MakeMask
 * renders on a miss. The sets live in one store that Clear empties when the application object
 * goes. Draw reads only the translation of the painter's transform, so Suits must have answered
 * true for that painter first.
 */
#include "platform/gdi/BoldGlyphMasks.h"

#include "platform/gdi/ClearedWithApplication.h"

#include "platform/gdi/GlyphOutlines.h"
#include "platform/gdi/RecentList.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRawFont>

#include <cmath>

namespace {

// The toolkit places glyphs in 64ths of a pixel; a mask is made for each such place it meets.
constexpr double kSteps = 64;

struct MaskKey {
    quint32 glyph;
    int fractionX; // 64ths of a pixel
    int fractionY;
    bool operator==(const MaskKey&) const = default;
};

// Hashes the same three fields that the defaulted equality compares. A field added to MaskKey
// belongs here too, or keys that differ only in it would share a hash.
size_t qHash(const MaskKey& key, size_t seed = 0) noexcept {
    return qHashMulti(seed, key.glyph, key.fractionX, key.fractionY);
}

struct Mask {
    QImage image;  // premultiplied, in the text's colour; null for a glyph with no ink
    QPoint offset; // from the glyph's whole pixel to the image's top-left corner
};

// The masks of one font drawn one way.
struct MaskSet {
    QRawFont font;
    double strokeWidth;
    QRgb colour;
    bool smooth;
    QHash<MaskKey, Mask> masks;
};

// Bounds what a damaged file's sizes and colours can make it keep.
constexpr qsizetype kMaxMasks = 1 << 14;

CRecentList<MaskSet>& TheStore() {
    static CRecentList<MaskSet> store(kMaxMasks);
    return store;
}

// The result refers to an entry of the store, not a copy, so masks inserted through it stay for
// later calls. Stroke widths are compared exactly: two that differ in the last bit get separate
// sets.
MaskSet& SetFor(const QRawFont& font, double strokeWidth, QRgb colour, bool smooth) {
    return TheStore().Find(
        [&](const MaskSet& set) {
            return set.strokeWidth == strokeWidth && set.colour == colour && set.smooth == smooth &&
                   set.font == font;
        },
        [&] {
            return MaskSet{font, strokeWidth, colour, smooth, {}};
        });
}

// The glyph at (fraction / 64) within its pixel, drawn as the surface draws a bold glyph.
Mask MakeMask(const MaskSet& set, quint32 glyph, QPointF fraction) {
    const QPainterPath& outline = CGlyphOutlines::Of(set.font, glyph);
    const QRectF reach =
        (outline.boundingRect() | set.font.boundingRect(glyph))
            .adjusted(-set.strokeWidth, -set.strokeWidth, set.strokeWidth, set.strokeWidth)
            .adjusted(-2, -2, 2, 2);
    if (reach.isEmpty())
        return {};
    Mask mask;
    mask.offset = QPoint(static_cast<int>(std::floor(reach.left())),
                         static_cast<int>(std::floor(reach.top())));
    // The extra pixel makes room for the fraction, which moves the ink up to 63/64 right and down
    // of where reach measured it. A reach from -3.2 to 9.5 gives offset -4 and width 10 + 4 + 1 =
    // 15.
    const QSize size(static_cast<int>(std::ceil(reach.right())) - mask.offset.x() + 1,
                     static_cast<int>(std::ceil(reach.bottom())) - mask.offset.y() + 1);
    mask.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    mask.image.fill(Qt::transparent);
    QPainter painter(&mask.image);
    const QPointF origin = fraction - QPointF(mask.offset);
    const QColor colour = QColor::fromRgb(set.colour);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, set.smooth);
    painter.setPen(colour);
    QGlyphRun one;
    one.setRawFont(set.font);
    one.setGlyphIndexes({glyph});
    one.setPositions({QPointF(0, 0)});
    painter.drawGlyphRun(origin, one);
    if (!outline.isEmpty()) {
        QPen stroke(colour);
        stroke.setWidthF(set.strokeWidth);
        stroke.setJoinStyle(Qt::RoundJoin);
        stroke.setCapStyle(Qt::RoundCap);
        painter.setRenderHint(QPainter::Antialiasing, set.smooth);
        painter.strokePath(outline.translated(origin), stroke);
    }
    return mask;
}

} // namespace

bool CBoldGlyphMasks::Suits(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    // Masks are copied pixel for pixel, so a scale or turn would be lost.
    return engine != nullptr && engine->type() == QPaintEngine::Raster &&
           painter.transform().type() <= QTransform::TxTranslate &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter.opacity() == 1.0;
}

void CBoldGlyphMasks::Draw(QPainter& painter, const QGlyphRun& run, QPointF origin,
                           double strokeWidth, const QColor& colour, bool smooth) {
    ClearWithApplication<&CBoldGlyphMasks::Clear>();
    const QPointF shift(painter.transform().dx(), painter.transform().dy());
    MaskSet* set = &SetFor(run.rawFont(), strokeWidth, colour.rgba(), smooth);
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    painter.save();
    painter.resetTransform(); // masks are placed on whole device pixels
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        const QPointF at = origin + positions[i] + shift;
        // Rounding to 64ths comes before the floor, so the remainder is 0 to 63 on either side of
        // zero. 10.51 becomes step 673, pixel 10 and remainder 33; -0.25 becomes step -16, pixel
        // -1 and remainder 48.
        const double stepX = std::round(at.x() * kSteps), stepY = std::round(at.y() * kSteps);
        const double wholeX = std::floor(stepX / kSteps), wholeY = std::floor(stepY / kSteps);
        const MaskKey key{glyphs[i], static_cast<int>(stepX - wholeX * kSteps),
                          static_cast<int>(stepY - wholeY * kSteps)};
        auto found = set->masks.constFind(key);
        if (found == set->masks.constEnd()) {
            // The set pointer leads into the store, so when CountEntry answers true the set is
            // looked up again before the insert below uses it.
            if (TheStore().CountEntry())
                set = &SetFor(run.rawFont(), strokeWidth, colour.rgba(), smooth);
            found = set->masks.insert(
                key,
                MakeMask(*set, key.glyph, QPointF(key.fractionX / kSteps, key.fractionY / kSteps)));
        }
        if (!found->image.isNull())
            painter.drawImage(QPoint(static_cast<int>(wholeX), static_cast<int>(wholeY)) +
                                  found->offset,
                              found->image);
    }
    painter.restore();
}

void CBoldGlyphMasks::Clear() {
    TheStore().Clear();
}
