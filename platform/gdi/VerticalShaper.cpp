#include "platform/gdi/VerticalShaper.h"

#include "platform/gdi/ClearedWithApplication.h"

#include "platform/gdi/QtFont.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGlyphRun>
#include <QPointF>
#include <QTransform>

#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace {

// HarfBuzz positions in 26.6 fixed point: the font's scale is its pixel size times 64.
constexpr double kHbUnitsPerPixel = 64.0;

struct CodeRange {
    char32_t first;
    char32_t last;
};

// Characters that stand upright in a column: those of vertical orientation U, Tu or Tr, as far
// as a label's Shift-JIS text and its neighbours reach. Everything else (Latin, digits, Greek
// and Cyrillic, general punctuation such as the dash) lies turned clockwise.
constexpr std::array<CodeRange, 37> kUpright{{
    {0x00A7, 0x00A7},   {0x00A9, 0x00A9},
    {0x00AE, 0x00AE},   {0x00B1, 0x00B1},
    {0x00B6, 0x00B6},   {0x00BC, 0x00BE},
    {0x00D7, 0x00D7},   {0x00F7, 0x00F7},
    {0x1100, 0x11FF}, // Hangul jamo
    {0x2016, 0x2016},   {0x2020, 0x2021},
    {0x2025, 0x2026},   {0x2030, 0x2031},
    {0x203B, 0x203C},   {0x2100, 0x218F}, // letterlike symbols, number forms (Roman numerals)
    {0x221E, 0x221E},   {0x2234, 0x2235},
    {0x2300, 0x2307},   {0x230C, 0x231F},
    {0x2460, 0x24FF}, // enclosed alphanumerics: circled numbers
    {0x25A0, 0x2767}, // geometric shapes, miscellaneous symbols, dingbats
    {0x2776, 0x2793},   {0x2B50, 0x2B59},
    {0x2E80, 0xA4CF},                     // CJK radicals, punctuation, kana, ideographs, Yi
    {0xA960, 0xA97F},   {0xAC00, 0xD7FF}, // Hangul
    {0xE000, 0xFAFF}, // private use (the old code page's user characters), compatibility ideographs
    {0xFE10, 0xFE1F},   {0xFE30, 0xFE4F},
    {0xFE50, 0xFE6F},   {0xFF00, 0xFFEF}, // full-width forms and half-width katakana
    {0x1B000, 0x1B2FF},                   // kana supplement
    {0x1F000, 0x1F2FF}, {0x1F300, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F900, 0x1FAFF},
    {0x20000, 0x3FFFD}, // ideographs beyond the basic plane
}};

enum class Stance { Upright, Sideways, DigitsUpright };

struct Segment {
    Stance stance;
    qsizetype begin; // UTF-16 offsets into the text
    qsizetype end;
};

bool IsAsciiDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// The text cut into runs of one stance. Digit runs of at most two stand upright side by side
// when asked; a longer number is read more easily lying down.
QList<Segment> Segments(const QString& text, bool uprightDigits) {
    QList<Segment> segments;
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype next = i + 1;
        if (QChar::isHighSurrogate(c) && next < text.size() && text[next].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[next]);
            ++next;
        }
        Stance stance = VerticalShaper::StandsUpright(c) ? Stance::Upright : Stance::Sideways;
        if (uprightDigits && IsAsciiDigit(c)) {
            qsizetype end = i;
            while (end < text.size() && IsAsciiDigit(text[end].unicode()))
                ++end;
            if (end - i <= 2) {
                segments.append({Stance::DigitsUpright, i, end});
                i = end;
                continue;
            }
            // A longer number lies as a whole.
            if (!segments.isEmpty() && segments.last().stance == Stance::Sideways)
                segments.last().end = end;
            else
                segments.append({Stance::Sideways, i, end});
            i = end;
            continue;
        }
        if (!segments.isEmpty() && segments.last().stance == stance &&
            stance != Stance::DigitsUpright)
            segments.last().end = next;
        else
            segments.append({stance, i, next});
        i = next;
    }
    return segments;
}

// The font's tables as HarfBuzz reads them: copies of what Qt's own font holds, so the shaper
// and the surfaces see one font whatever file or collection index fontconfig chose.
hb_blob_t* FontTable(hb_face_t*, hb_tag_t tag, void* userData) {
    const auto* raw = static_cast<const QRawFont*>(userData);
    char name[5] = {};
    hb_tag_to_string(tag, name);
    auto* bytes = new QByteArray(raw->fontTable(name));
    if (bytes->isEmpty()) {
        delete bytes;
        return nullptr;
    }
    return hb_blob_create(bytes->constData(), static_cast<unsigned>(bytes->size()),
                          HB_MEMORY_MODE_READONLY, bytes,
                          [](void* p) { delete static_cast<QByteArray*>(p); });
}

// One HarfBuzz face per font file, whatever the size: the tables it copies (the outlines among
// them, for the vertical origins) are large, and a sheet draws one face at many sizes.
using FaceCache = std::map<QString, hb_face_t*>; // the UI thread alone draws

// Never destroyed with the other statics: the faces are let go with the application object
// (ClearedWithApplication.h).
FaceCache& TheFaces() {
    static FaceCache& faces = *new FaceCache;
    return faces;
}

void ClearFaces() {
    for (auto& [key, face] : TheFaces())
        hb_face_destroy(face);
    TheFaces().clear();
}

FaceCache& Faces() {
    ClearWithApplication<ClearFaces>();
    return TheFaces();
}

