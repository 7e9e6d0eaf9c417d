// Bold glyphs drawn from kept masks are the glyphs the stroke drew: the same pixels, at every
// place within a pixel, in any colour, over paper and over ink already there.
#include "platform/gdi/BoldGlyphMasks.h"
#include "platform/gdi/GlyphOutlines.h"
#include "platform/gdi/QtFont.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>

#include <cstdlib>
#include <cstring>

namespace {

struct MaskCase {
    const char* name;
    int height;  // lfHeight at 96 dpi
    double x, y; // where the text's cell starts, device pixels
    QRgb colour;
    bool overInk; // a grey bar lies under the text
    bool smooth;  // antialiased text
};

QImage Paper(bool overInk) {
    QImage image(360, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (overInk) {
        QPainter p(&image);
        p.fillRect(QRect(0, 40, 360, 20), QColor(90, 140, 200));
    }
    return image;
}

// The surface's stroke of the outlines, as it draws bold text where masks do not serve.
void DrawStroked(QImage& image, const ShapedText& shaped, QPointF at, double width,
                 const QColor& colour, bool smooth) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, smooth);
    p.setPen(colour);
    for (const QGlyphRun& run : shaped.runs)
        p.drawGlyphRun(at, run);
    QPen stroke(colour);
    stroke.setWidthF(width);
    stroke.setJoinStyle(Qt::RoundJoin);
    stroke.setCapStyle(Qt::RoundCap);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.strokePath(shaped.outline.translated(at), stroke);
}

class BoldGlyphMasksTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(BoldGlyphMasksTest, MaskedGlyphsAreTheStrokedOnes) {
    const MaskCase& c = GetParam();
    LOGFONT lf{};
    lf.lfHeight = static_cast<std::int16_t>(c.height);
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    std::strncpy(lf.lfFaceName, "IPAGothic", LF_FACESIZE - 1);
    const QtFontEntry& font = QtFontFor(lf, FontScale{1, 1, 96});
    ASSERT_GT(font.emboldenPixels, 0)
        << "the face has a bold of its own; the case needs a made-up one";
    const ShapedText& shaped = font.Shape(Sjis("見本 Bold 123 ラベル"));
    ASSERT_FALSE(shaped.outline.isEmpty());

    QImage stroked = Paper(c.overInk);
    DrawStroked(stroked, shaped, QPointF(c.x, c.y), font.emboldenPixels, QColor(c.colour),
                c.smooth);
    QImage masked = Paper(c.overInk);
    for (int pass = 0; pass < 2; ++pass) { // the second draw reuses the kept masks
        if (pass == 1)
            masked = Paper(c.overInk);
        QPainter p(&masked);
        ASSERT_TRUE(CBoldGlyphMasks::Suits(p));
        for (const QGlyphRun& run : shaped.runs)
            CBoldGlyphMasks::Draw(p, run, QPointF(c.x, c.y), font.emboldenPixels, QColor(c.colour),
                                  c.smooth);
    }

    const QImage paper = Paper(c.overInk);
    int differing = 0, inked = 0, worst = 0;
    for (int y = 0; y < stroked.height(); ++y)
        for (int x = 0; x < stroked.width(); ++x) {
            const QRgb a = stroked.pixel(x, y), b = masked.pixel(x, y);
            if (a != paper.pixel(x, y))
                ++inked;
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            worst = std::max(worst, d);
            differing += d > 2;
        }
    EXPECT_GT(inked, 500);
    EXPECT_EQ(differing, 0) << "worst difference " << worst;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoldGlyphMasksTest,
    ::testing::Values(MaskCase{"WholePixels", -24, 10, 20, qRgb(0, 0, 0), false, true},
                      MaskCase{"HalfPixels", -24, 10.5, 20.5, qRgb(0, 0, 0), false, true},
                      MaskCase{"Sixtyfourths", -17, 7.015625, 30.25, qRgb(200, 0, 0), false, true},
                      MaskCase{"OverInk", -30, 3, 25, qRgb(0, 90, 0), true, true},
                      MaskCase{"Aliased", -24, 10, 20, qRgb(0, 0, 0), false, false},
                      MaskCase{"Large", -80, 2.5, 5, qRgb(20, 20, 20), false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A painter that turns, scales or writes vectors keeps the stroke.
TEST(BoldGlyphMasks, OnlyUprightPixelsUseMasks) {
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    EXPECT_TRUE(CBoldGlyphMasks::Suits(p));
    p.translate(3.5, 2);
    EXPECT_TRUE(CBoldGlyphMasks::Suits(p));
    p.rotate(30);
    EXPECT_FALSE(CBoldGlyphMasks::Suits(p));
    p.resetTransform();
    p.scale(2, 1);
    EXPECT_FALSE(CBoldGlyphMasks::Suits(p));
}

// The outline kept for a glyph is the font's own.
TEST(GlyphOutlines, KeptOutlineIsTheFontsOwn) {
    LOGFONT lf{};
    lf.lfHeight = -40;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    std::strncpy(lf.lfFaceName, "IPAGothic", LF_FACESIZE - 1);
    const QRawFont raw = QtFontFor(lf, FontScale{1, 1, 96}).raw;
    const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("Ag見"));
    for (quint32 glyph : glyphs) {
        const QPainterPath own = raw.pathForGlyph(glyph);
        EXPECT_EQ(CGlyphOutlines::Of(raw, glyph), own);
        EXPECT_EQ(CGlyphOutlines::Of(raw, glyph), own); // from the store
    }
    QRawFont other = raw;
    other.setPixelSize(80);
    EXPECT_NE(CGlyphOutlines::Of(other, glyphs[0]).boundingRect(),
              CGlyphOutlines::Of(raw, glyphs[0]).boundingRect());
}

} // namespace
