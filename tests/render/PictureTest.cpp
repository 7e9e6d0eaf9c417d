// The title's pictures on every label, read back at 100 dpi (one pixel a logical unit): placed
// at their point from the label origin, in their size or their own, with their transparency;
// a missing file is kept as a problem naming it, and the rest of the label is drawn.
#include "ViewFixture.h"

#include "platform/gdi/ImageSurface.h"

#include <QImage>

namespace {

class Pictures : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // 40 x 20 pixels at 100 dpi: the left half red, the right half transparent.
        QImage png(40, 20, QImage::Format_ARGB32);
        png.fill(Qt::transparent);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                png.setPixelColor(x, y, QColor(255, 0, 0));
        png.setDotsPerMeterX(3937);
        png.setDotsPerMeterY(3937);
        m_png = (m_dir / "logo.png").string();
        ASSERT_TRUE(png.save(QString::fromStdString(m_png)));
        m_svg = (m_dir / "mark.svg").string();
        std::ofstream(m_svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" "
                                "height=\"48\" viewBox=\"0 0 96 48\"><rect width=\"96\" "
                                "height=\"48\" fill=\"#0000ff\"/></svg>\n";
        WriteTitle("Column", "1");
        WriteTitle("Line", "1");
    }
    std::string m_png, m_svg;
};

TEST_F(Pictures, PlacedSizedAndSeenThroughWhereTransparent) {
    // The blue drawing below, stretched to 80 x 40; the PNG over it in its own 40 x 20.
    WriteTitle("Image1", m_svg.c_str());
    WriteTitle("Image1xpos", "20");
    WriteTitle("Image1ypos", "30");
    WriteTitle("Image1Width", "80");
    WriteTitle("Image1Height", "40");
    WriteTitle("Image2", m_png.c_str());
    WriteTitle("Image2xpos", "20");
    WriteTitle("Image2ypos", "30");
    CImageSurface img(320, 320, 100);
    View().PaintOn(img.DC());
    // The label origin is pixel (15, 5).
    EXPECT_EQ(img.Pixel(36, 36), RGB(255, 0, 0)); // the PNG's opaque half
    EXPECT_EQ(img.Pixel(53, 53), RGB(255, 0, 0));
    EXPECT_EQ(img.Pixel(57, 40), RGB(0, 0, 255));  // through its transparent half
    EXPECT_EQ(img.Pixel(40, 60), RGB(0, 0, 255));  // the drawing below the PNG
    EXPECT_EQ(img.Pixel(113, 73), RGB(0, 0, 255)); // the drawing's far corner
    EXPECT_EQ(img.Pixel(117, 40), RGB(255, 255, 255));
    EXPECT_EQ(img.Pixel(40, 77), RGB(255, 255, 255));
    EXPECT_EQ(img.Pixel(33, 40), RGB(255, 255, 255));
    EXPECT_TRUE(View().m_drawProblems.empty());
}

TEST_F(Pictures, OneSideGivenTheOtherFollowsTheShape) {
    WriteTitle("Image1", m_svg.c_str());
    WriteTitle("Image1Width", "50"); // 100 x 50 of its own: 50 x 25
    WriteTitle("Image2", m_png.c_str());
    WriteTitle("Image2Height", "10"); // 40 x 20 of its own: 20 x 10
    WriteTitle("Image2xpos", "100");
    CRecordingDC dc;
    Draw(dc);
    const std::vector<RecordedOp> drawn = dc.Pictures();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].from, CPoint(15, -5));
    EXPECT_EQ(drawn[0].to, CPoint(50, 25));
    EXPECT_TRUE(drawn[0].pictureIsVector);
    EXPECT_EQ(drawn[1].from, CPoint(115, -5));
    EXPECT_EQ(drawn[1].to, CPoint(20, 10));
    EXPECT_FALSE(drawn[1].pictureIsVector);
}

TEST_F(Pictures, AFileThatCannotBeReadIsToldAndTheRestIsDrawn) {
    const std::string text = (m_dir / "notes.txt").string();
    std::ofstream(text) << "not a picture\n";
    WriteTitle("Image1", (m_dir / "gone.png").string().c_str());
    WriteTitle("Image2", text.c_str());
    WriteTitle("Image3", m_png.c_str());
    WriteItemText(kItemTitle1, "FD");
    CRecordingDC dc;
    Draw(dc);
    EXPECT_EQ(dc.Pictures().size(), 1u);
    EXPECT_EQ(TextsOf(dc), std::vector<std::string>{"FD"});
    ASSERT_EQ(View().m_drawProblems.size(), 2u);
    EXPECT_EQ(View().m_drawProblems[0].item, CString("Image1"));
    EXPECT_EQ(View().m_drawProblems[0].text, CString((m_dir / "gone.png").string().c_str()));
    EXPECT_EQ(View().m_drawProblems[0].reason, "picture not drawn (no such file)");
    EXPECT_EQ(View().m_drawProblems[1].reason,
              "picture not drawn (not a PNG, JPEG or SVG picture)");
}

} // namespace
