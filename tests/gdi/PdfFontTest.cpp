// A font of our PDF files: its subset keeps the glyph numbers the pages name and the widths
// and characters the file states, whether the font's own file is found through fontconfig or
// rebuilt from the font's tables (a font no file of the system holds).
#include "platform/gdi/PdfFont.h"

#include <gtest/gtest.h>

#include <hb.h>

#include <QFile>
#include <QRawFont>

namespace {

const char* const kGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

struct FontCase {
    const char* name;
    bool changedHeader; // a copy of the file whose header no installed file has
};

class PdfFontTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(PdfFontTest, SubsetKeepsTheGlyphsAndTheirNumbers) {
    QFile file(kGothic);
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << kGothic << " is not installed";
    QByteArray data = file.readAll();
    if (GetParam().changedHeader) {
        // The header's modification date, in the table directory's "head" entry's data.
        const qsizetype directory = data.indexOf("head");
        ASSERT_GT(directory, 0);
        const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + directory + 8);
        const quint32 offset =
            (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
        data[offset + 28] = char(data[offset + 28] ^ 0x5a);
    }
    const QRawFont font(data, 48);
    ASSERT_TRUE(font.isValid());
    ASSERT_TRUE(CPdfFont::CanEmbed(font));
    CPdfFont pdf(font);
    const QList<quint32> glyphs = font.glyphIndexesForString(QStringLiteral("見本A"));
    ASSERT_EQ(glyphs.size(), 3);
    pdf.Use(glyphs[0], U'見');
    pdf.Use(glyphs[1], U'本');
    pdf.Use(glyphs[2], U'A');
    EXPECT_DOUBLE_EQ(pdf.Width(glyphs[0]), 1000); // a full-width glyph is an em wide
    EXPECT_DOUBLE_EQ(pdf.Width(glyphs[2]), 500);

    const CPdfFont::Objects objects = pdf.Write(7);
    ASSERT_FALSE(objects.program.isEmpty());
    EXPECT_NE(objects.font.indexOf("/DescendantFonts [8 0 R] /ToUnicode 11 0 R"), -1)
        << objects.font.toStdString();
    EXPECT_NE(objects.descendant.indexOf("/CIDToGIDMap /Identity"), -1);
    EXPECT_NE(objects.descendant.indexOf(QByteArray::number(glyphs[2]) + " [500.000]"), -1)
        << objects.descendant.toStdString();
    EXPECT_NE(objects.descriptor.indexOf("/FontFile2 10 0 R"), -1);

    // The embedded program, inflated: every used glyph keeps its number and its outline.
    const qsizetype start = objects.program.indexOf("stream\n") + 7;
    const qsizetype end = objects.program.lastIndexOf("\nendstream");
    QByteArray packed = objects.program.mid(start, end - start);
    const qsizetype length1 =
        objects.program.mid(objects.program.indexOf("/Length1 ") + 9).split(' ')[0].toLongLong();
    QByteArray sized(4, '\0');
    sized[0] = char(length1 >> 24), sized[1] = char(length1 >> 16), sized[2] = char(length1 >> 8),
    sized[3] = char(length1);
    const QByteArray program = qUncompress(sized + packed);
    ASSERT_EQ(program.size(), length1);
    hb_blob_t* blob = hb_blob_create(program.constData(), unsigned(program.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* subset = hb_font_create(face);
    EXPECT_GT(hb_face_get_glyph_count(face), glyphs[0]);
    for (quint32 g : glyphs) {
        hb_glyph_extents_t extents{};
        EXPECT_TRUE(hb_font_get_glyph_extents(subset, g, &extents));
        EXPECT_GT(extents.width, 0) << "glyph " << g << " kept its outline";
    }
    hb_font_destroy(subset);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    EXPECT_LT(program.size(), data.size() / 10) << "a subset, not the whole font";
}

INSTANTIATE_TEST_SUITE_P(Files, PdfFontTest,
                         ::testing::Values(FontCase{"InstalledFile", false},
                                           FontCase{"RebuiltFromTables", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
