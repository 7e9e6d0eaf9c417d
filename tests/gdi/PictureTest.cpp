// The picture reader: PNG, JPEG and SVG read with their own size; hostile files refused with a
// reason, never a crash or a picture of nothing; a picture drawn on a painter keeps its alpha.
#include "GdiTestSupport.h"

#include "platform/gdi/Picture.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Encodes the image in memory so the tests can hand the reader bytes without a file. The result of
// save is not checked here: a format Qt cannot write shows up as a refusal in the calling test.
std::string Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

TEST(Picture, ReadsEachFormatWithItsOwnSize) {
    // 3937 * 2 dots per metre times 0.0254 is 200 dpi, so 50 x 20 pixels are 0.25 x 0.1 inch. The
    // natural size is in hundredths of an inch, hence 25 and 10 below.
    QImage image(50, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    image.setDotsPerMeterX(3937 * 2); // 200 dpi: a quarter inch across
    image.setDotsPerMeterY(3937 * 2);
    const CPicture::Loaded png = CPicture::FromBytes(Encoded(image, "PNG"));
    ASSERT_TRUE(png) << png.GetStatus().Text();
    EXPECT_FALSE(png.Value()->IsVector());
    EXPECT_EQ(png.Value()->NaturalWidth(), 25);
    EXPECT_EQ(png.Value()->NaturalHeight(), 10);
    const CPicture::Loaded jpeg = CPicture::FromBytes(Encoded(image, "JPEG"));
    ASSERT_TRUE(jpeg) << jpeg.GetStatus().Text();
    // An SVG has no pixel density of its own, so its lengths count as 96 to the inch: 192 x 96 is
    // 2 x 1 inches, or 200 x 100.
    const CPicture::Loaded svg =
        CPicture::FromBytes("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"192\" "
                            "height=\"96\"><rect width=\"9\" height=\"9\"/></svg>");
    ASSERT_TRUE(svg) << svg.GetStatus().Text();
    EXPECT_TRUE(svg.Value()->IsVector());
    EXPECT_EQ(svg.Value()->NaturalWidth(), 200);
    EXPECT_EQ(svg.Value()->NaturalHeight(), 100);
}

struct HostileCase {
    const char* name;
    std::string bytes;
    // A part of the expected reason, searched for as a substring, so the full message may say
    // more.
    const char* reason;
};

class PictureHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(PictureHostile, RefusedWithAReason) {
    const CPicture::Loaded refused = CPicture::FromBytes(GetParam().bytes);
    ASSERT_FALSE(refused);
    const std::string& reason = refused.Error().reason;
    EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
}

// The first half of a valid PNG keeps the signature, so the bytes are still taken for a PNG and
// the refusal has to come from decoding them.
std::string TruncatedPng() {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::red);
    const std::string png = Encoded(image, "PNG");
    return png.substr(0, png.size() / 2);
}

// A PNG header that says 100,000 x 100,000 pixels.
std::string HugePng() {
    // The length 29 is given because the literal holds zero bytes, at which a plain C string would
    // end: 8 of signature, 4 of chunk length, 4 of chunk type and 13 of header data. Each side is
    // 00 01 86 a0, which is 100,000.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0",
                    29);
    png += std::string("\xa8\x52\x0b\xc8", 4); // its CRC
    return png;
}

// The first three inputs fail at telling the format, the others only after it is recognised. The
// names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureHostile,
    ::testing::Values(HostileCase{"Empty", "", "not a PNG, JPEG or SVG"},
                      HostileCase{"Text", "hello\n", "not a PNG, JPEG or SVG"},
                      HostileCase{"Gif", "GIF89a\x01\0\x01\0\0\0\0;", "not a PNG, JPEG or SVG"},
                      HostileCase{"TruncatedPng", TruncatedPng(), "cannot be decoded"},
                      HostileCase{"HugePngHeader", HugePng(), "the picture"},
                      HostileCase{"BrokenSvg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect",
                                  "not a readable SVG"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Picture, AFileThatGivesNoPictureIsNamedWithTheReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string missing = dir.filePath(QStringLiteral("none.png")).toStdString();
    const CPicture::Loaded none = CPicture::Load(missing);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.Error().what, missing);
    EXPECT_EQ(none.Error().reason, "no such file");
    const std::string folder = dir.path().toStdString();
    const CPicture::Loaded notFile = CPicture::Load(folder);
    ASSERT_FALSE(notFile);
    // Text() joins the path and the reason with a colon.
    EXPECT_EQ(notFile.GetStatus().Text(), folder + ": not a regular file");
}

TEST(Picture, DrawnOnAPainterWithItsTransparency) {
    QImage image(10, 10, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the half not painted below must be cleared first.
    image.fill(Qt::transparent);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 10; ++y)
            image.setPixelColor(x, y, QColor(0, 0, 0));
    const CPicture::Loaded loaded = CPicture::FromBytes(Encoded(image, "PNG"));
    ASSERT_TRUE(loaded) << loaded.GetStatus().Text();
    const std::shared_ptr<const CPicture>& picture = loaded.Value();
    // At 100 dpi a MM_LOENGLISH unit is one pixel, and y grows upwards, so y = -15 is pixel row
    // 15.
    CImageSurface surface(40, 40, 100);
    CDC* dc = surface.DC();
    dc->SetMapMode(MM_LOENGLISH);
    CPen red(PS_SOLID, 3, RGB(255, 0, 0));
    CPen* old = dc->SelectObject(&red);
    dc->MoveTo(0, -15);
    dc->LineTo(40, -15);
    // The pen is deselected before it is destroyed, which happens ahead of the surface at the end
    // of the test.
    dc->SelectObject(old);
    dc->DrawPicture(10, -10, 20, 20, *picture);       // stretched to 20 x 20 pixels
    // The picture covers pixels 10 to 29 both ways at twice its size, so its opaque columns 0 to 4
    // land on 10 to 19 and the clear ones on 20 to 29.
    EXPECT_EQ(surface.Pixel(14, 15), RGB(0, 0, 0));   // its opaque half over the line
    EXPECT_EQ(surface.Pixel(25, 15), RGB(255, 0, 0)); // the line through its clear half
    // Clear half, away from the line: the white ground must stay.
    EXPECT_EQ(surface.Pixel(25, 25), RGB(255, 255, 255));
}

} // namespace
