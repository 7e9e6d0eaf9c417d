/*
 * Gathers the glyphs that pages draw with one font and turns them into the font's PDF objects at
 * the end. Use adds to the glyph set and the texts, Width reads an advance from the font's tables,
 * and Write derives the subset, its name, its widths and its character map from what was gathered.
 * A glyph must therefore be noted before Write runs, or it is missing from the program. The
 * subsetter reads the installed font file when one matches, otherwise a file put together in
 * memory. Font tables are big-endian, so their fields are read byte by byte at fixed offsets.
 */
#include "platform/gdi/PdfFont.h"

#include <hb-subset.h>
#include <hb.h>

#include <fontconfig/fontconfig.h>
#include <zlib.h>

#include <QList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Has no bounds check, unlike Be16s: the caller must know that four bytes are there.
quint32 Be32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | u[3];
}
int Be16s(const QByteArray& table, int at) {
    // A field beyond the table's end reads as 0, so a short or absent table gives zeros instead of
    // a read outside the array.
    if (at + 2 > table.size())
        return 0;
    const auto* u = reinterpret_cast<const unsigned char*>(table.constData() + at);
    // The sign is kept for fields such as the descent. Callers that want an unsigned field mask
    // the result: the bytes FF 38 give -200, and 65336 after & 0xffff.
    return static_cast<qint16>((u[0] << 8) | u[1]);
}
void Put32(QByteArray& out, quint32 v) {
    out.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}
void Put16(QByteArray& out, quint16 v) {
    out.append(char(v >> 8)).append(char(v));
}

// The tables a TrueType font program in a PDF file may need; the others (layout, names for
// menus) play no part in drawing its glyphs.
constexpr std::array<const char*, 11> kTables = {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head",
                                                 "hhea", "hmtx", "loca", "maxp", "prep"};

// A font file holding the font's tables, for the subsetter, which reads whole files.
QByteArray RebuildFile(const QRawFont& font) {
    QList<QPair<QByteArray, QByteArray>> tables;
    // The directory of a font file must be sorted by tag. kTables is in byte order already,
    // capitals first, and skipping absent tables keeps that order.
    for (const char* tag : kTables) {
        const QByteArray data = font.fontTable(tag);
        if (!data.isEmpty())
            tables.append({QByteArray(tag, 4), data});
    }
    QByteArray file;
    const int count = static_cast<int>(tables.size());
    // power becomes the largest power of two not above count, and log its exponent; the header's
    // search fields come from them. Ten tables give 8 and 3, so the fields are 128, 3 and 32.
    int power = 1, log = 0;
    while (power * 2 <= count)
        power *= 2, ++log;
    Put32(file, 0x00010000);
    Put16(file, quint16(count));
    Put16(file, quint16(power * 16));
    Put16(file, quint16(log));
    Put16(file, quint16(count * 16 - power * 16));
    // Table data starts after the 12-byte header and one 16-byte record per table: at 172 for ten
    // tables.
    quint32 offset = 12 + 16 * count;
    for (const auto& [tag, data] : tables) {
        file.append(tag);
        Put32(file, 0); // checksums are not checked by the subsetter
        Put32(file, offset);
        Put32(file, quint32(data.size()));
        // The record holds the true length, but the next table starts at a multiple of four: 54
        // bytes of data take up 56.
        offset += quint32((data.size() + 3) & ~3);
    }
    for (const auto& [tag, data] : tables) {
        file.append(data);
        // This padding must agree with the rounding of the offsets above. The outer % 4 turns 4
        // into 0 for data that is already aligned.
        file.append(QByteArray((4 - data.size() % 4) % 4, '\0'));
    }
    return file;
}

// The font's own file, mapped, when fontconfig knows it: the subsetter then reads only the
// glyphs it keeps, where a file rebuilt from the font's tables holds all its outlines in memory.
// A file is the font's when its header table is the font's byte for byte. Null when none is.
hb_blob_t* MappedFile(const QRawFont& font, unsigned& faceIndex) {
    const QByteArray head = font.fontTable("head");
    FcPattern* pattern = FcPatternCreate();
    const QByteArray family = font.familyName().toUtf8(), style = font.styleName().toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    // An empty style stays out of the pattern, where it would have to match and could rule out the
    // font's own file.
    if (!style.isEmpty())
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.constData()));
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* found = FcFontList(nullptr, pattern, wanted);
    hb_blob_t* result = nullptr;
    for (int i = 0; found != nullptr && i < found->nfont && result == nullptr; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(found->fonts[i], FC_INDEX, 0, &index);
        // A file that cannot be read gives an empty blob. Its face then has an empty header table,
        // which fails the comparison below.
        hb_blob_t* blob = hb_blob_create_from_file(reinterpret_cast<const char*>(file));
        hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
        hb_blob_t* table = hb_face_reference_table(face, HB_TAG('h', 'e', 'a', 'd'));
        unsigned length = 0;
        const char* data = hb_blob_get_data(table, &length);
        // Without the test for an empty head, a font lacking that table would match the first file
        // that lacks it too.
        if (!head.isEmpty() && QByteArray(data, static_cast<qsizetype>(length)) == head) {
            // This extra reference outlives the hb_blob_destroy below, and the caller has to
            // release it. A non-null result also ends the loop.
            result = hb_blob_reference(blob);
            faceIndex = static_cast<unsigned>(index);
        }
        hb_blob_destroy(table);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
    if (found != nullptr)
        FcFontSetDestroy(found);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return result;
}

