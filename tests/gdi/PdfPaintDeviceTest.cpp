// The PDF writer of our own: a text run is one text operator naming the font's glyphs, a bold
// made by the surface is the same operator in fill-then-stroke mode with the stroke's width;
// lines, fills and pictures come through the painter; pages are deflated streams and the file
// reads back whole (pdfinfo, pdftotext, pdffonts).
#include "platform/gdi/PdfPaintDevice.h"
#include "platform/gdi/QtDC.h"
#include "platform/text/CodePage.h"
#include "tests/gdi/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QTemporaryDir>

#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

namespace {

std::string Slurp(const std::string& path) {
    std::string data;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::array<char, 65536> buffer{};
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
            data.append(buffer.data(), n);
        std::fclose(f);
    }
    return data;
}

// Every page's content, inflated, in the file's order.
std::vector<std::string> PageContents(const std::string& pdf) {
    std::vector<std::string> pages;
    const std::regex contentObject(R"(<< /Length \d+ 0 R /Filter /FlateDecode >>\nstream\n)");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), contentObject);
         it != std::sregex_iterator(); ++it) {
        const std::size_t start = std::size_t(it->position() + it->length());
        const std::size_t end = pdf.find("\nendstream", start);
        std::string out(1 << 22, '\0');
        uLongf size = uLongf(out.size());
        if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                       reinterpret_cast<const Bytef*>(pdf.data() + start),
                       uLong(end - start)) == Z_OK) {
            out.resize(size);
            pages.push_back(out);
        }
    }
    return pages;
}

