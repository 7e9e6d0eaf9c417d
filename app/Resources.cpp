/*
 * Holds the tables that a resource script would otherwise supply and hands them to the framework's
 * registry. Strings and button lists are constant arrays, while menus and accelerators are built
 * by functions when RegisterVylcardResources asks for them. Command ids tie the tables together:
 * one id links a menu entry, its key, its toolbar button and its prompt text. A new command
 * therefore usually needs an entry in several tables here.
 */
#include "app/Resource.h"
#include "app/ResourceImages.h"

#include "platform/ui/ResourceRegistry.h"

#include <iterator>

// The program's resources. Menu texts carry the old platform's mnemonic form
// "name(" 0x1E latin 0x1F kana ")" (written \036 and \037 here) and a tab before the key text.

const UINT kToolbarButtons[13] = {
    ID_FILE_NEW,   ID_FILE_OPEN,  ID_FILE_SAVE, ID_SEPARATOR,  ID_EDIT_CUT,
    ID_EDIT_COPY,  ID_EDIT_PASTE, ID_SEPARATOR, ID_FILE_PRINT, ID_SEPARATOR,
    ID_ITEM_INPUT, ID_SEPARATOR,  ID_APP_ABOUT,
};

// ID_SEPARATOR in first place is the message pane, where prompts and the idle text appear; the
// indicators follow from left to right. The size must agree with the declaration in the header.
const UINT kStatusIndicators[5] = {
    ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
};

