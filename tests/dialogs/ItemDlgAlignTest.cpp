// Centring and right alignment: the x position from the label width and the item's text as
// measured in its stored font on the view's window (a recording surface here, 7 units a byte in
// the default font, 10 in a font of height -20).
#include "ItemDlgFixture.h"

namespace {

class ItemDlgAlignTest : public ItemDlgFixture {};

TEST_F(ItemDlgAlignTest, SetsTheXPositionFromTheLabelAndTextWidths) {
    struct Case {
        const char* name;
        const char* width; // "Width" of the title; "Height" is 100 unless "Width" is 0
        const char* text;
        const char* font; // nullptr: the default record
        int button;
        const char* x; // stored and shown
    };
    const std::string wide(40, 'W'); // 280 units
    const Case cases[] = {
        {"empty text, right", "0", "", nullptr, kRightAlign, "275"}, // W is 275 for a width of 0
        {"empty text, centre", "0", "", nullptr, kCentering, "137"},
        {"wider than the label", "275", wide.c_str(), nullptr, kCentering, "0"},
        {"as wide as the label, right", "280", wide.c_str(), nullptr, kRightAlign, "0"},
        {"as wide as the label, centre", "280", wide.c_str(), nullptr, kCentering, "0"},
        {"W - w = 101, centre", "276", "ABCDEFGHIJKLMNOPQRSTUVWXY", nullptr, kCentering, "50"},
        {"W - w = 101, right", "276", "ABCDEFGHIJKLMNOPQRSTUVWXY", nullptr, kRightAlign, "101"},
        {"beyond what typing accepts", "500", "0123456789", "-20 0 0 0 400", kRightAlign, "400"},
        {"the placeholder counts as two bytes", "275", "No.%i", nullptr, kRightAlign, "240"},
        // Every ampersand counts, as the drawing writes it: 3 bytes, not 2.
        {"an ampersand", "275", "A&B", nullptr, kCentering, "127"},
        {"two ampersands", "275", "A&&B", nullptr, kRightAlign, "247"},
        // A column written down the page (a vertical face at 2700) is centred by its width, the
        // cell height (20), lying left of the point; right-aligned its point is the label's edge.
        {"a column, centre", "80", "No.12", "-20 0 2700 2700 400", kCentering, "50"},
        {"a column, right", "80", "No.12", "-20 0 2700 2700 400", kRightAlign, "80"},
        {"a column wider than the label", "10", "ABC", "-20 0 2700 2700 400", kCentering, "15"},
        // Turned text in a level face, or a vertical face on a level line, aligns as before.
        {"a level face at 2700", "276", "ABCDEFGHIJKLMNOPQRSTUVWXY", "-13 0 2700 2700 400",
         kCentering, "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string height = std::string(c.width) == "0" ? "0" : "100";
        std::string file = std::string("[Default]\r\nWidth=") + c.width + "\r\nHeight=" + height +
                           "\r\nシリアル=" + c.text + "\r\nシリアルypos=20\r\n";
        if (c.font)
            file += std::string("シリアルFont=") + c.font + "\r\n";
        if (std::string(c.name).rfind("a column", 0) == 0)
            file += "シリアルFontFace=@ＭＳ 明朝\r\n";
        WriteFile(file);
        DrawSheet();
        CItemDlg& d = Open();
        DoubleClickItem("シリアル");
        Click(d, c.button);
        EXPECT_EQ(EditText(d, kXPos), QString(c.x));
        EXPECT_EQ(Read("Default", "シリアルxpos"), CString(c.x));
        EXPECT_EQ(Read("Default", "シリアルypos"), CString("20"));
        EXPECT_EQ(Read("Default", "シリアル"), CString(c.text));
        EXPECT_EQ(m_view->updates, 1);
        EXPECT_EQ(m_ui->Events().size(), 0u) << "showing the position runs no position check";
        d.DestroyWindow();
    }
}

TEST_F(ItemDlgAlignTest, NoWidthInTenAttemptsChangesNothing) {
    struct Case {
        const char* name;
        bool noSurface;
        bool zeroWidth;
    };
    for (const Case c :
         {Case{"no surface", true, false}, Case{"a text that measures 0", false, true}}) {
        SCOPED_TRACE(c.name);
        WriteFile("[Default]\r\nタイトル1=ABC\r\nタイトル1xpos=33\r\n");
        DrawSheet();
        CItemDlg& d = Open();
        m_view->noSurface = c.noSurface;
        m_view->surface.zeroWidth = c.zeroWidth;
        Retype(d, kYPos, "12");
        for (int button : {kCentering, kRightAlign}) {
            m_view->getCalls = 0;
            Click(d, button);
            EXPECT_EQ(m_view->getCalls, 10);
            EXPECT_EQ(EditText(d, kXPos), QString("33"));
        }
        EXPECT_EQ(FileBytes(), Bytes("[Default]\r\nタイトル1=ABC\r\nタイトル1xpos=33\r\n"));
        EXPECT_EQ(m_view->updates, 0);
        EXPECT_EQ(m_ui->Events().size(), 0u);
        // A later alignment works again: the running flag was cleared.
        m_view->noSurface = false;
        m_view->surface.zeroWidth = false;
        Click(d, kRightAlign);
        EXPECT_EQ(EditText(d, kXPos), QString("254")); // 275 - 3 * 7
        d.DestroyWindow();
    }
}

TEST_F(ItemDlgAlignTest, ASecondRequestWhileOneRunsDoesNothing) {
    WriteFile("[Default]\r\nタイトル1=ABCD\r\n");
    DrawSheet();
    CItemDlg& d = Open();
    int nested = 0;
    m_view->onGetDC = [&] {
        if (nested++ == 0)
            Click(d, kRightAlign); // arrives while the centring measures
    };
    Click(d, kCentering);
    EXPECT_EQ(m_view->getCalls, 1) << "the nested request measured nothing";
    EXPECT_EQ(EditText(d, kXPos), QString("123")); // (275 - 28) / 2, the centring's
    EXPECT_EQ(m_view->updates, 1);
}

} // namespace
