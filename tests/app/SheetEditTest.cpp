// Editing on the sheet with real mouse and key events: a drag changes exactly the item's two
// position keys by the distance dragged, in the same units at any zoom; the arrow keys nudge
// (a run of nudges is one undo step); Escape during a drag puts the item back; a double click
// opens item input on that item; a position the item dialog refuses is refused; a line's end is
// dragged alone; the zoom steps and the zoom kept for the next run.
#include "tests/app/ProgramFixture.h"

#include "dialogs/ItemDlgIds.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/FramePlacement.h"
#include "render/CommandIds.h"
#include "settings/KeySchema.h"
#include "tests/app/AppFixture.h"

#include <QStatusBar>

#include <cmath>

namespace {
using Target = CVylcardView::CSheetTarget;

// Column 2, Line 3, Left 10, Top 10: the first label's origin is (15, -5) in hundredths of an
// inch (y upwards); タイトル1 is at (50, 40) from it, 社名1 at (100, 150).
constexpr const char* kStart =
    "[Option]\r\nCurTitle=Default\r\n\r\n[Default]\r\nColumn=2\r\nLine=3\r\n"
    "Width=275\r\nHeight=200\r\nGap=10\r\nTop=10\r\nLeft=10\r\n"
    "タイトル1=ABCDEFGH\r\nタイトル1xpos=50\r\nタイトル1ypos=40\r\n"
    "社名1=XYZXYZ\r\n社名1xpos=100\r\n社名1ypos=150\r\n"
    "Line1sx=20\r\nLine1sy=120\r\nLine1ex=220\r\nLine1ey=120\r\nLine1Width=2\r\n";

class SheetEditTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        WriteFile(kStart);
    }
    void StartAndShow() {
        Start();
        MainWindow()->resize(900, 700);
        QApplication::processEvents();
    }
    // The client-area point of a position on label (row, column), in units from its origin
    // (x right, y down, as the design stores positions).
    QPoint At(int row, int column, double x, double y) const {
        CVylcardView* v = SheetView();
        const double ox = v->m_nLeft + 5 + column * (v->m_nLabelWidth + v->m_nGap);
        const double oy = 5 + v->m_nTop - row * (v->m_nLabelHeight + v->m_nGap);
        const CPoint p = v->LogicalToClient(ox + x, oy - y);
        return QPoint(p.x, p.y);
    }
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QMouseEvent event(type, QPointF(at), QPointF(Viewport()->mapToGlobal(at)), button, held,
                          mods);
        QApplication::sendEvent(Viewport(), &event);
    }
    void Press(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, mods);
    }
    void MoveHeld(QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, mods);
    }
    void Release(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, mods);
    }
    // A drag in a few moves, as a hand makes it.
    void Drag(QPoint from, QPoint by, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Press(from, mods);
        for (int i = 1; i <= 4; ++i)
            MoveHeld(from + by * i / 4, mods);
        Release(from + by, mods);
        QApplication::processEvents();
    }
    std::string Status() const {
        QStatusBar* bar = MainWindow()->findChild<QStatusBar*>();
        return bar ? bar->currentMessage().toStdString() : std::string();
    }
    static std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
        const std::size_t at = bytes.find(Bytes(from));
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            bytes.replace(at, Bytes(from).size(), Bytes(to));
        return bytes;
    }
};

