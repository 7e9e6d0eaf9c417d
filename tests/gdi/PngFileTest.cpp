// The page images' PNG writer: what it writes decodes to exactly the pixels drawn, with the
// resolution kept, for pages of few colours (written with a palette) and of many (24-bit), of
// one row and of many bands; a file it cannot write is reported and left behind nowhere.

#include "platform/gdi/PngFile.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

struct PngCase {
    const char* name;
    int width;
    int height;
    int colours;  // distinct colours drawn on white
    bool palette; // expected to go as a palette
};

QImage Page(const PngCase& c) {
    QImage image(c.width, c.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(23622); // 600 dpi
    image.setDotsPerMeterY(11811); // 300 dpi: the two axes are kept apart
    // Stripes of distinct colours, then a diagonal of the first colour, so that rows differ from
    // the rows above them in every band.
    for (int i = 0; i < c.colours; ++i) {
        const QRgb colour = qRgb(i % 256, (i * 7) % 256, i / 256 * 60);
        const int x = i % c.width;
        for (int y = 0; y < c.height; y += 3)
            image.setPixel(x, y, colour);
    }
    for (int y = 0; y < c.height; ++y)
        image.setPixel((y * 5) % c.width, y, qRgb(0, 0, 0));
    return image;
}

class PngFile : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngFile, DecodesToThePixelsDrawn) {
    const PngCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("page.png")).toStdString();
    const QImage page = Page(c);
    const Status written = WritePngFile(page, path);
    ASSERT_TRUE(written) << written.Text();

    QImageReader reader(QString::fromStdString(path));
    const QImage read = reader.read();
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(read.format() == QImage::Format_Indexed8, c.palette) << read.format();
    ASSERT_EQ(read.size(), page.size());
    EXPECT_EQ(read.dotsPerMeterX(), 23622);
    EXPECT_EQ(read.dotsPerMeterY(), 11811);
    const QImage a = read.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += (a.pixel(x, y) & 0xffffff) != (page.pixel(x, y) & 0xffffff);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, PngFile,
                         ::testing::Values(PngCase{"OneRow", 40, 1, 3, true},
                                           PngCase{"FewColoursManyBands", 300, 1000, 200, true},
                                           PngCase{"ExactlyAPalette", 300, 700, 255, true},
                                           PngCase{"OneColourTooMany", 300, 700, 256, false},
                                           PngCase{"ManyColours", 700, 900, 1500, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngFileFailure, UnwritablePlaceIsToldAndNothingIsLeft) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("no/such/dir/page.png")).toStdString();
    const Status written = WritePngFile(Page({"", 10, 10, 2, true}), path);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.Error().reason, "No such file or directory");
    EXPECT_EQ(written.Error().error, ENOENT);
    EXPECT_EQ(written.Error().what, path);
    EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr);
}

} // namespace