int PageCount(const std::string& pdf) {
    const std::string info = Shell("pdfinfo " + pdf);
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

LOGFONT Font(int weight, const char* face = "IPAGothic") {
    LOGFONT lf{};
    lf.lfHeight = -24;
    lf.lfWeight = static_cast<std::int16_t>(weight);
    lf.lfCharSet = SHIFTJIS_CHARSET;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

class PdfPaintDeviceTest : public ::testing::Test {
protected:
    // Draws each page with draw(dc, page) in MM_LOENGLISH at 1200 dpi on A4.
    template <class Draw> void Write(int pages, Draw draw) {
        CPdfPaintDevice device(QPageSize(QPageSize::A4).sizePoints(), 1200);
        ASSERT_TRUE(OpenOn(device, m_path)) << device.State().Text();
        QPainter painter;
        ASSERT_TRUE(painter.begin(&device));
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                device.NewPage();
            CQtDC dc(&painter, 1200, 1200, true);
            dc.SetMapMode(MM_LOENGLISH);
            draw(dc, page);
        }
        ASSERT_TRUE(painter.end());
        const Status finished = device.Finish(QStringLiteral("見出し"), QStringLiteral("test"));
        ASSERT_TRUE(finished) << finished.Text();
    }
    void Text(CDC& dc, const LOGFONT& lf, int x, int y, const char* utf8) {
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* old = dc.SelectObject(&font);
        dc.TextOut(x, y, Sjis(utf8));
        dc.SelectObject(old);
    }
    QTemporaryDir m_dir;
    std::string m_path = m_dir.path().toStdString() + "/t.pdf";
};

TEST_F(PdfPaintDeviceTest, EachRunIsOneTextOperatorAndBoldIsFillThenStroke) {
    Write(2, [&](CDC& dc, int page) {
        Text(dc, Font(FW_NORMAL), 100, -100, "普通のラベル ABC");
        Text(dc, Font(FW_BOLD), 100, -200, page == 0 ? "太字のラベル 123" : "二頁目の太字");
    });
    const std::vector<std::string> pages = PageContents(Slurp(m_path));
    ASSERT_EQ(pages.size(), 2u);
    for (const std::string& content : pages) {
        EXPECT_EQ(Count(content, "TJ\n"), 2) << content;
        EXPECT_EQ(Count(content, " Tj"), 0) << "no glyph shown on its own";
        EXPECT_EQ(Count(content, " c\n"), 0) << "no glyph outline written as a shape";
        // The bold text only: fill then stroke, as wide as the surface's stroke (a 24th of the
        // em of 288 device pixels).
        EXPECT_EQ(Count(content, "2 Tr"), 1) << content;
        EXPECT_NE(content.find("12 w 1 J 1 j [] 0 d\nBT\n2 Tr"), std::string::npos) << content;
    }
    EXPECT_NE(pages[0].find("<"), std::string::npos);
    EXPECT_EQ(PageCount(m_path), 2);
    const std::string text = Shell("pdftotext " + m_path + " -");
    for (const char* expected : {"普通のラベル ABC", "太字のラベル 123", "二頁目の太字"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
    const std::string fonts = Shell("pdffonts " + m_path);
    EXPECT_NE(fonts.find("CID TrueType      Identity-H       yes yes yes"), std::string::npos)
        << fonts;
    EXPECT_EQ(Count(fonts, "IPAGothic"), 1) << "one font for both weights and pages: " << fonts;
    EXPECT_NE(Shell("pdfinfo " + m_path + " | grep '^Title:'").find("見出し"), std::string::npos);
}

TEST_F(PdfPaintDeviceTest, LinesFillsAndPicturesComeThroughThePainter) {
    Write(1, [&](CDC& dc, int) {
        CPen thin(PS_DOT, 0, RGB(255, 0, 0));
        CPen* old = dc.SelectObject(&thin);
        dc.MoveTo(100, -100);
        dc.LineTo(500, -100);
        CPen wide(PS_SOLID, 5, RGB(0, 0, 255));
        dc.SelectObject(&wide);
        dc.MoveTo(100, -300);
        dc.LineTo(500, -300);
        dc.SelectObject(old);
        LOGFONT lf = Font(FW_NORMAL);
        dc.SetBkColor(RGB(0, 255, 0));
        Text(dc, lf, 100, -400, "背景");
    });
    {
        // A picture with a transparent half, through the painter as a barcode would be.
        CPdfPaintDevice device(QSize(200, 200), 72);
        ASSERT_TRUE(OpenOn(device, m_path + ".img.pdf"));
        QPainter painter(&device);
        QImage image(4, 2, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        image.setPixelColor(0, 0, Qt::black);
        painter.drawImage(QRectF(10, 10, 40, 20), image);
        painter.end();
        ASSERT_TRUE(device.Finish({}, {}).Ok());
        const std::string file = Slurp(m_path + ".img.pdf");
        EXPECT_NE(file.find("/Subtype /Image /Width 4 /Height 2 /ColorSpace /DeviceRGB"),
                  std::string::npos);
        EXPECT_NE(file.find("/SMask"), std::string::npos);
        EXPECT_NE(PageContents(file).at(0).find(" Do\n"), std::string::npos);
        EXPECT_EQ(PageCount(m_path + ".img.pdf"), 1);
    }
    const std::string content = PageContents(Slurp(m_path)).at(0);
    // The dotted thin line: one device pixel, its dashes in device pixels.
    EXPECT_NE(content.find("1 0 0 RG\n1 w 2 J 2 j [3 3 ] 0 d"), std::string::npos) << content;
    EXPECT_NE(content.find("0 0 1 RG\n60 w 1 J 1 j [] 0 d"), std::string::npos) << content;
    EXPECT_NE(content.find("0 1 0 rg"), std::string::npos) << "the text's background";
    EXPECT_NE(content.find(" re\nf\n"), std::string::npos)
        << "the background's rectangle: " << content;
    const std::string png = m_dir.path().toStdString() + "/lines";
    Shell("pdftoppm -r 100 -png -singlefile " + m_path + " " + png);
    const QImage page(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(page.isNull());
    // The wide blue line lies 3 inches down, from 1 to 5 inches across.
    EXPECT_EQ(page.pixelColor(300, 300).blue(), 255);
    EXPECT_LT(page.pixelColor(300, 300).red(), 40);
    EXPECT_EQ(page.pixelColor(300, 320), QColor(Qt::white));
}

// The file itself is opened by the page output (OutputFile.h), which tells why it cannot be.
TEST_F(PdfPaintDeviceTest, ADescriptorThatIsNotOpenIsToldWhy) {
    CPdfPaintDevice device(QSize(100, 100), 72);
    errno = 0;
    const Status opened = device.Open(-1);
    ASSERT_FALSE(opened.Ok());
    EXPECT_EQ(opened.Error().error, EBADF);
    EXPECT_EQ(opened.Error().reason, std::strerror(EBADF));
    EXPECT_FALSE(device.State().Ok());
    QPainter painter;
    EXPECT_FALSE(painter.begin(&device)) << "nothing to draw on";
}

} // namespace
