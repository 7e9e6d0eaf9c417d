// The sheet drawn on a zoomed screen: the guide grid stays one device pixel wide at every zoom
// (a hundredth of an inch at the real size, as before), on paper always a hundredth of an inch;
// the selection frame shows on screen only.
#include "ViewFixture.h"

#include "settings/KeySchema.h"

using ZoomedScreen = ViewFixture;

namespace {
std::vector<int> GuideWidths(const CRecordingDC& dc) {
    std::vector<int> widths;
    for (const RecordedOp& op : dc.Lines())
        if (op.penColor == RGB(255, 0, 0))
            widths.push_back(op.penWidth);
    return widths;
}
} // namespace

TEST_F(ZoomedScreen, GuidesStayOnePixelWideAtEveryZoomOnScreenOnly) {
    struct Case {
        int zoom;
        bool printing;
        int width;
    } cases[] = {{100, false, 1}, {200, false, 0}, {800, false, 0},
                 {25, false, 0},  {200, true, 1},  {100, true, 1}};
    View().m_bItemDlgOpen = TRUE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        View().SetZoomPercent(c.zoom, CPoint(0, 0));
        CRecordingDC dc(c.printing);
        Draw(dc);
        const std::vector<int> widths = GuideWidths(dc);
        ASSERT_EQ(widths.size(), 54u); // 27 down, 27 across
        for (int w : widths)
            EXPECT_EQ(w, c.width);
    }
}

TEST_F(ZoomedScreen, TheSelectionFrameIsDrawnOnScreenAndNeverOnPaper) {
    WriteItemText(kItemTitle1, "ABC");
    WriteItem(kItemTitle1, kSuffixXPos, "20");
    WriteItem(kItemTitle1, kSuffixYPos, "30");
    CRecordingDC first;
    Draw(first); // the geometry of the last draw, which the selection uses
    View().Select({CVylcardView::CSheetTarget::Kind::Item, kItemTitle1, 0, 0});
    const auto frameLines = [](const CRecordingDC& dc) {
        int n = 0;
        for (const RecordedOp& op : dc.Lines())
            n += op.penStyle == PS_DOT && op.penColor != RGB(255, 0, 0);
        return n;
    };
    CRecordingDC screen(false);
    Draw(screen);
    EXPECT_EQ(frameLines(screen), 4);
    CRecordingDC paper(true);
    Draw(paper);
    EXPECT_EQ(frameLines(paper), 0);
    EXPECT_EQ(paper.Lines().size() + 4, screen.Lines().size());
}
