// What each glyph of a shaped text spells, as a PDF's character map writes it: the glyphs of a
// run, read in order, spell the text they were shaped from, whether one glyph stands for several
// characters (a ligature), several glyphs for one cluster (a base and its mark), a run for part
// of the text (fallback fonts, a column's stances) or a form the font's character map does not
// reach (a column's vertical forms). Spelled text also survives a round trip through our own PDF
// writer and pdftotext.
#include "platform/gdi/GlyphSpelling.h"
#include "platform/gdi/PdfPaintDevice.h"
#include "platform/gdi/QtFont.h"
#include "platform/gdi/VerticalShaper.h"
#include "tests/gdi/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

QFont FontOf(const char* family, int pixels = 48) {
    QFont font;
    font.setFamilies({QString::fromUtf8(family)});
    font.setPixelSize(pixels);
    return font;
}

// A text laid out by the toolkit as the surface lays out a text its font does not cover.
ShapedText LaidOut(const QString& text, const QFont& font) {
    ShapedText shaped;
    shaped.text = text;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e7);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    shaped.runs = layout.glyphRuns();
    return shaped;
}

// A text set in a column.
ShapedText InColumn(const QString& text, const QFont& font) {
    ShapedText shaped;
    shaped.text = text;
    const QRawFont raw = QRawFont::fromFont(font);
    VerticalShaper shaper(raw, 42, 48);
    EXPECT_TRUE(shaper.IsValid());
    shaper.Shape(shaped, true);
    return shaped;
}

int GlyphCount(const ShapedText& shaped) {
    int n = 0;
    for (const QGlyphRun& run : shaped.runs)
        n += static_cast<int>(run.glyphIndexes().size());
    return n;
}

// The spelled characters of every glyph, read as the page shows them: a line left to right
// (the toolkit's runs go font by font, not in the text's order), a column run by run.
QString Read(const ShapedText& shaped, const QList<QList<QStringView>>& spelling, bool column) {
    std::vector<std::pair<double, QString>> glyphs;
    for (qsizetype r = 0; r < shaped.runs.size() && r < spelling.size(); ++r) {
        const QList<QPointF> positions = shaped.runs[r].positions();
        for (qsizetype i = 0; i < spelling[r].size() && i < positions.size(); ++i)
            glyphs.emplace_back(column ? static_cast<double>(glyphs.size()) : positions[i].x(),
                                spelling[r][i].toString());
    }
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QString read;
    for (const auto& glyph : glyphs)
        read += glyph.second;
    return read;
}

bool AnyGlyphSpellsSeveral(const QList<QList<QStringView>>& spelling) {
    for (const QList<QStringView>& run : spelling)
        for (QStringView glyph : run)
            if (glyph.size() > 1)
                return true;
    return false;
}

enum class Shaping { Layout, Column };

struct Case {
    const char* why;
    const char* family;
    QString text;
    Shaping shaping;
};

TEST(GlyphSpelling, TheGlyphsOfEveryRunSpellTheirTextInOrder) {
    const Case cases[] = {
        {"ligatures of a Latin face", "DejaVu Sans", QStringLiteral("office flow"),
         Shaping::Layout},
        {"a base and its combining marks", "DejaVu Sans", QStringLiteral("cafe\u0301 n\u0303o"),
         Shaping::Layout},
        {"runs of a fallback font", "DejaVu Sans", QStringLiteral("ABC 日本語 fi"),
         Shaping::Layout},
        {"a character beyond the basic plane", "IPAGothic", QStringLiteral("A\U00020B9FB"),
         Shaping::Layout},
        {"the vertical forms of a column", "IPAMincho",
         QStringLiteral("ラーメン、「ぁャっ」（ー）。"), Shaping::Column},
        {"a column's lying Latin and upright digits", "IPAMincho",
         QStringLiteral("第12回（ABC）ー"), Shaping::Column},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QFont font = FontOf(c.family);
        const ShapedText shaped =
            c.shaping == Shaping::Layout ? LaidOut(c.text, font) : InColumn(c.text, font);
        ASSERT_FALSE(shaped.runs.isEmpty());
        const QList<QList<QStringView>> spelling = GlyphSpelling(shaped, font);
        ASSERT_EQ(spelling.size(), shaped.runs.size());
        for (qsizetype r = 0; r < shaped.runs.size(); ++r)
            EXPECT_EQ(spelling[r].size(), shaped.runs[r].glyphIndexes().size()) << "run " << r;
        EXPECT_EQ(Read(shaped, spelling, c.shaping == Shaping::Column).toStdString(),
                  c.text.toStdString());
    }
}

