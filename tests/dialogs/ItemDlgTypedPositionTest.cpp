// The position typed in the item dialog's X and Y fields is shown on the sheet key by key,
// before anything is stored: the screen draws the item there while the text is a position the
// dialog accepts, the file keeps its bytes, Cancel shows the stored position again, and a
// printing surface always draws the stored one.
#include "ItemDlgFixture.h"

#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr const char* kFile =
    "[Default]\r\nタイトル1=ABC\r\nタイトル1xpos=20\r\nタイトル1ypos=30\r\n"
    "社名1=XYZ\r\n社名1xpos=5\r\n社名1ypos=6\r\n";

class ItemDlgTypedPositionTest : public ItemDlgFixture {
protected:
    // Where a surface draws the text, in logical units, or nothing when it is not drawn.
    std::optional<CPoint> DrawnAt(const char* text, bool printing) {
        m_app->Profile().Revalidate();
        CRecordingDC dc(printing);
        m_view->OnDraw(&dc);
        for (const RecordedOp& op : dc.Texts())
            if (op.text == CString(text))
                return op.from;
        return std::nullopt;
    }
    // The drawn point moved from the one drawn from the stored position, in stored units (y
    // counts downwards).
    CPoint Moved(const CPoint& from, const CPoint& to) const {
        return CPoint(to.x - from.x, from.y - to.y);
    }
};

TEST_F(ItemDlgTypedPositionTest, TheScreenFollowsValidTypedPositionsAndTheFileDoesNot) {
    WriteFile(kFile);
    CItemDlg& d = Open();
    const std::optional<CPoint> stored = DrawnAt("ABC", false);
    const std::optional<CPoint> printed = DrawnAt("ABC", true);
    ASSERT_TRUE(stored && printed);

    struct Case {
        int field;
        const char* typed;
        int dx, dy; // from the stored position, as the screen draws it afterwards
    };
    const Case cases[] = {
        {kXPos, "45", 25, 0},     // (45, 30)
        {kYPos, "100", 25, 70},   // (45, 100)
        {kXPos, "12ab", -8, 70},  // the check reads it as 12, and so does the drawing
        {kYPos, "-", -8, -30},    // reads as 0
        {kXPos, "359", -10, -30}, // refused: the field goes back to 10, never drawn at 359
        {kYPos, "221", -10, -20}, // refused: 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Retype(d, c.field, QString(c.typed));
        const std::optional<CPoint> now = DrawnAt("ABC", false);
        ASSERT_TRUE(now);
        EXPECT_EQ(Moved(*stored, *now), CPoint(c.dx, c.dy));
        EXPECT_EQ(DrawnAt("ABC", true), printed) << "a print draws the stored position";
        EXPECT_EQ(FileBytes(), Bytes(kFile)) << "typing a position stores nothing";
    }
    EXPECT_EQ(m_view->updates, 0) << "the document did not change";
    // Only the item in hand moves.
    EXPECT_EQ(DrawnAt("XYZ", false), DrawnAt("XYZ", true));
}

TEST_F(ItemDlgTypedPositionTest, CancelShowsTheStoredPositionAgain) {
    WriteFile(kFile);
    CItemDlg& d = Open();
    const std::optional<CPoint> stored = DrawnAt("ABC", false);
    Retype(d, kXPos, "70");
    ASSERT_NE(DrawnAt("ABC", false), stored);
    Click(d, IDCANCEL);
    EXPECT_FALSE(m_alive);
    EXPECT_EQ(DrawnAt("ABC", false), stored);
    EXPECT_EQ(FileBytes(), Bytes(kFile));
}

// Storing (ﾋﾞｭｰ更新, a keystroke in the text, another item) makes the typed position the stored
// one; the screen draws it from the file from then on, and another item's fields move only it.
TEST_F(ItemDlgTypedPositionTest, AStoredPositionIsDrawnFromTheFileAndTheNextItemStartsAfresh) {
    WriteFile(kFile);
    CItemDlg& d = Open();
    const std::optional<CPoint> stored = DrawnAt("ABC", false);
    ASSERT_TRUE(stored);
    Retype(d, kXPos, "60");
    Click(d, kViewUpdate);
    EXPECT_EQ(Read("Default", "タイトル1xpos"), CString("60"));
    const std::optional<CPoint> shown = DrawnAt("ABC", false);
    ASSERT_TRUE(shown);
    EXPECT_EQ(Moved(*stored, *shown), CPoint(40, 0));
    EXPECT_EQ(DrawnAt("ABC", true), shown) << "printed where it is stored now";

    const std::optional<CPoint> otherStored = DrawnAt("XYZ", false);
    ASSERT_TRUE(otherStored);
    DoubleClickItem("社名1");
    Retype(d, kYPos, "16");
    const std::optional<CPoint> other = DrawnAt("XYZ", false);
    ASSERT_TRUE(other);
    EXPECT_EQ(Moved(*otherStored, *other), CPoint(0, 10));
    EXPECT_EQ(DrawnAt("ABC", false), shown) << "the item left keeps its stored place";
    EXPECT_EQ(Read("Default", "社名1ypos"), CString("6"));
}

// A store that does not reach the disk (told by the profile's failure report) leaves the typed
// position shown: the file still holds the old one, and the next store writes it.
TEST_F(ItemDlgTypedPositionTest, APositionThatCouldNotBeStoredStaysShownAsTyped) {
    WriteFile(kFile);
    CItemDlg& d = Open();
    const std::optional<CPoint> stored = DrawnAt("ABC", false);
    ASSERT_TRUE(stored);
    Retype(d, kXPos, "60");
    ASSERT_TRUE(BlockWrites());
    Click(d, kViewUpdate);
    EXPECT_EQ(FileBytes(), Bytes(kFile));
    std::optional<CPoint> shown = DrawnAt("ABC", false);
    ASSERT_TRUE(shown);
    EXPECT_EQ(Moved(*stored, *shown), CPoint(40, 0)) << "still where it was typed";
    EXPECT_EQ(DrawnAt("ABC", true), stored) << "a print draws the stored position";

    UnblockWrites();
    Click(d, kViewUpdate);
    EXPECT_EQ(Read("Default", "タイトル1xpos"), CString("60"));
    shown = DrawnAt("ABC", false);
    ASSERT_TRUE(shown);
    EXPECT_EQ(Moved(*stored, *shown), CPoint(40, 0));
    EXPECT_EQ(DrawnAt("ABC", true), shown) << "stored now";

    // OK on a failed store closes the dialog, as ever; the sheet then shows what is stored.
    Retype(d, kXPos, "70");
    ASSERT_TRUE(BlockWrites());
    Click(d, IDOK);
    EXPECT_FALSE(m_alive);
    EXPECT_EQ(Read("Default", "タイトル1xpos"), CString("60"));
    EXPECT_EQ(DrawnAt("ABC", false), shown);
    UnblockWrites();
}

} // namespace
