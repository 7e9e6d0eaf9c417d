#pragma once
// Platform-private: one font of a PDF file of our own writing, as a TrueType subset with its
// glyph numbers kept (the text in the page's content names glyphs by their number in the font,
// so a page can be written before the file knows every glyph it will use).

#include <QByteArray>
#include <QRawFont>
#include <QString>
#include <QStringView>

#include <map>
#include <set>

class CPdfFont {
public:
    // False for a font that cannot be embedded this way (no TrueType outlines): its glyphs are
    // then drawn as shapes.
    static bool CanEmbed(const QRawFont& font);
    explicit CPdfFont(const QRawFont& font);

    // Notes a glyph the pages use, and the text it stands for (0 or empty: not known). A glyph
    // keeps the first text it is given: a font may draw several characters with one glyph.
    void Use(quint32 glyph, char32_t character);
    void Use(quint32 glyph, QStringView text);
    // The glyph's advance in thousandths of the em, as the file's widths give it.
    double Width(quint32 glyph) const;

    // The font's objects, numbered from first on: the font that pages name (first), then its
    // descendant, descriptor, font program and character map. Empty when the subset fails.
    struct Objects {
        QByteArray font, descendant, descriptor, program, toUnicode;
    };
    Objects Write(int first) const;
    static constexpr int kObjectCount = 5;

private:
    QRawFont m_font;
    QByteArray m_hhea, m_hmtx;
    int m_unitsPerEm = 1000;
    std::set<quint32> m_glyphs;
    std::map<quint32, QString> m_text;
};
