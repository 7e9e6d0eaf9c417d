#include "platform/gdi/GlyphOutlines.h"

#include "platform/gdi/ClearedWithApplication.h"
#include "platform/gdi/RecentList.h"

#include <QCoreApplication>
#include <QHash>

namespace {

struct FontOutlines {
    QRawFont font; // compared by its engine: one size, weight and face
    QHash<quint32, QPainterPath> glyphs;
};

// Bounds what a damaged file's sizes and faces can make it keep.
constexpr qsizetype kMaxGlyphs = 1 << 16;

CRecentList<FontOutlines>& TheStore() {
    static CRecentList<FontOutlines> store(kMaxGlyphs);
    return store;
}

} // namespace

const QPainterPath& CGlyphOutlines::Of(const QRawFont& font, quint32 glyph) {
    ClearWithApplication<&CGlyphOutlines::Clear>();
    CRecentList<FontOutlines>& store = TheStore();
    const auto matches = [&](const FontOutlines& set) { return set.font == font; };
    const auto make = [&] { return FontOutlines{font, {}}; };
    FontOutlines* set = &store.Find(matches, make);
    auto found = set->glyphs.constFind(glyph);
    if (found != set->glyphs.constEnd())
        return *found;
    if (store.CountEntry())
        set = &store.Find(matches, make);
    return *set->glyphs.insert(glyph, font.pathForGlyph(glyph));
}

void CGlyphOutlines::Clear() {
    TheStore().Clear();
}