TEST_F(SheetEditTest, ADragChangesExactlyTheTwoKeysByTheDistanceAtAnyZoom) {
    struct Case {
        int zoom;
        QPoint by;        // pixels
        const char* xpos; // expected, in units
        const char* ypos;
    } cases[] = {
        {100, QPoint(96, 48), "150", "90"}, // 96 pixels at 96 dpi: one inch
        {200, QPoint(96, 48), "100", "65"}, // half as many units at twice the size
        {50, QPoint(24, 12), "100", "65"},
    };
    StartAndShow();
    const int dpi = SheetView()->PaintDpiX() * 100 / SheetView()->GetZoomPercent();
    if (dpi != 96)
        GTEST_SKIP() << "the offscreen screen is not 96 dpi: " << dpi;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        WriteFile(kStart);
        SheetView()->ZoomTo(c.zoom, CPoint(0, 0));
        SheetView()->ScrollToDevicePosition(CPoint(0, 0));
        const std::string before = FileBytes();
        // On the second label of the second row: every label is the same design.
        Drag(At(1, 1, 55, 45), c.by);
        std::string expected =
            Replaced(before, "タイトル1xpos=50", std::string("タイトル1xpos=") + c.xpos);
        expected = Replaced(expected, "タイトル1ypos=40", std::string("タイトル1ypos=") + c.ypos);
        EXPECT_EQ(FileBytes(), expected);
        EXPECT_EQ(SheetView()->Selection(), (Target{Target::Kind::Item, kItemTitle1, 1, 1}));
        // One step, that the undo takes back to the bytes before.
        PressKey(Viewport(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(FileBytes(), before);
    }
}

TEST_F(SheetEditTest, ShiftSnapsToTheGuideGridAndTheStatusBarTellsThePlace) {
    StartAndShow();
    QTest::mouseMove(Viewport(), At(0, 0, 55, 45));
    EXPECT_NE(Status().find("タイトル1"), std::string::npos) << Status();
    EXPECT_NE(Status().find("X 50"), std::string::npos) << Status();
    Drag(At(0, 0, 55, 45), QPoint(30, 20), Qt::ShiftModifier);
    // 50 + 31.25 and 40 + 20.8: the nearest tenths of an inch.
    EXPECT_EQ(m_app->GetProfileString("Default", Sjis("タイトル1xpos")), CString("80"));
    EXPECT_EQ(m_app->GetProfileString("Default", Sjis("タイトル1ypos")), CString("60"));
    EXPECT_NE(Status().find("X 80"), std::string::npos) << Status();
}

TEST_F(SheetEditTest, ArrowKeysNudgeAndARunOfNudgesIsOneStep) {
    StartAndShow();
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(0, 0, 55, 45));
    const std::string before = FileBytes();
    EXPECT_EQ(before, Bytes(kStart)); // a click writes nothing
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(Viewport(), Qt::Key_Right);
    QTest::keyClick(Viewport(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Viewport(), Qt::Key_Left);
    EXPECT_EQ(m_app->GetProfileString("Default", Sjis("タイトル1xpos")), CString("52"));
    EXPECT_EQ(m_app->GetProfileString("Default", Sjis("タイトル1ypos")), CString("50"));
    EXPECT_EQ(m_app->Journal().UndoCount(), 1u);
    PressKey(Viewport(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FileBytes(), before);
    // Up past the top of the dialog's range is refused with a beep.
    m_ui->Clear();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(Viewport(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(Viewport(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(m_app->GetProfileString("Default", Sjis("タイトル1ypos")), CString("0"));
    EXPECT_EQ(m_ui->BeepCount(), 1);
}

TEST_F(SheetEditTest, EscapeDuringADragPutsTheItemBackAndWritesNothing) {
    StartAndShow();
    const QPoint from = At(0, 0, 55, 45);
    Press(from);
    MoveHeld(from + QPoint(40, 40));
    MoveHeld(from + QPoint(60, 50));
    QTest::keyClick(Viewport(), Qt::Key_Escape);
    Release(from + QPoint(60, 50));
    QApplication::processEvents();
    EXPECT_EQ(FileBytes(), Bytes(kStart));
    EXPECT_FALSE(m_app->Journal().CanUndo());
}

TEST_F(SheetEditTest, APositionTheDialogRefusesIsRefused) {
    StartAndShow();
    m_ui->Clear();
    Drag(At(0, 0, 55, 45), QPoint(-96, 0)); // x would be -50
    EXPECT_EQ(FileBytes(), Bytes(kStart));
    EXPECT_EQ(m_ui->BeepCount(), 1);
}

TEST_F(SheetEditTest, ADoubleClickOpensItemInputOnThatItem) {
    StartAndShow();
    QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(0, 1, 104, 154));
    ASSERT_EQ(ItemDialogs().size(), 1u);
    CItemDlg& items = *ItemDialogs().front();
    EXPECT_EQ(EditText(items, ItemDlgIds::IDC_ITEM), QString::fromUtf8("社名1"));
    EXPECT_EQ(EditText(items, ItemDlgIds::IDC_CONTENT), QString("XYZXYZ"));
    EXPECT_EQ(EditText(items, ItemDlgIds::IDC_XPOS), QString("100"));
    // With the dialog open the sheet is one label; a nudge shows in the dialog's fields.
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(0, 0, 104, 154));
    QTest::keyClick(Viewport(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(EditText(items, ItemDlgIds::IDC_XPOS), QString("110"));
    Click(items, IDCANCEL);
}

// A position typed in the item dialog moves the item on the sheet at once, before it is stored:
// the pointer finds it at its new place, the file is unchanged, and Cancel puts it back.
TEST_F(SheetEditTest, APositionTypedInItemInputMovesTheItemOnTheSheetAtOnce) {
    StartAndShow();
    QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(0, 1, 104, 154));
    ASSERT_EQ(ItemDialogs().size(), 1u);
    CItemDlg& items = *ItemDialogs().front();
    const std::string before = FileBytes();
    const QImage stored = Viewport()->grab().toImage();
    Retype(items, ItemDlgIds::IDC_XPOS, "40");
    QApplication::processEvents();
    EXPECT_NE(Viewport()->grab().toImage(), stored) << "the sheet shows the typed position";
    Target found = SheetView()->HitTest(CPoint(At(0, 0, 44, 154).x(), At(0, 0, 44, 154).y()));
    EXPECT_EQ(found.kind, Target::Kind::Item);
    EXPECT_EQ(found.index, kItemCompany1);
    EXPECT_EQ(SheetView()->HitTest(CPoint(At(0, 0, 104, 154).x(), At(0, 0, 104, 154).y())).kind,
              Target::Kind::None);
    EXPECT_EQ(FileBytes(), before);
    Click(items, IDCANCEL);
    QApplication::processEvents();
    EXPECT_EQ(FileBytes(), before);
    found = SheetView()->HitTest(CPoint(At(0, 0, 104, 154).x(), At(0, 0, 104, 154).y()));
    EXPECT_EQ(found.index, kItemCompany1) << "back at its stored place";
}

TEST_F(SheetEditTest, ALineIsDraggedWholeOrByOneEnd) {
    StartAndShow();
    const int dpi = SheetView()->PaintDpiX();
    if (dpi != 96)
        GTEST_SKIP() << "the offscreen screen is not 96 dpi: " << dpi;
    // The whole line, from its middle.
    Drag(At(0, 0, 120, 120), QPoint(0, 48));
    EXPECT_EQ(m_app->GetProfileString("Default", "Line1sy"), CString("170"));
    EXPECT_EQ(m_app->GetProfileString("Default", "Line1ey"), CString("170"));
    EXPECT_EQ(m_app->GetProfileString("Default", "Line1sx"), CString("20"));
    EXPECT_EQ(SheetView()->Selection().kind, Target::Kind::Line);
    // Selected, its end's handle moves the end alone.
    const std::string before = FileBytes();
    Drag(At(0, 0, 220, 170), QPoint(-96, 0));
    std::string expected = Replaced(before, "Line1ex=220", "Line1ex=120");
    EXPECT_EQ(FileBytes(), expected);
}

TEST_F(SheetEditTest, ZoomStepsAndTheZoomKeptForTheNextRun) {
    StartAndShow();
    CVylcardView* v = SheetView();
    EXPECT_EQ(v->GetZoomPercent(), 100);
    std::vector<int> seen;
    for (int i = 0; i < 14; ++i) {
        QTest::keyClick(Viewport(), Qt::Key_Plus, Qt::ControlModifier);
        seen.push_back(v->GetZoomPercent());
    }
    EXPECT_EQ(seen, (std::vector<int>{125, 150, 200, 300, 400, 600, 800, 800, 800, 800, 800, 800,
                                      800, 800}));
    PressKey(Viewport(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(v->GetZoomPercent(), 100);
    std::vector<int> down;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(Viewport(), Qt::Key_Minus, Qt::ControlModifier);
        down.push_back(v->GetZoomPercent());
    }
    EXPECT_EQ(down, (std::vector<int>{75, 67, 50, 33, 25, 25, 25}));
    // The wheel with Ctrl zooms about the pointer: the point under it stays (where the sheet
    // is larger than the window, so that it can scroll).
    v->ZoomTo(200, CPoint(0, 0));
    v->ScrollToDevicePosition(CPoint(300, 300));
    const QPoint at(200, 150);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    v->ClientToLogical(CPoint(at.x(), at.y()), x0, y0);
    QWheelEvent wheel(QPointF(at), QPointF(Viewport()->mapToGlobal(at)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport(), &wheel);
    EXPECT_EQ(v->GetZoomPercent(), 300);
    v->ClientToLogical(CPoint(at.x(), at.y()), x1, y1);
    EXPECT_NEAR(x1, x0, 100.0 / v->PaintDpiX() + 0.01);
    EXPECT_NEAR(y1, y0, 100.0 / v->PaintDpiY() + 0.01);
    // Fit: the six labels fill the window's height or width.
    MenuAction(ID_VIEW_ZOOM_FIT)->trigger();
    const int fit = v->GetZoomPercent();
    EXPECT_LT(fit, 300);
    EXPECT_GE(fit, 25);
    // Zooming is no design change: nothing to undo; the zoom is kept in the program's section.
    EXPECT_FALSE(m_app->Journal().CanUndo());
    EXPECT_EQ(m_app->GetProfileString(kPlacementSection, "Zoom"), FormatString("%d", fit));
}

TEST_F(SheetEditTest, TheKeptZoomIsTheNextRunsZoom) {
    WriteFile(std::string(kStart) + "[" + std::string(kPlacementSection) + "]\r\nZoom=200\r\n");
    StartAndShow();
    EXPECT_EQ(SheetView()->GetZoomPercent(), 200);
    EXPECT_EQ(SheetView()->PaintDpiX(), 2 * QWidget().logicalDpiX());
}
} // namespace

namespace {
TEST_F(SheetEditTest, AZoomFromTheKeysBringsTheSelectionToTheMiddle) {
    StartAndShow();
    // 社名1 on the last label (row 2, column 1).
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(2, 1, 104, 154));
    ASSERT_EQ(SheetView()->Selection(), (Target{Target::Kind::Item, kItemCompany1, 2, 1}));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(Viewport(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(SheetView()->GetZoomPercent(), 200);
    const QPoint item = At(2, 1, 100, 150);
    const QPoint middle(Viewport()->width() / 2, Viewport()->height() / 2);
    EXPECT_LE(std::abs(item.x() - middle.x()), 2) << item.x() << " " << middle.x();
    EXPECT_LE(std::abs(item.y() - middle.y()), 2) << item.y() << " " << middle.y();
}
} // namespace

namespace {
// A kept zoom that a hand edit or another program spoiled is no zoom: the sheet opens at 100 %.
TEST_F(SheetEditTest, AKeptZoomOutOfRangeOrNotANumberOpensAtTheRealSize) {
    for (const char* kept : {"abc", "5000", "-200", "0", "24", "801", "99999999999", ""}) {
        SCOPED_TRACE(kept);
        TearDown();
        SetUp();
        WriteFile(std::string(kStart) + "[" + std::string(kPlacementSection) + "]\r\nZoom=" + kept +
                  "\r\n");
        StartAndShow();
        EXPECT_EQ(SheetView()->GetZoomPercent(), 100);
    }
}
} // namespace

namespace {
TEST_F(SheetEditTest, APositionAnotherInstanceChangedDuringTheDragIsKept) {
    StartAndShow();
    const int dpi = SheetView()->PaintDpiX();
    if (dpi != 96)
        GTEST_SKIP() << "the offscreen screen is not 96 dpi: " << dpi;
    const QPoint from = At(0, 0, 55, 45);
    Press(from);
    MoveHeld(from + QPoint(48, 48));
    CProfileStore other(ProfilePath()); // the program running a second time
    ASSERT_TRUE(other.WriteString("Default", Sjis("タイトル1xpos"), "77"));
    m_ui->Clear();
    Release(from + QPoint(48, 48));
    QApplication::processEvents();
    EXPECT_EQ(m_app->GetProfileString("Default", Sjis("タイトル1xpos")), CString("77"));
    EXPECT_EQ(m_app->GetProfileString("Default", Sjis("タイトル1ypos")), CString("90"));
    EXPECT_EQ(m_ui->BeepCount(), 1);
}
} // namespace