namespace {
// Prompts are keyed by the id of the command they describe. The IDR_MAINFRAME entry packs three
// fields into one string, split by line feeds, so their order and the separators must stay. The
// recent files use four consecutive ids from ID_FILE_MRU_FILE1, each with the same prompt.
const StringResource kStrings[] = {
    {IDR_MAINFRAME, "フロッピーラベル印刷ソフト VYL Raziza\nZadAviviy\nZADAviviy ﾄﾞｷｭﾒﾝﾄ"},
    {AFX_IDS_APP_TITLE, "フロッピーラベル印刷ソフトVYL Raziza"},
    {AFX_IDS_IDLEMESSAGE, "ラベルづくりを、もっと手軽に。"},
    {ID_ITEM_INPUT, "項目の入力をします"},
    {ID_OPTIONS, "オプション設定"},
    {ID_FILE_NEW, "新規にﾌｧｲﾙを作成"},
    {ID_FILE_OPEN, "保存されているﾌｧｲﾙを開く"},
    {ID_FILE_SAVE, "作業中のﾌｧｲﾙを上書きして保存"},
    {ID_FILE_SAVE_AS, "作業中のﾌｧｲﾙを新しい名前で保存"},
    {ID_FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀと印刷の設定変更"},
    {ID_FILE_PRINT, "作業中の文書を印刷"},
    {ID_FILE_PRINT_PREVIEW, "ﾍﾟｰｼﾞ全体を表示して印刷前に確認"},
    {ID_FILE_MRU_FILE1, "この文書を開く"},
    {ID_FILE_MRU_FILE1 + 1, "この文書を開く"},
    {ID_FILE_MRU_FILE1 + 2, "この文書を開く"},
    {ID_FILE_MRU_FILE1 + 3, "この文書を開く"},
    {ID_EDIT_COPY, "選択した範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存"},
    {ID_EDIT_CUT, "選択した範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存"},
    {ID_EDIT_PASTE, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容をｶｰｿﾙのある位置に貼り付け"},
    {ID_EDIT_UNDO, "直前に行った動作を戻す"},
    {ID_EDIT_REDO, "戻した動作をやり直す"},
    {ID_VIEW_ZOOM_IN, "ｼｰﾄを拡大して表示"},
    {ID_VIEW_ZOOM_OUT, "ｼｰﾄを縮小して表示"},
    {ID_VIEW_ZOOM_ACTUAL, "ｼｰﾄを実際の大きさで表示"},
    {ID_VIEW_ZOOM_FIT, "ｼｰﾄ全体をｳｨﾝﾄﾞｳに合わせて表示"},
    {ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑ情報､ﾊﾞｰｼﾞｮﾝ､版権の表示"},
    {ID_APP_EXIT, "VYL Raziza を終了し、文書の保存を確認"},
    {ID_HELP_INDEX, "ﾍﾙﾌﾟの目次を表示します"},
    {ID_NEXT_PANE, "次のｳｨﾝﾄﾞｳに切り替える"},
    {ID_PREV_PANE, "前のｳｨﾝﾄﾞｳに切り替える"},
    {ID_VIEW_TOOLBAR, "ﾂｰﾙﾊﾞｰの表示または非表示"},
    {ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽﾊﾞｰの表示または非表示"},
    {ID_INDICATOR_EXT, "EXT"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_OVR, "OVR"},
    {ID_INDICATOR_REC, "REC"},
    {ID_INDICATOR_KANA, "KANA"},
};

// The text after a tab is only shown; the key itself is bound separately, as Ctrl+N is by the 'N'
// entry in MainAccelerators, so change both together. The mnemonic marks are octal because such an
// escape ends after three digits: \036F is the mark and then F, whereas \x1EF would take F as
// another hex digit and lose the letter.
std::vector<MenuItemResource> MainMenu() {
    return {
        MenuPopup("ﾌｧｲﾙ(\036F\037ﾌ)",
                  {
                      MenuCommand("新規作成(\036N\037ｼ)\tCtrl+N", ID_FILE_NEW),
                      MenuCommand("開く(\036O\037ﾋ)...\tCtrl+O", ID_FILE_OPEN),
                      MenuCommand("上書き保存(\036S\037ｳ)\tCtrl+S", ID_FILE_SAVE),
                      MenuCommand("名前を付けて保存(\036A\037ﾅ)...", ID_FILE_SAVE_AS),
                      MenuSeparator(),
                      MenuCommand("印刷(\036P\037ｲ)...\tCtrl+P", ID_FILE_PRINT),
                      MenuCommand("印刷プレビュー(\036V\037ﾚ)", ID_FILE_PRINT_PREVIEW),
                      MenuCommand("プリンタの設定(\036R\037ﾌ)...", ID_FILE_PRINT_SETUP),
                      MenuSeparator(),
                      MenuCommand("以前開いたファイル", ID_FILE_MRU_FILE1, MF_GRAYED),
                      MenuSeparator(),
                      MenuCommand("終了(\036X\037ﾘ)", ID_APP_EXIT),
                  }),
        MenuPopup("編集(\036E\037ｼ)",
                  {
                      MenuCommand("アンドゥ(\036U\037ｱ)\tCtrl+Z", ID_EDIT_UNDO),
                      MenuCommand("リドゥ(\036R\037ﾘ)\tCtrl+Y", ID_EDIT_REDO),
                      MenuSeparator(),
                      MenuCommand("切り取り(\036T\037ｷ)\tCtrl+X", ID_EDIT_CUT),
                      MenuCommand("コピー(\036C\037ｺ)\tCtrl+C", ID_EDIT_COPY),
                      MenuCommand("貼り付け(\036P\037ﾊ)\tCtrl+V", ID_EDIT_PASTE),
                  }),
        MenuPopup("表示(\036V\037ﾋ)",
                  {
                      MenuCommand("ツールバー(\036T\037ﾊ)", ID_VIEW_TOOLBAR),
                      MenuCommand("ステータス バー(\036S\037ｽ)", ID_VIEW_STATUS_BAR),
                      MenuSeparator(),
                      MenuCommand("拡大(\036I\037ｶ)\tCtrl++", ID_VIEW_ZOOM_IN),
                      MenuCommand("縮小(\036O\037ｼ)\tCtrl+-", ID_VIEW_ZOOM_OUT),
                      MenuCommand("実際のサイズ(\036A\037ｼ)\tCtrl+0", ID_VIEW_ZOOM_ACTUAL),
                      MenuCommand("ウィンドウに合わせる(\036W\037ｳ)", ID_VIEW_ZOOM_FIT),
                  }),
        MenuCommand("入力(\036I\037ﾆ)", ID_ITEM_INPUT),
        MenuCommand("ｵﾌﾟｼｮﾝ(\036O\037ｵ)", ID_OPTIONS),
        MenuPopup("ﾍﾙﾌﾟ(\036H\037ﾍ)",
                  {
                      MenuCommand("目次(\036C\037ﾓ)\tF1", ID_HELP_INDEX),
                      MenuCommand("バージョン情報(\036A\037ﾊ)...", ID_APP_ABOUT),
                  }),
    };
}

// The view's context menu: the popup's title is never shown.
std::vector<MenuItemResource> ContextMenu() {
    // One top-level popup wraps the three commands. They reuse the menu bar's ids, so the same
    // handlers and prompts serve both menus.
    return {
        MenuPopup("SubMenu",
                  {
                      MenuCommand("入力(\036I\037ﾆ)", ID_ITEM_INPUT),
                      MenuCommand("ｵﾌﾟｼｮﾝ(\036O\037ｵ)", ID_OPTIONS),
                      MenuCommand("印刷(\036P\037ｲ)", ID_FILE_PRINT),
                  }),
    };
}

std::vector<AccelResource> MainAccelerators() {
    // With FVIRTKEY the key is a virtual-key code, which for letters equals the capital's
    // character code. Letters must stay capital: 'N' is 0x4E, the N key, but 'n' is 0x6E, the
    // decimal key of the number pad.
    const BYTE ctrl = FVIRTKEY | FCONTROL;
    const BYTE shift = FVIRTKEY | FSHIFT;
    // Each entry names its whole set of modifiers, so Ctrl+Z is undo while Ctrl+Shift+Z is redo.
    // Undo, redo, cut, copy and paste each have two keys.
    return {
        {ctrl, 'N', ID_FILE_NEW},
        {ctrl, 'O', ID_FILE_OPEN},
        {ctrl, 'S', ID_FILE_SAVE},
        {ctrl, 'P', ID_FILE_PRINT},
        {ctrl, 'Z', ID_EDIT_UNDO},
        {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
        {ctrl, 'Y', ID_EDIT_REDO},
        {ctrl, '0', ID_VIEW_ZOOM_ACTUAL},
        {FVIRTKEY | FCONTROL | FSHIFT, 'Z', ID_EDIT_REDO},
        {ctrl, 'X', ID_EDIT_CUT},
        {shift, VK_DELETE, ID_EDIT_CUT},
        {ctrl, 'C', ID_EDIT_COPY},
        {ctrl, VK_INSERT, ID_EDIT_COPY},
        {ctrl, 'V', ID_EDIT_PASTE},
        {shift, VK_INSERT, ID_EDIT_PASTE},
        {FVIRTKEY, VK_F6, ID_NEXT_PANE},
        {shift, VK_F6, ID_PREV_PANE},
        // The menu shows F1 beside the help contents, so the key does what it says.
        {FVIRTKEY, VK_F1, ID_HELP_INDEX},
    };
}
} // namespace

// Called from the constructor of the global application object, so it runs before main; whatever
// it reads must be initialised by then.
void RegisterVylcardResources() {
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so a second call returns at once even if the first was cut short
    // by an exception.
    registered = true;
    AfxRegisterStrings(kStrings, std::size(kStrings));
    AfxRegisterMenu(IDR_MAINFRAME, MainMenu());
    AfxRegisterMenu(IDR_CONTEXTMENU, ContextMenu());
    AfxRegisterAccelerators(IDR_MAINFRAME, MainAccelerators());
    // Separators take no image: ID_FILE_PRINT is the seventh real button, so it shows the seventh
    // 16-pixel image, columns 96 to 111.
    AfxRegisterBitmap(IDR_MAINFRAME, kToolbarXpm);
    AfxRegisterIcon(IDR_MAINFRAME, kMainIconXpm);
}