QByteArray Deflated(const QByteArray& data) {
    // size goes in as the room available, the worst case for this input, and comes back as the
    // bytes written, hence the resize below. A failure gives an empty array.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    out.resize(qsizetype(size));
    return out;
}

constexpr qsizetype kMostTextUnits = 256; // UTF-16 units of one glyph's text

// Pads to four digits but does not shorten: 0x41 gives 0041, while a value above FFFF would give
// five digits.
QByteArray Hex4(quint32 v) {
    return QByteArray::number(v, 16).toUpper().rightJustified(4, '0');
}

// Fixed notation, because PDF numbers have no exponent form.
QByteArray Number(double v) {
    return QByteArray::number(v, 'f', 3);
}

// A PDF name's characters: letters and digits of the family's name, which is all a viewer
// shows.
QByteArray NameOf(const QRawFont& font) {
    QByteArray name;
    // The limit of 128 comes first because isLetterOrNumber also accepts letters outside ASCII. A
    // family "Some Sans" with the style "Bold" gives SomeSans-Bold.
    for (QChar c : font.familyName() + QLatin1Char('-') + font.styleName())
        if (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('-')))
            name += char(c.unicode());
    return name.isEmpty() ? QByteArray("Font") : name;
}

} // namespace

bool CPdfFont::CanEmbed(const QRawFont& font) {
    // A glyph index ("loca") says the font has TrueType outlines; the outlines themselves are
    // megabytes, read only when the file is finished.
    return font.isValid() && !font.fontTable("loca").isEmpty() && !font.fontTable("head").isEmpty();
}

CPdfFont::CPdfFont(const QRawFont& font) : m_font(font) {
    const QByteArray head = font.fontTable("head");
    // The units per em lie at offset 18 of the header table. Where they are absent or 0, 1000
    // stands in, as Width and Write divide by the value.
    const int upem = head.size() >= 20 ? (Be16s(head, 18) & 0xffff) : 0;
    m_unitsPerEm = upem > 0 ? upem : 1000;
    m_hhea = font.fontTable("hhea");
    m_hmtx = font.fontTable("hmtx");
    // Glyph 0, drawn for characters a font lacks, belongs to the subset even when no page uses it.
    m_glyphs.insert(0);
}

void CPdfFont::Use(quint32 glyph, char32_t character) {
    const QString text = character != 0 ? QString::fromUcs4(&character, 1) : QString();
    Use(glyph, QStringView(text));
}

void CPdfFont::Use(quint32 glyph, QStringView text) {
    m_glyphs.insert(glyph);
    // The lookup saves copying the text of a glyph that already has one. The copy is needed
    // because the view may not outlive the call.
    if (!text.isEmpty() && m_text.find(glyph) == m_text.end())
        m_text.emplace(glyph, text.toString());
}

double CPdfFont::Width(quint32 glyph) const {
    // hmtx holds an advance for each of the first numberOfHMetrics glyphs; the rest share the
    // last one.
    const int metrics = Be16s(m_hhea, 34) & 0xffff;
    // Without any metrics, the index computed below would come from -1.
    if (metrics == 0)
        return 0;
    // With a single metric, as a fixed-pitch font may have, glyph 40 reads record 0. A record is
    // four bytes long, the advance first.
    const int index = static_cast<int>(std::min<quint32>(glyph, quint32(metrics - 1)));
    const int advance = Be16s(m_hmtx, 4 * index) & 0xffff;
    // Rounded to the three decimals Number writes, so that DrawGlyphs advances exactly as a viewer
    // does with the file's widths. An advance of 1139 at 2048 units per em gives 556.152.
    return std::round(advance * 1000.0 / m_unitsPerEm * 1000.0) / 1000.0;
}