hb_face_t* SharedFace(const QRawFont& raw) {
    FaceCache& faces = Faces();
    const QString key = raw.familyName() + QLatin1Char('/') + raw.styleName() + QLatin1Char('/') +
                        QString::number(raw.weight()) + QLatin1Char('/') +
                        QString::number(static_cast<int>(raw.style()));
    auto found = faces.find(key);
    if (found != faces.end())
        return hb_face_reference(found->second);
    hb_face_t* face = hb_face_create_for_tables(FontTable, new QRawFont(raw),
                                                [](void* p) { delete static_cast<QRawFont*>(p); });
    if (faces.size() >= 64) // a sheet uses a few faces; this only bounds damaged files
        return face;
    faces.emplace(key, face);
    return hb_face_reference(face);
}

// From the column's frame (x right, y down the column, as the page shows a line written at an
// escapement of 2700) to the text's frame, which the surface turns by the escapement.
const QTransform kColumnToText(0, -1, 1, 0, 0, 0);

} // namespace

struct VerticalShaper::HarfBuzz {
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
    ~HarfBuzz() {
        hb_font_destroy(font);
        hb_face_destroy(face);
    }
};

bool VerticalShaper::StandsUpright(char32_t c) {
    for (const CodeRange& range : kUpright)
        if (c >= range.first && c <= range.last)
            return true;
    return false;
}

VerticalShaper::VerticalShaper(const QRawFont& raw, double ascent, double cellHeight)
    : m_hb(std::make_unique<HarfBuzz>()), m_raw(raw), m_ascent(ascent), m_cellHeight(cellHeight) {
    if (!raw.isValid())
        return;
    m_hb->face = SharedFace(raw);
    m_hb->font = hb_font_create(m_hb->face);
    const int scale = static_cast<int>(raw.pixelSize() * kHbUnitsPerPixel);
    hb_font_set_scale(m_hb->font, scale, scale);
}

VerticalShaper::~VerticalShaper() = default;

bool VerticalShaper::IsValid() const {
    return m_raw.isValid() && m_hb->face != nullptr && hb_face_get_glyph_count(m_hb->face) > 0;
}

void VerticalShaper::Shape(ShapedText& shaped, bool uprightDigits) const {
    const QString& text = shaped.text;
    const double em = m_raw.pixelSize();
    // The column's middle, left of the written point, on a whole pixel: a full-width glyph's em
    // then starts on one, as in a horizontal line, and draws the same picture.
    const double centre = -std::round(m_cellHeight / 2);
    double along = 0; // how far down the column, device pixels
    shaped.runs.clear();
    shaped.placements.clear();
    shaped.clusters.clear();

    for (const Segment& segment : Segments(text, uprightDigits)) {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        QList<qsizetype> clusters; // where each glyph's characters begin in the text
        QTransform placement;
        if (segment.stance == Stance::Upright) {
            hb_buffer_t* buffer = hb_buffer_create();
            hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()),
                                static_cast<int>(text.size()), static_cast<unsigned>(segment.begin),
                                static_cast<int>(segment.end - segment.begin));
            hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
            hb_buffer_set_script(buffer, HB_SCRIPT_HAN);
            hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
            // The vertical forms; no kerning, as the old platform laid text out by advances.
            const std::array<hb_feature_t, 3> features{{
                {HB_TAG('v', 'e', 'r', 't'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
                {HB_TAG('v', 'r', 't', '2'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
                {HB_TAG('v', 'k', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
            }};
            hb_shape(m_hb->font, buffer, features.data(), features.size());
            unsigned count = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
            for (unsigned i = 0; i < count; ++i) {
                glyphs.append(info[i].codepoint);
                // The buffer holds the whole text as context: clusters are offsets into it.
                clusters.append(static_cast<qsizetype>(info[i].cluster));
                // HarfBuzz gives the glyph's own origin from the pen on the column's middle,
                // y upwards; the column runs down.
                positions.append(QPointF(centre + pos[i].x_offset / kHbUnitsPerPixel,
                                         along - pos[i].y_offset / kHbUnitsPerPixel));
                along -= pos[i].y_advance / kHbUnitsPerPixel;
            }
            hb_buffer_destroy(buffer);
            placement = kColumnToText;
        } else {
            glyphs =
                m_raw.glyphIndexesForString(text.mid(segment.begin, segment.end - segment.begin));
            const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs);
            // One glyph per character when the font maps each (surrogate pairs take one):
            // the characters are known glyph by glyph; otherwise left to the font's map.
            for (qsizetype at = segment.begin; at < segment.end; ++at) {
                clusters.append(at);
                if (text[at].isHighSurrogate() && at + 1 < segment.end &&
                    text[at + 1].isLowSurrogate())
                    ++at;
            }
            if (clusters.size() != glyphs.size())
                clusters.clear();
            double x = 0;
            for (const QPointF& advance : advances) {
                positions.append(QPointF(x, 0));
                x += advance.x();
            }
            if (segment.stance == Stance::Sideways) {
                // As in a horizontal line: the baseline at the ascent below the cell's top.
                for (QPointF& p : positions)
                    p += QPointF(along, m_ascent);
                along += x;
            } else {
                // Side by side in one em of the column, squeezed when wider than it, the
                // figures' height centred in the em.
                const double squeeze = x > em ? em / x : 1.0;
                const double baseline = along + (em + m_raw.capHeight()) / 2;
                QTransform squeezeAndMove;
                squeezeAndMove.translate(centre - x * squeeze / 2, baseline);
                squeezeAndMove.scale(squeeze, 1.0);
                placement = squeezeAndMove * kColumnToText;
                along += em;
            }
        }
        QGlyphRun run;
        run.setRawFont(m_raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        shaped.runs.append(run);
        shaped.placements.append(placement);
        shaped.clusters.append(clusters);
    }
    shaped.advance = along;
}
