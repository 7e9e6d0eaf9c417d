// The map of where a page has ink: a box touches what was marked under it and nothing else, a
// box off the map is taken as touching once ink lies off the map, and a cleared map is blank. On
// a page of white paper an opaque text's white cell is left out where it covers nothing, drawn
// where it covers ink, and a coloured cell is always drawn.

#include "platform/gdi/InkMap.h"
#include "platform/gdi/QtDC.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <cstring>
#include <vector>

namespace {

struct TouchCase {
    const char* name;
    std::vector<QRectF> marked;
    QRectF probe;
    bool touches;
};

class InkMapTouch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(InkMapTouch, ProbeTouchesWhatWasMarkedUnderIt) {
    const TouchCase& c = GetParam();
    CInkMap map(10); // tiles of 10 units
    for (const QRectF& box : c.marked)
        map.Mark(box);
    EXPECT_EQ(map.Touches(c.probe), c.touches);
    map.Clear();
    EXPECT_FALSE(map.Touches(c.probe)) << "a cleared map is blank paper";
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, InkMapTouch,
    ::testing::Values(
        TouchCase{"Blank", {}, QRectF(0, 0, 100, 100), false},
        TouchCase{"Overlapping", {QRectF(50, 50, 10, 10)}, QRectF(55, 0, 10, 100), true},
        TouchCase{"SameTileOnly", {QRectF(50, 50, 2, 2)}, QRectF(57, 57, 2, 2), true},
        TouchCase{"TwoTilesAway", {QRectF(50, 50, 5, 5)}, QRectF(75, 50, 5, 5), false},
        TouchCase{
            "ReversedBox", {QRectF(QPointF(60, 60), QPointF(40, 40))}, QRectF(45, 45, 1, 1), true},
        TouchCase{"LongLineAcrossWords", {QRectF(0, 100, 6000, 1)}, QRectF(5000, 95, 10, 10), true},
        TouchCase{"BesideALongLine", {QRectF(0, 100, 6000, 1)}, QRectF(5000, 130, 10, 10), false},
        TouchCase{
            "InkOffTheMapAndAProbeOffIt", {QRectF(-1e6, 0, 10, 10)}, QRectF(1e7, 0, 1, 1), true},
        TouchCase{
            "InkOffTheMapAProbeOnIt", {QRectF(-1e6, 0, 10, 10)}, QRectF(100, 100, 5, 5), false},
        TouchCase{"WrappedFarAway", {QRectF(1e15, 1e15, 5, 5)}, QRectF(0, 0, 50, 50), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts the fills a painter hands to its device: the page's drawing is caught at the engine,
// where a left-out fill never arrives.
class CountingEngine : public QPaintEngine {
public:
    CountingEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyBrush)
            m_brush = state.brush().color();
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i)
            if (!rects[i].isEmpty())
                fills.push_back(m_brush);
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return User; }
    std::vector<QColor> fills;

private:
    QColor m_brush;
};

class CountingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return 1000;
        case PdmHeight:
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 100;
        case PdmDepth:
            return 32;
        default:
            return QPaintDevice::metric(m);
        }
    }
    mutable CountingEngine engine;
};

struct FillCase {
    const char* name;
    bool lineUnderText;
    COLORREF background;
    int fills;
};

class BlankPaperFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(BlankPaperFill, WhiteCellOverNothingIsLeftOut) {
    const FillCase& c = GetParam();
    CountingDevice device;
    QPainter painter(&device);
    CQtDC dc(&painter, 100, 100, true);
    CInkMap ink(2);
    dc.StartOnBlankPaper(ink);
    dc.SetMapMode(MM_LOENGLISH);
    if (c.lineUnderText) {
        dc.MoveTo(0, -30);
        dc.LineTo(400, -30);
    }
    LOGFONT lf{};
    lf.lfHeight = -20;
    lf.lfWeight = FW_NORMAL;
    std::strncpy(lf.lfFaceName, "FixedSys", LF_FACESIZE - 1);
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetBkColor(c.background);
    dc.TextOut(10, -20, Sjis("ラベル"));  // over the line, if there is one
    dc.TextOut(10, -300, Sjis("ラベル")); // over nothing
    painter.end();
    EXPECT_EQ(static_cast<int>(device.engine.fills.size()), c.fills);
}

INSTANTIATE_TEST_SUITE_P(Cells, BlankPaperFill,
                         ::testing::Values(FillCase{"WhiteOverNothing", false, RGB(255, 255, 255),
                                                    0},
                                           FillCase{"WhiteOverALine", true, RGB(255, 255, 255), 1},
                                           FillCase{"YellowAlways", false, RGB(255, 255, 0), 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