CPdfFont::Objects CPdfFont::Write(int first) const {
    Objects out;
    unsigned faceIndex = 0;
    QByteArray file;
    hb_blob_t* blob = MappedFile(m_font, faceIndex);
    if (blob == nullptr) {
        // The blob refers to these bytes without copying them, so file is declared outside this
        // block and must outlive the blob. faceIndex stays 0, as the rebuilt file holds one face.
        file = RebuildFile(m_font);
        blob = hb_blob_create(file.constData(), static_cast<unsigned>(file.size()),
                              HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    }
    hb_face_t* face = hb_face_create(blob, faceIndex);
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    QByteArray program;
    if (input != nullptr) {
        hb_set_t* glyphs = hb_subset_input_glyph_set(input);
        for (quint32 g : m_glyphs)
            hb_set_add(glyphs, g);
        // The pages have already written glyph numbers, so the subset must not renumber its
        // glyphs.
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
        if (hb_face_t* subset = hb_subset_or_fail(face, input)) {
            hb_blob_t* result = hb_face_reference_blob(subset);
            unsigned length = 0;
            const char* data = hb_blob_get_data(result, &length);
            program = QByteArray(data, static_cast<qsizetype>(length));
            hb_blob_destroy(result);
            hb_face_destroy(subset);
        }
        hb_subset_input_destroy(input);
    }
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    if (program.isEmpty())
        return out;

    // A subset's name begins with six capitals of its own.
    QByteArray tag;
    quint32 seed = 2166136261u;
    // The set yields its numbers in ascending order, so the same glyphs give the same tag whatever
    // order the pages used them in.
    for (quint32 g : m_glyphs)
        seed = (seed ^ g) * 16777619u;
    // Six digits in base 26, the lowest first: a seed of 27 would give BBAAAA.
    for (int i = 0; i < 6; ++i, seed /= 26)
        tag += char('A' + seed % 26);
    const QByteArray name = tag + '+' + NameOf(m_font);
    auto Ref = [](int n) { return QByteArray::number(n) + " 0 R"; };

    out.font = "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
               " /Encoding /Identity-H /DescendantFonts [" + Ref(first + 1) + "] /ToUnicode " +
               Ref(first + 4) + " >>";

    QByteArray widths = "[";
    for (quint32 g : m_glyphs)
        widths += QByteArray::number(g) + " [" + Number(Width(g)) + "] ";
    widths += "]";
    // Identity-H makes each two-byte code a glyph number, and the identity map passes it on to the
    // program unchanged. Both rely on the subset's kept numbers.
    out.descendant = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                     " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                     " /FontDescriptor " +
                     Ref(first + 2) + " /CIDToGIDMap /Identity /W " + widths + " >>";

    const QByteArray head = m_font.fontTable("head");
    const QByteArray& hhea = m_hhea;
    const double per = 1000.0 / m_unitsPerEm;
    // Scales a signed field to whole thousandths of the em: -434 at 2048 units per em becomes
    // -212.
    auto Em = [&](const QByteArray& table, int at) {
        return QByteArray::number(std::lround(Be16s(table, at) * per));
    };
    // The size test covers the four bytes Be32 reads at 12, the font's fixed-pitch field. It adds
    // 1 to the descriptor's flags, where 4 marks a font with its own character set.
    const bool fixedPitch = m_font.fontTable("post").size() >= 16 &&
                            Be32(m_font.fontTable("post").constData() + 12) != 0;
    out.descriptor = "<< /Type /FontDescriptor /FontName /" + name + " /Flags " +
                     QByteArray::number(fixedPitch ? 5 : 4) + " /FontBBox [" + Em(head, 36) + ' ' +
                     Em(head, 38) + ' ' + Em(head, 40) + ' ' + Em(head, 42) +
                     "] /ItalicAngle 0 /Ascent " + Em(hhea, 4) + " /Descent " + Em(hhea, 6) +
                     " /CapHeight " + Em(hhea, 4) + " /StemV 80 /FontFile2 " + Ref(first + 3) +
                     " >>";

    const QByteArray packed = Deflated(program);
    // Length counts the packed bytes that follow and Length1 the unpacked program.
    out.program = "<< /Length " + QByteArray::number(packed.size()) + " /Length1 " +
                  QByteArray::number(program.size()) + " /Filter /FlateDecode >>\nstream\n" +
                  packed + "\nendstream";

    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto entry = m_text.begin();
    while (entry != m_text.end()) {
        QByteArray block;
        int n = 0;
        // A block may hold at most 100 entries and states its count before them, so it is
        // collected first: 250 texts make blocks of 100, 100 and 50. Without texts there is no
        // block.
        for (; entry != m_text.end() && n < 100; ++entry, ++n) {
            // A character map's text is at most 512 bytes: a cluster of hundreds of marks is
            // cut there, before a surrogate pair it would split.
            QString text = entry->second.left(kMostTextUnits);
            if (text.size() == kMostTextUnits && text.back().isHighSurrogate())
                text.chop(1);
            QByteArray utf16;
            for (QChar unit : text)
                utf16 += Hex4(unit.unicode());
            // Glyph 26 standing for the two letters "fi" gives <001A> <00660069>. A character
            // beyond U+FFFF appears as its two surrogates.
            block += '<' + Hex4(entry->first) + "> <" + utf16 + ">\n";
        }
        cmap += QByteArray::number(n) + " beginbfchar\n" + block + "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    const QByteArray packedMap = Deflated(cmap);
    out.toUnicode = "<< /Length " + QByteArray::number(packedMap.size()) +
                    " /Filter /FlateDecode >>\nstream\n" + packedMap + "\nendstream";
    return out;
}
