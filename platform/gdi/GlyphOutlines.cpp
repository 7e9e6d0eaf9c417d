#include "platform/gdi/GlyphOutlines.h"

#include "platform/gdi/ClearedWithApplication.h"

#include <QCoreApplication>
#include <QHash>

namespace {

struct FontOutlines {
    QRawFont font; // compared by its engine: one size, weight and face
    QHash<quint32, QPainterPath> glyphs;
};

// A handful of fonts per sheet; a short list searched from the last one used is quicker than a
// hash of fonts.
struct Store {
    std::vector<FontOutlines> fonts;
    std::size_t last = 0;
    qsizetype glyphCount = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

// Bounds what a damaged file's sizes and faces can make it keep.
constexpr qsizetype kMaxGlyphs = 1 << 16;

} // namespace

const QPainterPath& CGlyphOutlines::Of(const QRawFont& font, quint32 glyph) {
    ClearWithApplication<&CGlyphOutlines::Clear>();
    Store& store = TheStore();
    if (store.last >= store.fonts.size() || !(store.fonts[store.last].font == font)) {
        std::size_t i = 0;
        while (i < store.fonts.size() && !(store.fonts[i].font == font))
            ++i;
        if (i == store.fonts.size())
            store.fonts.push_back({font, {}});
        store.last = i;
    }
    QHash<quint32, QPainterPath>& glyphs = store.fonts[store.last].glyphs;
    auto found = glyphs.constFind(glyph);
    if (found != glyphs.constEnd())
        return *found;
    if (store.glyphCount >= kMaxGlyphs) {
        Clear();
        store.fonts.push_back({font, {}});
        store.last = 0;
    }
    ++store.glyphCount;
    QHash<quint32, QPainterPath>& into = store.fonts[store.last].glyphs;
    return *into.insert(glyph, font.pathForGlyph(glyph));
}

void CGlyphOutlines::Clear() {
    Store& store = TheStore();
    store.fonts.clear();
    store.last = 0;
    store.glyphCount = 0;
}
