// Menus from resources: the old platform's mnemonic form shown as the toolkit's, the loaded tree
// and its popups, and context menus loaded by id.

#include "platform/text/CodePage.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ResourceRegistry.h"

#include <gtest/gtest.h>

TEST(MenuTextTest, MnemonicFormBecomesTheToolkitsMnemonic) {
    struct Case {
        const char* resource; // UTF-8, as the resource file writes it
        const char* shown;
    };
    const Case cases[] = {
        {"ﾌｧｲﾙ(\036F\037ﾌ)", "ﾌｧｲﾙ(&F)"},
        {"開く(\036O\037ﾋ)...\tCtrl+O", "開く(&O)...\tCtrl+O"},
        {"新規作成(\036N\037ｼ)\tCtrl+N", "新規作成(&N)\tCtrl+N"},
        {"目次\tF1", "目次\tF1"},
        {"以前開いたファイル", "以前開いたファイル"},
        {"入力", "入力"},
        {"&Old style", "&Old style"}, // the platform's own mark stays a mark
        {"Cut(\036T)", "Cut(&T)"},    // without a kana key
        {"End(\036", "End(\036"},     // a mark with no letter is left alone
        // A double-byte character whose trail byte is 0x5C or 0x7C is not split.
        {"表示(\036V\037ﾋ)", "表示(&V)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        EXPECT_EQ(MenuTextForDisplay(Sjis(c.resource)), c.shown);
    }
}

TEST(MenuTextTest, LoadedMenuKeepsOrderPopupsAndIds) {
    AfxRegisterMenu(9200, {
                              MenuPopup("SubMenu", {MenuCommand("入力", 32768), MenuSeparator(),
                                                    MenuCommand("古い", 40000, MF_GRAYED)}),
                              MenuCommand("ｵﾌﾟｼｮﾝ", 32769),
                          });
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(9200));
    EXPECT_EQ(menu.GetMenuItemCount(), 2u);
    EXPECT_EQ(menu.GetMenuItemID(0), 0xFFFFFFFFu); // a popup
    EXPECT_EQ(menu.GetMenuItemID(1), 32769u);
    EXPECT_EQ(menu.GetSubMenu(1), nullptr);
    CMenu* sub = menu.GetSubMenu(0);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub, menu.GetSubMenu(0)); // the same popup object each time
    EXPECT_EQ(sub->GetMenuItemCount(), 3u);
    EXPECT_EQ(sub->GetMenuItemID(0), 32768u);
    EXPECT_EQ(sub->GetMenuItemID(1), 0u); // a separator
    EXPECT_EQ(sub->GetMenuItemID(5), 0xFFFFFFFFu);
    EXPECT_EQ(sub->GetMenuString(0, MF_BYPOSITION), Sjis("入力"));
    // By command the search reaches into popups.
    EXPECT_EQ(menu.GetMenuString(40000, MF_BYCOMMAND), Sjis("古い"));
    EXPECT_TRUE(menu.GetMenuState(40000, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(menu.DestroyMenu());
    // A destroyed menu has nothing left to show: no item count, no popup, no text.
    EXPECT_EQ(menu.GetMenuItemCount(), 0xFFFFFFFFu);
    EXPECT_EQ(menu.GetSubMenu(0), nullptr);
    EXPECT_EQ(menu.GetMenuString(40000, MF_BYCOMMAND), CString());
}

TEST(MenuTextTest, UnknownMenuIdDoesNotLoad) {
    CMenu menu;
    EXPECT_FALSE(menu.LoadMenu(9299));
    EXPECT_EQ(menu.GetSubMenu(0), nullptr);
    EXPECT_FALSE(menu.TrackPopupMenu(0, 0, 0, nullptr));
}
