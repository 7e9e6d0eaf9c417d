#include "platform/gdi/GlyphSpelling.h"

#include "platform/gdi/OneLineLayout.h"
#include "platform/gdi/QtFont.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// The clusters of the runs the toolkit's layout gives for text in one line (OneLineLayout.h), found
// by asking the layout for the glyphs of each grapheme in turn. Empty when the layout's runs are
// not those of shaped.
QList<QList<qsizetype>> LayoutClusters(const ShapedText& shaped, const QFont& font) {
    QTextLayout layout(shaped.text, font);
    LayOutOneLine(layout);
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != shaped.runs.size())
        return {};
    QList<QList<qsizetype>> clusters;
    // Per run, its glyphs by number, to find a grapheme's glyphs among them.
    std::vector<std::multimap<quint32, qsizetype>> byGlyph(static_cast<std::size_t>(runs.size()));
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const QList<quint32> glyphs = runs[r].glyphIndexes();
        if (glyphs != shaped.runs[r].glyphIndexes())
            return {};
        clusters.append(QList<qsizetype>(glyphs.size(), -1));
        for (qsizetype k = 0; k < glyphs.size(); ++k)
            byGlyph[static_cast<std::size_t>(r)].emplace(glyphs[k], k);
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, shaped.text);
    qsizetype begin = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end > begin;
         begin = end, end = graphemes.toNextBoundary()) {
        for (const QGlyphRun& part :
             layout.glyphRuns(static_cast<int>(begin), static_cast<int>(end - begin))) {
            const QList<quint32> glyphs = part.glyphIndexes();
            const QList<QPointF> positions = part.positions();
            for (qsizetype r = 0; r < runs.size(); ++r) {
                if (runs[r].rawFont() != part.rawFont())
                    continue;
                const QList<QPointF> own = runs[r].positions();
                for (qsizetype j = 0; j < glyphs.size() && j < positions.size(); ++j) {
                    auto [first, last] =
                        byGlyph[static_cast<std::size_t>(r)].equal_range(glyphs[j]);
                    for (auto it = first; it != last; ++it) {
                        const qsizetype k = it->second;
                        const QPointF d = own[k] - positions[j];
                        if (std::abs(d.x()) < 0.01 && std::abs(d.y()) < 0.01 &&
                            clusters[r][k] < 0) {
                            clusters[r][k] = begin;
                            break;
                        }
                    }
                }
            }
        }
    }
    return clusters;
}

// Per glyph, the characters from its cluster's start to the next cluster's start (of any
// run), given to the first glyph of the cluster only.
QList<QList<QStringView>> FromClusters(const ShapedText& shaped,
                                       const QList<QList<qsizetype>>& clusters) {
    const qsizetype length = shaped.text.size();
    std::vector<qsizetype> starts;
    for (const QList<qsizetype>& run : clusters)
        for (qsizetype c : run)
            if (c >= 0 && c < length)
                starts.push_back(c);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    starts.push_back(length);
    std::vector<bool> spelled(static_cast<std::size_t>(length), false);
    const QStringView text(shaped.text);
    QList<QList<QStringView>> spelling;
    for (const QList<qsizetype>& run : clusters) {
        QList<QStringView> glyphs(run.size());
        for (qsizetype k = 0; k < run.size(); ++k) {
            const qsizetype c = run[k];
            if (c < 0 || c >= length || spelled[static_cast<std::size_t>(c)])
                continue;
            spelled[static_cast<std::size_t>(c)] = true;
            const qsizetype next = *std::upper_bound(starts.begin(), starts.end(), c);
            glyphs[k] = text.mid(c, next - c);
        }
        spelling.append(glyphs);
    }
    return spelling;
}

// The characters the font maps to each glyph whose characters the shaping did not tell
// (unknown: clusters of -1 or none at all); a substituted form then spells nothing.
void FromCharacterMap(const ShapedText& shaped, qsizetype r, const QList<qsizetype>& clusters,
                      QList<QStringView>& glyphs) {
    const QGlyphRun& run = shaped.runs[r];
    const QRawFont font = run.rawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    const QStringView text(shaped.text);
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype units =
            text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2
                                                                                                : 1;
        const QStringView character = text.mid(at, units);
        at += units;
        const QList<quint32> own = font.glyphIndexesForString(character.toString());
        if (own.size() != 1)
            continue;
        for (qsizetype k = 0; k < indexes.size(); ++k)
            if (indexes[k] == own[0] && glyphs[k].isEmpty() &&
                (k >= clusters.size() || clusters[k] < 0))
                glyphs[k] = character;
    }
}

} // namespace

QList<QList<QStringView>> GlyphSpelling(const ShapedText& shaped, const QFont& font) {
    QList<QList<QStringView>> spelling;
    GlyphSpelling(shaped, font, spelling);
    return spelling;
}

void GlyphSpelling(const ShapedText& shaped, const QFont& font,
                   QList<QList<QStringView>>& spelling) {
    // A text placed glyph by glyph from the font's map: one character each. The lists keep
    // their room from one text to the next (a sheet draws thousands of these).
    const QStringView text(shaped.text);
    if (shaped.clusters.isEmpty() && shaped.runs.size() == 1 &&
        shaped.runs[0].glyphIndexes().size() == text.size()) {
        spelling.resize(1);
        QList<QStringView>& glyphs = spelling[0];
        glyphs.resize(text.size());
        for (qsizetype i = 0; i < text.size(); ++i)
            glyphs[i] = text.mid(i, 1);
        return;
    }
    QList<QList<qsizetype>> clusters = shaped.clusters;
    if (clusters.isEmpty())
        clusters = LayoutClusters(shaped, font);
    clusters.resize(shaped.runs.size());
    // A run's clusters count for nothing unless there is one for each glyph.
    for (qsizetype r = 0; r < shaped.runs.size(); ++r)
        if (clusters[r].size() != shaped.runs[r].glyphIndexes().size())
            clusters[r].clear();
    spelling = FromClusters(shaped, clusters);
    for (qsizetype r = 0; r < shaped.runs.size(); ++r) {
        if (clusters[r].isEmpty())
            spelling[r] = QList<QStringView>(shaped.runs[r].glyphIndexes().size());
        if (clusters[r].isEmpty() ||
            std::any_of(clusters[r].begin(), clusters[r].end(), [](qsizetype c) { return c < 0; }))
            FromCharacterMap(shaped, r, clusters[r], spelling[r]);
    }
}
