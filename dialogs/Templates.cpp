/*
 * Holds the layouts of the program's dialogs as constant tables and hands them to the dialog layer
 * under their ids. A dialog's constructor passes its id through ProgramTemplate, as CSheetDlg
 * does; the first such call registers every table here, and later calls only give the id back. The
 * tables carry positions, captions and styles but no behaviour: a dialog class reaches its
 * controls by the ids that the tables and the class share through the Ids headers. A control id
 * changed in one place only would leave the class asking for a control that its template does not
 * have.
 */
#include "dialogs/Templates.h"

#include "dialogs/AboutBoxIds.h"
#include "dialogs/CalibrationDlgIds.h"
#include "dialogs/ItemDlgIds.h"
#include "dialogs/LineDlgIds.h"
#include "dialogs/OptionDlgIds.h"
#include "dialogs/SheetDlgIds.h"
#include "dialogs/TitleDlgIds.h"

namespace {
using K = DlgControl;
namespace item = ItemDlgIds;
namespace title = TitleDlgIds;
namespace option = OptionDlgIds;
namespace line = LineDlgIds;
namespace calibration = CalibrationDlgIds;
namespace sheet = SheetDlgIds;

// The style shared by all the tables here: a popup window with a caption, a system menu and a
// dialog frame, and no border to resize it by. The fixed positions in the rows rely on that, since
// nothing in a table says how a control should move or grow. A table that needs more adds it with
// |, as the item input dialog does with WS_VISIBLE, which makes a window appear as soon as it is
// created.
constexpr DWORD kModalStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Each template reads as the resource script had it: the dialog's id, caption, size, font and
// style first, then one row per control in tab order (kind, id, text, x, y, width, height,
// styles), in dialog units. Fenced off from the formatter, which would give each of the first
// fields a line of its own, as it is for the message maps.
// clang-format off
const DlgTemplate kAboutBox{IDD_ABOUTBOX, "VYL Raziza のバージョン情報", 217, 138, "system", 10,
                            kModalStyle, {
    {K::Icon, IDC_STATIC, "", 7, 7, 20, 20},
    {K::Static, IDC_STATIC, "VYL Raziza ﾌﾛｯﾋﾟｰﾗﾍﾞﾙ印刷ﾕｰﾃｨﾘﾃｨ", 30, 10, 181, 8, SS_CENTER},
    {K::Static, IDC_ABOUT_VERSION, "ver.1.10", 30, 22, 181, 8, SS_CENTER},
    {K::Static, IDC_STATIC, "Linux 版 (Qt 6)", 30, 36, 181, 8, SS_CENTER},
    {K::Static, IDC_ABOUT_NOTICE, "", 6, 54, 205, 35},
    {K::DefPushButton, IDOK, "OK", 83, 116, 50, 14},
}};

// The aliases are needed because several dialogs have an id of the same name, such as
// item::IDC_TITLE and option::IDC_TITLE. The title and item fields are ES_READONLY: the user
// cannot type there, but the program can still set their text. The item list is sorted, so a row's
// index says nothing of the order of adding; the barcode list has no LBS_SORT and keeps that
// order. The height must cover the lowest row: the data file buttons end at 269 + 14 = 283, within
// 288. A control added further down needs a larger height.
const DlgTemplate kItemInput{IDD_ITEM_INPUT, "項目入力", 219, 288, "system", 10,
                             kModalStyle | WS_VISIBLE, {
    {K::DefPushButton, IDOK, "OK", 165, 5, 50, 14},
    {K::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 165, 20, 50, 14},
    {K::Edit, item::IDC_CONTENT, "", 75, 95, 140, 13},
    {K::Static, IDC_STATIC, "内容", 75, 85, 30, 8},
    {K::PushButton, item::IDC_FONT, "ﾌｫﾝﾄ", 165, 35, 50, 14},
    {K::Static, IDC_STATIC, "項目名", 5, 35, 30, 8},
    {K::Static, IDC_STATIC, "印刷開始位置", 5, 120, 55, 8},
    {K::Static, IDC_STATIC, "X座標", 10, 130, 25, 8},
    {K::Static, IDC_STATIC, "Y座標", 10, 145, 25, 8},
    {K::Edit, item::IDC_XPOS, "", 40, 130, 40, 13},
    {K::Edit, item::IDC_YPOS, "", 40, 145, 40, 13},
    {K::Static, item::IDC_HINT,
     "左上を(0,0)として、1/100ｲﾝﾁ単位でどれだけ離すのかを正の数で指定してください。", 100, 135,
     115, 25},
    {K::Edit, item::IDC_ITEM, "", 5, 45, 65, 13, ES_READONLY},
    {K::ListBox, item::IDC_ITEM_LIST, "", 5, 60, 65, 50, LBS_SORT},
    {K::Static, IDC_STATIC, "項目名は左のﾘｽﾄから選択してくださいね", 75, 45, 40, 35},
    {K::Static, IDC_STATIC, "ﾀｲﾄﾙ名", 5, 5, 40, 8},
    {K::Edit, item::IDC_TITLE, "", 5, 15, 95, 13, ES_READONLY},
    {K::PushButton, item::IDC_SELECT_TITLE, "ﾀｲﾄﾙ選択", 105, 15, 45, 14},
    {K::PushButton, item::IDC_VIEW_UPDATE, "ﾋﾞｭｰ更新", 165, 115, 50, 14},
    {K::GroupBox, IDC_STATIC, "ｼﾘｱﾙ番号", 125, 50, 90, 40},
    {K::Static, item::IDC_INITIAL_LABEL, "初期値", 130, 60, 30, 8},
    {K::Static, item::IDC_MAX_LABEL, "最大値", 130, 75, 30, 8},
    {K::Edit, item::IDC_INITIAL, "", 170, 60, 40, 13},
    {K::Edit, item::IDC_MAX, "", 170, 75, 40, 13},
    {K::GroupBox, IDC_STATIC, "装飾線", 90, 160, 125, 30},
    {K::PushButton, item::IDC_LINE1, "装飾線1", 95, 170, 35, 14},
    {K::PushButton, item::IDC_LINE2, "装飾線2", 135, 170, 35, 14},
    {K::PushButton, item::IDC_LINE3, "装飾線3", 175, 170, 35, 14},
    {K::PushButton, item::IDC_CENTERING, "ｾﾝﾀﾘﾝｸﾞ", 5, 160, 35, 14},
    {K::PushButton, item::IDC_RIGHT_ALIGN, "右つめ", 45, 160, 40, 14},
    // Added below the old template's controls, none of which moved: how many labels of a
    // printed run the serial range numbers, when that is not all of them.
    {K::Static, item::IDC_SERIAL_HINT, "", 5, 194, 210, 9},
    // Added below as well: the item drawn as a barcode or QR code of its text, and its size.
    {K::GroupBox, IDC_STATIC, "ﾊﾞｰｺｰﾄﾞ", 5, 205, 210, 43},
    {K::ListBox, item::IDC_BARCODE_LIST, "", 10, 215, 70, 30},
    {K::Static, IDC_STATIC, "幅", 90, 217, 15, 8},
    {K::Edit, item::IDC_BARCODE_WIDTH, "", 105, 215, 35, 13},
    {K::Static, IDC_STATIC, "高さ", 145, 217, 20, 8},
    {K::Edit, item::IDC_BARCODE_HEIGHT, "", 170, 215, 35, 13},
    {K::Static, IDC_STATIC, "1/100ｲﾝﾁ。空欄は標準の大きさ", 90, 233, 120, 8},
    // The row of the title's data file that the label shows.
    {K::Static, item::IDC_ROW_LINE, "", 5, 254, 95, 8},
    {K::PushButton, item::IDC_FIRST_ROW, "先頭", 105, 251, 30, 14},
    {K::PushButton, item::IDC_PREVIOUS_ROW, "前の行", 140, 251, 35, 14},
    {K::PushButton, item::IDC_NEXT_ROW, "次の行", 180, 251, 35, 14},
    // Below the row chooser: the data file the title is bound to, chosen or unbound here.
    {K::Static, item::IDC_DATA_NAME, "", 5, 272, 95, 8},
    {K::PushButton, item::IDC_CHOOSE_DATA, "ﾃﾞｰﾀﾌｧｲﾙ...", 105, 269, 65, 14},
    {K::PushButton, item::IDC_UNBIND_DATA, "解除", 175, 269, 40, 14},
}};

// With LBS_SORT the list box places each title by its text, so code must use the index that adding
// or finding returns, not count the titles it added. The edit field above the list has its own id,
// apart from the list's, because the two are read and set separately. The list ends at 30 + 60 =
// 90 in a dialog 92 high, so nothing more fits below it.
const DlgTemplate kTitleList{IDD_TITLE_LIST, "タイトル一覧", 183, 92, "system", 10, kModalStyle, {
    {K::DefPushButton, IDOK, "OK", 127, 6, 50, 14},
    {K::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 127, 23, 50, 14},
    {K::Static, IDC_STATIC, "選択されるﾀﾞｲﾄﾙ名", 5, 5, 70, 8},
    {K::Edit, title::IDC_TITLE, "", 10, 15, 100, 13},
    {K::ListBox, title::IDC_TITLE_LIST, "", 10, 30, 100, 60, LBS_SORT},
    {K::PushButton, title::IDC_ADD, "追加", 130, 50, 50, 14},
    {K::PushButton, title::IDC_DELETE, "削除", 130, 65, 50, 14},
}};

// The unit captions beside the gap, the offsets and the sizes have ids of their own because the
// dialog rewrites them; plain captions share IDC_STATIC and cannot be told apart by id. The preset
// boxes and the two mode boxes are plain check boxes, so nothing in the table makes one clear
// another: that is left to the dialog's code. Sorting the rows by place would change the way Tab
// goes. The sheet button fits a narrow gap: it starts at y = 146, just under the MO box ending at
// 145, and ends at 158, inside the group that ends at 160.
const DlgTemplate kOptions{IDD_OPTIONS, "オプション設定", 279, 188, "system", 10, kModalStyle, {
    {K::DefPushButton, IDOK, "OK", 225, 5, 50, 14},
    {K::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 225, 20, 50, 14},
    {K::GroupBox, IDC_STATIC, "何枚並べて印刷しますか", 5, 5, 115, 50},
    {K::Static, IDC_STATIC, "横に", 10, 20, 25, 8},
    {K::Edit, option::IDC_COLUMN, "", 40, 20, 40, 13},
    {K::Static, IDC_STATIC, "枚", 85, 25, 25, 8},
    {K::Static, IDC_STATIC, "縦に", 10, 35, 25, 8},
    {K::Edit, option::IDC_LINE, "", 40, 35, 40, 13},
    {K::Static, IDC_STATIC, "枚", 85, 40, 25, 8},
    {K::Static, IDC_STATIC, "最大印刷ページ数", 10, 60, 75, 8},
    {K::Edit, option::IDC_MAX_PAGE, "", 25, 70, 45, 13},
    {K::Static, IDC_STATIC, "ページ", 75, 75, 30, 8},
    {K::GroupBox, IDC_STATIC, "印刷位置指定", 5, 90, 140, 95},
    {K::Static, IDC_STATIC,
     "いろんな都合があるので左側で設定しても無駄になることがあります(^_^;)", 150, 160, 125, 25},
    {K::Static, IDC_STATIC, "ﾗﾍﾞﾙ同士の間隔", 10, 100, 60, 8},
    {K::Edit, option::IDC_GAP, "", 15, 110, 40, 13},
    {K::Static, option::IDC_GAP_UNIT, "(1/100ｲﾝﾁ単位)", 60, 115, 55, 8},
    {K::Static, IDC_STATIC, "印刷開始位置(ﾃﾞﾌｫｰﾙﾄからのｵﾌｾｯﾄ)必ず正数または０", 10, 125, 130,
     20},
    {K::Edit, option::IDC_TOP, "", 40, 150, 40, 13},
    {K::Edit, option::IDC_LEFT, "", 40, 165, 40, 13},
    {K::Static, IDC_STATIC, "上から", 10, 150, 25, 8},
    {K::Static, IDC_STATIC, "左から", 10, 165, 25, 8},
    {K::Static, option::IDC_OFFSET_UNIT, "(1/100ｲﾝﾁ単位)", 85, 170, 55, 8},
    {K::GroupBox, IDC_STATIC, "ﾗﾍﾞﾙ１枚のサイズ", 155, 85, 120, 75},
    {K::PushButton, option::IDC_STANDARD_SIZE, "標準設定", 225, 40, 50, 14},
    {K::CheckBox, option::IDC_INCH_MODE, "ｲﾝﾁﾓｰﾄﾞ", 135, 40, 40, 10},
    {K::CheckBox, option::IDC_CM_MODE, "ｾﾝﾁﾓｰﾄﾞ", 135, 50, 40, 10},
    {K::Static, IDC_STATIC, "幅方向", 160, 105, 30, 8},
    {K::Static, IDC_STATIC, "高さ方向", 160, 120, 35, 8},
    {K::Edit, option::IDC_HEIGHT, "", 200, 120, 45, 13},
    {K::Static, option::IDC_SIZE_UNIT, "単位は1/100インチです。", 160, 95, 100, 10},
    {K::Edit, option::IDC_WIDTH, "", 200, 105, 45, 13},
    {K::GroupBox, IDC_STATIC, "モード", 130, 30, 50, 30},
    {K::Edit, option::IDC_TITLE, "", 130, 15, 50, 13},
    {K::Static, IDC_STATIC, "設定名称", 130, 5, 45, 8},
    {K::PushButton, option::IDC_SELECT_TITLE, "設定選択", 185, 15, 35, 14},
    {K::CheckBox, option::IDC_NO_CUT_LINE, "切り取り線を出力しない", 155, 75, 120, 10},
    {K::CheckBox, option::IDC_FD_MO, "FD･MO共用", 160, 135, 60, 10},
    {K::CheckBox, option::IDC_FD_ONLY, "FD専用", 160, 145, 45, 10},
    {K::CheckBox, option::IDC_MO_ONLY, "MO専用", 220, 135, 45, 10},
    {K::PushButton, option::IDC_GUIDE_COLOR, "補助線の色", 225, 55, 50, 14},
    {K::CheckBox, option::IDC_TRANSPARENT, "装飾線の上にも文字を印刷", 105, 65, 115, 10},
    // Beyond the old dialog: the label sheet catalogue, beside the presets.
    {K::PushButton, option::IDC_SHEET, "用紙選択...", 220, 146, 50, 12},
}};

// The X and Y captions appear twice with the same text and the same IDC_STATIC, so only their
// places tie them to the start or the end point; the end rows repeat the start rows 40 units lower
// (15 and 30, then 55 and 70). A caption therefore has to move together with its edit field. Two
// of the texts tell the user rules that other code must keep: widths are in 1/100 inch, and a line
// whose coordinates are all 0 is not printed.
const DlgTemplate kLine{IDD_LINE, "装飾線設定", 183, 128, "system", 10, kModalStyle, {
    {K::DefPushButton, IDOK, "OK", 127, 6, 50, 14},
    {K::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 127, 23, 50, 14},
    {K::PushButton, line::IDC_COLOR, "色設定", 130, 45, 45, 14},
    {K::Static, IDC_STATIC, "開始座標", 5, 5, 35, 8},
    {K::Static, IDC_STATIC, "X座標", 10, 15, 30, 8},
    {K::Static, IDC_STATIC, "Y座標", 10, 30, 30, 8},
    {K::Edit, line::IDC_START_X, "", 40, 15, 40, 13},
    {K::Edit, line::IDC_START_Y, "", 40, 30, 40, 13},
    {K::Static, IDC_STATIC, "終了座標", 5, 45, 45, 8},
    {K::Static, IDC_STATIC, "X座標", 10, 55, 30, 8},
    {K::Static, IDC_STATIC, "Y座標", 10, 70, 30, 8},
    {K::Edit, line::IDC_END_X, "", 40, 55, 40, 13},
    {K::Edit, line::IDC_END_Y, "", 40, 70, 40, 13},
    {K::Static, IDC_STATIC, "線の幅", 5, 90, 30, 8},
    {K::Edit, line::IDC_WIDTH, "", 15, 100, 40, 13},
    {K::Static, IDC_STATIC, "線の幅は1/100ｲﾝﾁ単位で指定してくださいね。", 60, 90, 55, 35},
    {K::Static, IDC_STATIC, "座標すべてが0だと印刷されません", 90, 65, 85, 20},
    {K::PushButton, line::IDC_VIEW_UPDATE, "ﾋﾞｭｰ更新", 130, 95, 50, 14},
}};

// Printer calibration: what the user measured on the calibration page, in millimetres.
const DlgTemplate kCalibration{IDD_CALIBRATION, "位置補正", 330, 178, "system", 10, kModalStyle, {
    {K::Static, IDC_STATIC, "ﾌﾟﾘﾝﾀ", 5, 7, 30, 8},
    {K::Static, calibration::IDC_PRINTER, "", 40, 7, 185, 8},
    {K::PushButton, calibration::IDC_PRINT_PAGE, "補正ﾍﾟｰｼﾞ印刷", 5, 20, 70, 14},
    {K::Static, IDC_STATIC,
     "補正ﾍﾟｰｼﾞの十字の中心までの距離を定規で測り、mm 単位で入力してください。", 80, 20, 145,
     20},
    {K::GroupBox, IDC_STATIC, "十字 A (左上)", 5, 45, 105, 45},
    {K::Static, IDC_STATIC, "左端から", 10, 57, 35, 8},
    {K::Edit, calibration::IDC_LEFT_A, "", 50, 55, 40, 13},
    {K::Static, IDC_STATIC, "mm", 93, 57, 12, 8},
    {K::Static, IDC_STATIC, "上端から", 10, 72, 35, 8},
    {K::Edit, calibration::IDC_TOP_A, "", 50, 70, 40, 13},
    {K::Static, IDC_STATIC, "mm", 93, 72, 12, 8},
    {K::GroupBox, IDC_STATIC, "十字 B (右下)", 120, 45, 105, 45},
    {K::Static, IDC_STATIC, "左端から", 125, 57, 35, 8},
    {K::Edit, calibration::IDC_LEFT_B, "", 165, 55, 40, 13},
    {K::Static, IDC_STATIC, "mm", 208, 57, 12, 8},
    {K::Static, IDC_STATIC, "上端から", 125, 72, 35, 8},
    {K::Edit, calibration::IDC_TOP_B, "", 165, 70, 40, 13},
    {K::Static, IDC_STATIC, "mm", 208, 72, 12, 8},
    {K::Static, IDC_STATIC, "十字 A から B まで", 10, 97, 70, 8},
    {K::Edit, calibration::IDC_DISTANCE, "", 80, 95, 40, 13},
    {K::Static, IDC_STATIC, "mm", 123, 97, 12, 8},
    {K::GroupBox, IDC_STATIC, "補正", 5, 112, 220, 40},
    {K::Static, calibration::IDC_RESULT, "", 10, 123, 210, 8},
    {K::Static, calibration::IDC_STORED, "", 10, 137, 210, 8},
    {K::DefPushButton, IDOK, "OK", 65, 158, 50, 14},
    {K::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 120, 158, 50, 14},
    {K::PushButton, calibration::IDC_RESET, "補正を解除", 175, 158, 50, 14},
    // Each axis's scale, beside the offsets of the same row.
    {K::GroupBox, IDC_STATIC, "倍率", 230, 112, 95, 40},
    {K::Static, calibration::IDC_RESULT_ACROSS, "", 235, 123, 44, 8},
    {K::Static, calibration::IDC_RESULT_ALONG, "", 280, 123, 44, 8},
    {K::Static, calibration::IDC_STORED_ACROSS, "", 235, 137, 44, 8},
    {K::Static, calibration::IDC_STORED_ALONG, "", 280, 137, 44, 8},
}};
// The label sheet dialog: a search field, the matching sheets and a drawing of the chosen one.
const DlgTemplate kSheet{IDD_SHEET, "ラベル用紙の選択", 300, 200, "system", 10, kModalStyle, {
    {K::Static, IDC_STATIC, "検索", 5, 7, 30, 8},
    {K::Edit, sheet::IDC_SEARCH, "", 35, 5, 165, 13},
    {K::ListBox, sheet::IDC_SHEETS, "", 5, 22, 195, 140},
    {K::OwnerDraw, sheet::IDC_DRAWING, "", 205, 22, 90, 115},
    {K::Static, sheet::IDC_DETAILS, "", 205, 140, 90, 36},
    {K::Static, sheet::IDC_NOTE, "", 5, 165, 180, 30},
    {K::DefPushButton, IDOK, "OK", 190, 181, 50, 14},
    {K::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 245, 181, 50, 14},
}};
// clang-format on
} // namespace

// Registers the tables anew on each call; the once-only guard is in ProgramTemplate, which does
// not know of a direct call made here. The tables are namespace-scope constants and live as long
// as the program, so a reference to one stays valid after this returns.
void RegisterDialogTemplates() {
    // A new template needs its table above and its address in this list. The compiler may at most
    // warn of an unused table, and the dialog's id would then have no template registered.
    for (const DlgTemplate* t :
         {&kAboutBox, &kItemInput, &kTitleList, &kOptions, &kLine, &kCalibration, &kSheet})
        RegisterDialogTemplate(*t);
}

// Meant to stand in the constructor's initialiser list, as in CDialog(ProgramTemplate(IDD_SHEET),
// pParent): the argument is evaluated before the base constructor runs, so the templates are
// registered by the time CDialog receives the id.
UINT ProgramTemplate(UINT id) {
    // The comma expression runs the void function and then yields true, which gives the static
    // something to hold. C++ initialises a local static once, at the first pass through here, and
    // makes other threads wait meanwhile, so opening a second dialog registers nothing again.
    static const bool registered = (RegisterDialogTemplates(), true);
    (void)registered;
    // The id comes back unchanged, whichever call did the registering.
    return id;
}
