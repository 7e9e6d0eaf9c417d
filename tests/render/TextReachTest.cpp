// A label whose text reaches the page by however little is drawn: a text crossing an edge by a
// unit or a device pixel is on the paper, and leaving its label out loses it. The sheet is drawn
// on a recording bounded by a letter page and on one without bounds; every text of the whole
// sheet whose cell, placed as a device places it, overlaps the page must be in the bounded
// recording, and every text far off the page must not.
//
// Whether a text covers the page is worked out from its cell alone (TextOnPage.h), not from the
// view's reach calculation; on a coarse device (a screen zoomed out) the device's snap moves
// the cell by up to half a pixel, a few units. A text just off the page may be drawn or not.
#include "TextOnPage.h"
#include "ViewFixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <tuple>

namespace {

constexpr int kPageWidth = 850; // a letter page, in hundredths of an inch
constexpr int kPageHeight = 1100;
// Farther than this off the page, a text's label is left out (the reach is a few device pixels).
constexpr double kFarOff = 40;
// Labels 13107 units apart: every fifth column (row) lands one unit further left (up), the
// 16-bit positions wrapping, and the columns (rows) between lie far off the page.
constexpr int kPitch = 13107;
constexpr int kLabelsAcross = 65;
constexpr int kSweep = kLabelsAcross / 5; // 13 positions a unit apart, the edge at the middle one

enum class Edge { Left, Right, Top, Bottom };

struct EdgeCase {
    const char* name;
    int escapement; // tenths of a degree, counter-clockwise
    Edge edge;      // the edge the texts cross; across the other axis they lie mid-page
    int dpi;
    bool printing;
    const char* text = "ABCD";
    int charHeight = 24;
    // Some text lies off the page as written and is carried onto it by the device's snap.
    bool snapsOnto = false;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

const EdgeCase kCases[] = {
    {"UprightLeft", 0, Edge::Left, 100, false},
    {"UprightRight", 0, Edge::Right, 100, false},
    {"UprightTop", 0, Edge::Top, 100, false},
    {"UprightBottom", 0, Edge::Bottom, 100, false},
    {"UprightLeftAt96Dpi", 0, Edge::Left, 96, false},
    {"UprightBottomAt96Dpi", 0, Edge::Bottom, 96, false},
    {"UprightRightPrintedAt600Dpi", 0, Edge::Right, 600, true},
    {"QuarterTurnTop", 900, Edge::Top, 100, false},
    {"QuarterTurnRightAt96Dpi", 900, Edge::Right, 96, false},
    {"HalfTurnLeftAt96Dpi", 1800, Edge::Left, 96, false},
    {"HalfTurnBottom", 1800, Edge::Bottom, 100, false},
    {"ThreeQuarterTurnLeftPrintedAt150Dpi", 2700, Edge::Left, 150, true},
    {"ThreeQuarterTurnBottom", 2700, Edge::Bottom, 100, false},
    {"SlantedUpLeft", 450, Edge::Left, 100, false},
    {"SlantedUpTopAt96Dpi", 450, Edge::Top, 96, false},
    {"SlantedDownRightAt96Dpi", 3150, Edge::Right, 96, false},
    {"SlantedBackBottom", 1350, Edge::Bottom, 100, false},
    // A screen zoomed to a quarter (24 dpi): half a pixel is two units, so the snapped point
    // alone carries a text whose cell ends a unit short of the page onto it (in this font and
    // text, at each edge).
    {"UprightLeftZoomedToAQuarter", 0, Edge::Left, 24, false, "ABCDEF", 13, true},
    {"UprightTopZoomedToAQuarter", 0, Edge::Top, 24, false, "ABCDEF", 13, true},
    {"HalfTurnRightZoomedToAQuarter", 1800, Edge::Right, 24, false, "ABCDEF", 13, true},
    {"HalfTurnBottomZoomedToAQuarter", 1800, Edge::Bottom, 24, false, "ABCDEF", 13, true},
    {"SlantedUpRightZoomedToAQuarter", 450, Edge::Right, 24, false},
};

// How far the cell as written (before any snapping) reaches into the page: the smaller of its
// box's overlaps with the page across and down, in units; negative, how far off it lies.
double Depth(const RecordedOp& op) {
    const CellBox b = CellBoxOf(LogicalCell(op),
                                {static_cast<double>(op.from.x), static_cast<double>(op.from.y)});
    const double across = std::min(b.right, double{kPageWidth}) - std::max(b.left, 0.0);
    const double down = std::min(b.high, 0.0) - std::max(b.low, double{-kPageHeight});
    return std::min(across, down);
}

bool FarOff(const RecordedOp& op) {
    const CellBox b = CellBoxOf(LogicalCell(op),
                                {static_cast<double>(op.from.x), static_cast<double>(op.from.y)});
    return b.right < -kFarOff || b.left > kPageWidth + kFarOff || b.high < -kPageHeight - kFarOff ||
           b.low > kFarOff;
}

using TextAt = std::tuple<int, int, std::string>;
TextAt KeyOf(const RecordedOp& op) {
    return {op.from.x, op.from.y, op.text.bytes()};
}

class TextReach : public ViewFixture, public ::testing::WithParamInterface<EdgeCase> {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        const std::string pitch = std::to_string(kPitch);
        const std::string across = std::to_string(kLabelsAcross);
        WriteTitle("Column", across.c_str());
        WriteTitle("Line", across.c_str());
        WriteTitle("Width", pitch.c_str());
        WriteTitle("Height", pitch.c_str());
        WriteTitle("Gap", "0");
        WriteItemText(kItemTitle1, GetParam().text);
        const std::string font = "-" + std::to_string(GetParam().charHeight) + " 0 " +
                                 std::to_string(GetParam().escapement) + " " +
                                 std::to_string(GetParam().escapement) + " 400 0 0 0 128 1 2 1 1 0";
        WriteItem(kItemTitle1, "Font", font.c_str());
    }
};

TEST_P(TextReach, EveryTextReachingThePageIsDrawnAndNoneFarOff) {
    const EdgeCase& c = GetParam();

    // Where the first label writes a text placed at its origin, and so where to place the text
    // for the sweep's middle position to lie on the edges.
    CRecordingDC probe(c.printing, c.dpi);
    Draw(probe);
    ASSERT_FALSE(probe.Texts().empty());
    const RecordedOp first = probe.Texts().front();
    const CellBox rel = CellBoxOf(LogicalCell(first));
    const int half = kSweep / 2;
    // Column 5k is k units left of column 0, row 5k k units above row 0: the sweep runs from
    // half a sweep into the page to half a sweep out of it (left, top) or the other way (right,
    // bottom).
    const double midX = kPageWidth / 2.0 - (rel.left + rel.right) / 2;
    const double midY = -kPageHeight / 2.0 - (rel.low + rel.high) / 2;
    double x = midX;
    double y = midY;
    switch (c.edge) {
    case Edge::Left:
        x = half - rel.right;
        break;
    case Edge::Right:
        x = kPageWidth + half - rel.left;
        break;
    case Edge::Top:
        y = -half - rel.low;
        break;
    case Edge::Bottom:
        y = -kPageHeight - half - rel.high;
        break;
    }
    WriteItem(kItemTitle1, "xpos", std::to_string(std::lround(x - first.from.x)).c_str());
    WriteItem(kItemTitle1, "ypos", std::to_string(std::lround(first.from.y - y)).c_str());

    CRecordingDC everything(c.printing, c.dpi);
    Draw(everything);
    CRecordingDC bounded(c.printing, c.dpi);
    bounded.SetDeviceClip(CRect(0, 0, kPageWidth * c.dpi / 100, kPageHeight * c.dpi / 100));
    Draw(bounded);

    std::multiset<TextAt> kept;
    for (const RecordedOp& op : bounded.Texts())
        kept.insert(KeyOf(op));
    std::set<long> depthsSeen;
    int onPage = 0;
    int snappedOnto = 0;
    int farOff = 0;
    for (const RecordedOp& op : everything.Texts()) {
        const double depth = Depth(op);
        if (std::abs(depth) <= half)
            depthsSeen.insert(std::lround(depth));
        if (TextCoversPage(op, c.dpi, kPageWidth, kPageHeight)) {
            ++onPage;
            if (depth <= 0)
                ++snappedOnto;
            EXPECT_EQ(kept.count(KeyOf(op)), 1u)
                << "a text on the page is lost: at (" << op.from.x << ", " << op.from.y << "), "
                << depth << " units into the page";
        } else if (FarOff(op)) {
            ++farOff;
            EXPECT_EQ(kept.count(KeyOf(op)), 0u) << "a text far off the page is drawn: at ("
                                                 << op.from.x << ", " << op.from.y << ")";
        }
    }
    // Nothing is kept that the whole sheet does not draw.
    std::multiset<TextAt> all;
    for (const RecordedOp& op : everything.Texts())
        all.insert(KeyOf(op));
    EXPECT_TRUE(std::includes(all.begin(), all.end(), kept.begin(), kept.end()));

    // The sweep does what it is for: texts a unit to four units into the page and as far out,
    // and far more off the page than on it.
    for (long d = -4; d <= 4; ++d)
        EXPECT_EQ(depthsSeen.count(d), 1u) << "no text " << d << " units into the page";
    EXPECT_GT(onPage, 0);
    if (c.snapsOnto) {
        EXPECT_GT(snappedOnto, 0) << "no text is carried onto the page by the snap";
    }
    EXPECT_GT(farOff, 10 * onPage);
}

INSTANTIATE_TEST_SUITE_P(Edges, TextReach, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
