// Pictures through zadavivi-print: an SVG picture stays a vector drawing in the PDF (no image in
// it) and in the SVG page (the drawing itself embedded), a PNG is one image however many labels
// show it, and a missing picture is told naming its file while the rest prints.
#include "tests/print/PrintFixture.h"
#include "tests/print/ToolRun.h"

#include <QImage>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

using namespace printtest;

namespace {

class PictureTool : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        m_svg = m_dir + "/mark.svg";
        std::ofstream(m_svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" "
                                "height=\"48\"><circle cx=\"24\" cy=\"24\" r=\"20\" "
                                "fill=\"#008000\"/></svg>\n";
        m_png = m_dir + "/logo.png";
        QImage png(30, 30, QImage::Format_ARGB32);
        png.fill(QColor(0, 0, 255, 128));
        ASSERT_TRUE(png.save(QString::fromStdString(m_png)));
        m_err = m_dir + "/tool.err";
    }
    void WriteWith(const std::string& image1) {
        TitleKeys keys = SerialSheet();
        keys["Image1"] = image1;
        keys["Image1xpos"] = "150";
        keys["Image1ypos"] = "20";
        WriteProfile(m_profile, keys);
    }
    // pdfimages -list: its rows (one a use of an image on a page), without the heading.
    std::vector<std::string> ImageRows(const std::string& pdf) {
        std::istringstream list(
            RunCommand("pdfimages -list " + Quote(pdf), m_dir + "/pdfimages.err").out);
        std::vector<std::string> rows;
        std::string line;
        for (int n = 0; std::getline(list, line); ++n)
            if (n >= 2 && !line.empty())
                rows.push_back(line);
        return rows;
    }
    // The image objects the PDF holds: the distinct object numbers of its rows.
    std::set<std::string> ImageObjects(const std::vector<std::string>& rows) {
        std::set<std::string> objects;
        for (const std::string& row : rows) {
            std::istringstream words(row);
            std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
            if (w.size() > 10)
                objects.insert(w[10]);
        }
        return objects;
    }
    std::string m_svg, m_png, m_err;
};

TEST_F(PictureTool, AnSvgPictureStaysVectorAndAPngIsOneImage) {
    WriteWith(m_svg);
    const std::string vector = m_dir + "/vector.pdf";
    ToolResult r = RunTool({"--profile", m_profile, "--pages", "1-2", "-o", vector}, m_err);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(ImageRows(vector).empty());
    const std::string page = m_dir + "/page.svg";
    r = RunTool({"--profile", m_profile, "--pages", "1", "-o", page}, m_err);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = ReadFile(page);
    EXPECT_NE(svg.find("href=\"data:image/svg+xml;base64,"), std::string::npos);

    WriteWith(m_png);
    const std::string raster = m_dir + "/raster.pdf";
    r = RunTool({"--profile", m_profile, "--pages", "1", "-o", raster}, m_err);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> rows = ImageRows(raster);
    EXPECT_EQ(rows.size(), 12u); // six labels, each the picture and its transparency mask
    EXPECT_EQ(ImageObjects(rows).size(), 1u) << "the file holds the picture once";
    for (const std::string& row : rows)
        EXPECT_EQ(row.find("jpeg"), std::string::npos) << "kept lossless: " << row;
}

TEST_F(PictureTool, AMissingPictureIsToldAndTheRestPrints) {
    const std::string gone = m_dir + "/gone.png";
    WriteWith(gone);
    const std::string pdf = m_dir + "/run.pdf";
    const ToolResult r = RunTool({"--profile", m_profile, "--pages", "1", "-o", pdf}, m_err);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("'" + gone + "': picture not drawn (no such file)"), std::string::npos)
        << r.err;
    const std::string text =
        RunCommand("pdftotext " + Quote(pdf) + " -", m_dir + "/pdftotext.err").out;
    EXPECT_NE(text.find("No.1"), std::string::npos) << text;
}

} // namespace