// The cases above would spell alike if every glyph stood for one character: these show that the
// shaping did what they are there for.
TEST(GlyphSpelling, ALigatureSpellsAllItsCharactersAndAColumnItsForms) {
    const QFont latin = FontOf("DejaVu Sans");
    const ShapedText ligatures = LaidOut(QStringLiteral("office flow"), latin);
    ASSERT_LT(GlyphCount(ligatures), 11) << "the face joins f and i";
    EXPECT_TRUE(AnyGlyphSpellsSeveral(GlyphSpelling(ligatures, latin)));

    const QFont mincho = FontOf("IPAMincho");
    const QString forms = QStringLiteral("ー（ぁ）");
    const ShapedText column = InColumn(forms, mincho);
    const QList<quint32> plain = QRawFont::fromFont(mincho).glyphIndexesForString(forms);
    const QList<quint32> set = column.runs.value(0).glyphIndexes();
    ASSERT_EQ(set.size(), plain.size());
    for (qsizetype i = 0; i < set.size(); ++i)
        EXPECT_NE(set[i], plain[i]) << "a vertical form for " << QString(forms[i]).toStdString();
    const QList<QList<QStringView>> spelling = GlyphSpelling(column, mincho);
    ASSERT_EQ(spelling.value(0).size(), forms.size());
    for (qsizetype i = 0; i < forms.size(); ++i)
        EXPECT_EQ(spelling[0][i].toString().toStdString(), QString(forms[i]).toStdString());
}

// Clusters that point nowhere (a text changed behind its runs) spell nothing rather than
// reading outside the text; glyphs whose clusters are unknown fall back on the font's map.
TEST(GlyphSpelling, HostileClustersSpellNothingAndNeverReadOutside) {
    const QFont font = FontOf("IPAGothic");
    struct Hostile {
        const char* why;
        QList<qsizetype> clusters;
        std::vector<std::string> expected;
    };
    const Hostile cases[] = {
        {"beyond the end, negative: the font's map", {1000, -5, 3}, {"", "B", ""}},
        {"all unknown: the font's map", {-1, -1, -1}, {"A", "B", "C"}},
        {"all on one cluster", {0, 0, 0}, {"ABC", "", ""}},
        {"too few for the run: the font's map", {0}, {"A", "B", "C"}},
    };
    for (const Hostile& h : cases) {
        SCOPED_TRACE(h.why);
        ShapedText shaped = LaidOut(QStringLiteral("ABC"), font);
        ASSERT_EQ(shaped.runs.size(), 1);
        ASSERT_EQ(shaped.runs[0].glyphIndexes().size(), 3);
        shaped.clusters = {h.clusters};
        const QList<QList<QStringView>> spelling = GlyphSpelling(shaped, font);
        ASSERT_EQ(spelling.size(), 1);
        std::vector<std::string> spelled;
        for (QStringView glyph : spelling[0])
            spelled.push_back(glyph.toString().toStdString());
        EXPECT_EQ(spelled, h.expected);
    }
}

// Through our own PDF writer: pdftotext reads each text back as it was written.
TEST(GlyphSpelling, PdfTextReadsBackAsWritten) {
    const Case cases[] = {
        {"ligatures", "DejaVu Sans", QStringLiteral("office flow"), Shaping::Layout},
        {"combining marks", "DejaVu Sans", QStringLiteral("cafe\u0301"), Shaping::Layout},
        {"fallback runs", "DejaVu Sans", QStringLiteral("ABC日本語"), Shaping::Layout},
        {"vertical forms", "IPAMincho", QStringLiteral("ラーメン「ぁャっ」（ー）。"),
         Shaping::Column},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/t.pdf";
        CPdfPaintDevice device(QPageSize(QPageSize::A4).sizePoints(), 300);
        ASSERT_TRUE(OpenOn(device, path)) << device.State().Text();
        const QFont font = FontOf(c.family);
        const ShapedText shaped =
            c.shaping == Shaping::Layout ? LaidOut(c.text, font) : InColumn(c.text, font);
        const QList<QList<QStringView>> spelling = GlyphSpelling(shaped, font);
        QPainter painter;
        ASSERT_TRUE(painter.begin(&device));
        const QTransform column = QTransform().translate(600, 200).rotate(90);
        for (qsizetype r = 0; r < shaped.runs.size(); ++r) {
            const QTransform place = c.shaping == Shaping::Column
                                         ? RunPlacement(shaped, r) * column
                                         : QTransform().translate(100, 200);
            device.DrawGlyphs(place, QPointF(0, 0), shaped.runs[r], spelling[r], Qt::black, 0);
        }
        ASSERT_TRUE(painter.end());
        const Status finished = device.Finish(QStringLiteral("t"), QStringLiteral("test"));
        ASSERT_TRUE(finished) << finished.Text();
        QString read = QString::fromStdString(Shell("pdftotext " + path + " -"));
        read.remove(QRegularExpression(QStringLiteral("\\s")));
        QString written = c.text;
        written.remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_EQ(read.normalized(QString::NormalizationForm_C).toStdString(),
                  written.normalized(QString::NormalizationForm_C).toStdString());
    }
}

} // namespace
