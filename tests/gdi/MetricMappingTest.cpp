// MM_LOMETRIC (0.1 mm per unit, y upwards) beside MM_LOENGLISH, the device caps the calibration
// page asks for, and pages drawn through a printer's correction: on a picture at a known
// resolution every line lands on the pixel the mapping and the correction say.
#include "platform/gdi/ImageSurface.h"
#include "platform/gdi/PageCorrection.h"
#include "platform/gdi/RecordingDC.h"
#include "support/RecordingPageOutput.h"

#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <filesystem>

namespace {

// A point in logical units and the device pixels it should land on, with device y growing
// downwards.
struct MappingCase {
    int mapMode;
    int dpi;
    int logicalX, logicalY;
    double deviceX, deviceY;
};

class MetricMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(MetricMapping, LogicalToDevice) {
    const MappingCase& c = GetParam();
    CRecordingDC dc(false, c.dpi);
    dc.SetMapMode(c.mapMode);
    EXPECT_DOUBLE_EQ(dc.LogicalToDeviceX(c.logicalX), c.deviceX);
    EXPECT_DOUBLE_EQ(dc.LogicalToDeviceY(c.logicalY), c.deviceY);
    // The way there and back must give the same length, as double arithmetic allows, whatever the
    // mode and resolution.
    EXPECT_DOUBLE_EQ(dc.DeviceToLogicalLength(dc.LogicalToDeviceLength(c.logicalX)), c.logicalX);
}

// MM_LOMETRIC has 254 units to the inch, so 1700 units at 127 dpi are 1700 * 127 / 254 = 850
// pixels. MM_LOENGLISH has 100 to the inch. Both turn y over, which is why a logical y of 254
// lands at -600, above the origin; MM_TEXT leaves both numbers alone.
INSTANTIATE_TEST_SUITE_P(Modes, MetricMapping,
                         ::testing::Values(MappingCase{MM_LOMETRIC, 254, 200, -200, 200.0, 200.0},
                                           MappingCase{MM_LOMETRIC, 127, 1700, -2200, 850.0,
                                                       1100.0},
                                           MappingCase{MM_LOMETRIC, 600, 254, 254, 600.0, -600.0},
                                           MappingCase{MM_LOENGLISH, 100, 10, -5, 10.0, 5.0},
                                           MappingCase{MM_LOENGLISH, 300, 100, -100, 300.0, 300.0},
                                           MappingCase{MM_TEXT, 300, 7, 9, 7.0, 9.0}));

// With y upwards, a text measured from 0 reaches down to a negative bottom, while DrawText still
// returns its height as a positive number.
TEST(MetricMapping, CalcRectGrowsDownwardsInBothMetricModes) {
    for (int mode : {MM_LOENGLISH, MM_LOMETRIC}) {
        CRecordingDC dc(false, 100);
        dc.SetMapMode(mode);
        RECT r{0, 0, 0, 0};
        const int height = dc.DrawText("ab", -1, &r, DT_CALCRECT);
        EXPECT_GT(height, 0);
        EXPECT_EQ(r.bottom, -height) << mode;
    }
}

TEST(DeviceCaps, ResolutionAndNoPrintingOffsetOffPrinters) {
    CRecordingDC recording(true, 300);
    EXPECT_EQ(recording.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(recording.GetDeviceCaps(LOGPIXELSY), 300);
    EXPECT_EQ(recording.GetDeviceCaps(PHYSICALOFFSETX), 0);
    EXPECT_EQ(recording.GetDeviceCaps(PHYSICALOFFSETY), 0);
    CImageSurface image(50, 50, 150);
    EXPECT_EQ(image.DC()->GetDeviceCaps(LOGPIXELSX), 150);
    EXPECT_EQ(image.DC()->GetDeviceCaps(PHYSICALOFFSETX), 0);
    EXPECT_EQ(image.DC()->GetDeviceCaps(PHYSICALOFFSETY), 0);
    // An index that stands for none of the capabilities asked for above is answered with 0.
    EXPECT_EQ(image.DC()->GetDeviceCaps(12345), 0);
}

// A PNG page at 100 dpi: one device pixel per logical unit of MM_LOENGLISH.
struct Lines {
    // -1 means no line was found. No expected position is negative, so a failed drawing cannot
    // pass for a right one.
    int x = -1, y = -1;
};

// Draws one upright and one level line, closes the job, then reads the PNG back to see where they
// landed. A null correction draws straight to the PNG output. If a step fails, both positions stay
// at -1.
Lines DrawCrossToPng(const std::string& path, const CPageCorrection* correction) {
    std::unique_ptr<CPageOutput> output = MakePngOutput(path, kPaperA4, 100, 1);
    if (correction)
        output = MakeCorrectedOutput(std::move(output), *correction);
    Lines found;
    if (!output->BeginJob("cross"))
        return found;
    const Result<CDC*> page = output->BeginPage(1, true);
    if (!page)
        return found;
    CDC* dc = page.Value();
    dc->SetMapMode(MM_LOENGLISH);
    dc->MoveTo(100, -50);
    dc->LineTo(100, -700); // x = 1 inch
    dc->MoveTo(50, -200);
    dc->LineTo(700, -200); // y = 2 inches
    if (!output->EndPage() || !output->EndJob())
        return found;
    // Row 400 crosses the upright line well below the level one, and column 400 crosses the level
    // line well right of the upright one. The corrections tested move the lines too little to
    // change that, so the first dark pixel in each scan belongs to the line wanted. An image that
    // cannot be loaded has no width or height, and nothing is found.
    const QImage image(QString::fromStdString(path));
    for (int x = 0; x < image.width() && found.x < 0; ++x)
        if (qGray(image.pixel(x, 400)) < 128)
            found.x = x;
    for (int y = 0; y < image.height() && found.y < 0; ++y)
        if (qGray(image.pixel(400, y)) < 128)
            found.y = y;
    return found;
}

struct CorrectionCase {
    const char* name;
    // Shift across and down in millimetres, then scale across and down.
    CPageCorrection correction;
    int x, y; // where the lines land
};

class CorrectedPage : public ::testing::TestWithParam<CorrectionCase> {};

TEST_P(CorrectedPage, LinesLandWhereTheCorrectionPutsThem) {
    const CorrectionCase& c = GetParam();
    // The case's name is part of the file name, so cases running side by side do not overwrite
    // each other's picture.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("corrected-" + std::string(c.name) + ".png"))
            .string();
    // The uncorrected page comes first, to show that the lines start at 100 and 200 and that any
    // move is the correction's doing.
    const Lines plain = DrawCrossToPng(path, nullptr);
    EXPECT_EQ(plain.x, 100);
    EXPECT_EQ(plain.y, 200);
    const Lines moved = DrawCrossToPng(path, &c.correction);
    EXPECT_EQ(moved.x, c.x);
    EXPECT_EQ(moved.y, c.y);
    std::filesystem::remove(path);
}

// At 100 dpi 2.54 mm are 10 pixels. The scale works from the top left corner and the shift is
// added afterwards, unscaled: "moved_and_scaled" gives 100 * 0.95 + 10 = 105 and 200 * 0.95 + 20 =
// 210. Shifting first would give 104.5 and 209. In "moved_and_scaled_apart" the two cancel out
// across: 100 * 0.9 + 10 = 100.
INSTANTIATE_TEST_SUITE_P(
    Corrections, CorrectedPage,
    ::testing::Values(CorrectionCase{"none", {0.0, 0.0, 1.0, 1.0}, 100, 200},
                      CorrectionCase{"moved", {2.54, 5.08, 1.0, 1.0}, 110, 220},
                      CorrectionCase{"moved_back", {-2.54, -12.7, 1.0, 1.0}, 90, 150},
                      CorrectionCase{"scaled", {0.0, 0.0, 1.1, 1.1}, 110, 220},
                      CorrectionCase{"moved_and_scaled", {2.54, 5.08, 0.95, 0.95}, 105, 210},
                      // Each axis with its own scale.
                      CorrectionCase{"scaled_across_only", {0.0, 0.0, 1.1, 1.0}, 110, 200},
                      CorrectionCase{"scaled_along_only", {0.0, 0.0, 1.0, 0.9}, 100, 180},
                      CorrectionCase{"moved_and_scaled_apart", {2.54, 5.08, 0.9, 1.05}, 100, 230}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CorrectedPage, ARecordingIsHandedOutAsItIsAndNoCorrectionWrapsNothing) {
    auto recording = std::make_unique<CRecordingPageOutput>();
    // Ownership moves into the corrected output, so this plain pointer is kept for comparing and
    // is good only while that output lives.
    CRecordingPageOutput* raw = recording.get();
    std::unique_ptr<CPageOutput> same =
        MakeCorrectedOutput(std::move(recording), CPageCorrection{});
    // A default correction changes nothing, so the very same object comes back without a wrapper.
    EXPECT_EQ(same.get(), raw);

    auto inner = std::make_unique<CRecordingPageOutput>();
    CRecordingPageOutput* pages = inner.get();
    std::unique_ptr<CPageOutput> wrapped =
        MakeCorrectedOutput(std::move(inner), CPageCorrection{1.0, 1.0, 1.0, 1.0});
    EXPECT_NE(wrapped.get(), pages);
    ASSERT_TRUE(wrapped->BeginJob("job"));
    const Result<CDC*> page = wrapped->BeginPage(1, true);
    ASSERT_TRUE(page);
    CDC* dc = page.Value();
    dc->MoveTo(1, 2);
    dc->LineTo(3, 4);
    ASSERT_TRUE(wrapped->EndPage());
    ASSERT_TRUE(wrapped->EndJob());
    // What was drawn through the wrapper must arrive in the recording inside it, as one page with
    // one line, and the job's title and end must get there too.
    ASSERT_EQ(pages->Pages().size(), 1u);
    EXPECT_EQ(pages->Pages()[0]->Lines().size(), 1u);
    EXPECT_TRUE(pages->Ended());
    EXPECT_EQ(pages->JobTitle(), "job");
}

TEST(CorrectedPage, AFailureOfTheWrappedOutputIsPassedOn) {
    auto inner = std::make_unique<CRecordingPageOutput>();
    inner->FailAtPage(1);
    // The shift of 1.0 is there to get a real wrapper; with a default correction the recording
    // itself would come back and its own failure would be all that is tested.
    std::unique_ptr<CPageOutput> wrapped =
        MakeCorrectedOutput(std::move(inner), CPageCorrection{1.0, 0.0, 1.0, 1.0});
    ASSERT_TRUE(wrapped->BeginJob("job"));
    const Result<CDC*> page = wrapped->BeginPage(1, true);
    // The job starts well and the failure shows at the page, where the wrapper must hand on the
    // status with its text instead of a DC.
    ASSERT_FALSE(page);
    EXPECT_EQ(page.GetStatus().Text(), "page 1 could not be started");
}

} // namespace
