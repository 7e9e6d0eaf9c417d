// The sheet in the main window: its scrollable size in pixels of the screen, and a repaint
// after scrolling that starts the serial numbers at "Initial" again.

#include "tests/app/AppFixture.h"

#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ViewWidget.h"

#include <QScrollBar>

namespace {
const std::string kSerialTitle = "[Option]\r\nCurTitle=Numbered\r\n"
                                 "[Numbered]\r\nColumn=2\r\nLine=5\r\nInitial=7\r\nMax=99\r\n"
                                 "\x83\x56\x83\x8A\x83\x41\x83\x8B=No.%i\r\n"; // シリアル=No.%i

class AppSheetScrollTest : public AppFixture {
protected:
    std::string InitialProfile() const override { return kSerialTitle; }
};

std::vector<std::string> TextsOf(const CRecordingDC& dc) {
    std::vector<std::string> texts;
    for (const RecordedOp& op : dc.Texts())
        texts.push_back(op.text.bytes());
    return texts;
}
} // namespace

TEST_F(AppSheetScrollTest, SheetScrollsAndTheFirstLabelStillShowsInitial) {
    CViewWidget* area = ViewAreaOf(view);
    ASSERT_NE(area, nullptr);
    window->resize(500, 400);
    ProcessEvents();
    const int dpi = area->viewport()->logicalDpiY();
    EXPECT_EQ(view->GetTotalDeviceSize().cy, (1195 * dpi + 50) / 100);
    ASSERT_GT(area->verticalScrollBar()->maximum(), 300);

    CRecordingDC before(false, dpi);
    view->PaintOn(&before);
    view->ScrollToDevicePosition(CPoint(0, 300));
    EXPECT_EQ(area->verticalScrollBar()->value(), 300);
    ProcessEvents(); // the window repaints
    CRecordingDC after(false, dpi);
    view->PaintOn(&after);
    EXPECT_EQ(after.GetViewportOrg(), CPoint(0, -300));

    const std::vector<std::string> texts = TextsOf(after);
    ASSERT_EQ(texts.size(), 10u); // two across, five down
    EXPECT_EQ(texts.front(), "No.7");
    EXPECT_EQ(texts.back(), "No.16");
    EXPECT_EQ(TextsOf(before), texts);
}
