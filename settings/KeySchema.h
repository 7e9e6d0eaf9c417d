#pragma once
// The profile's key schema: every section, key, key suffix, item name and reader default of the
// program's one stored file (ZADAVIVI.INI). Readers pass these defaults; where two readers of
// one key pass different defaults, both are named here.

#include "platform/WinTypes.h"
#include "platform/text/String.h"

// Fixed sections.
inline constexpr const char* kSectionOption = "Option";
inline constexpr const char* kSectionPrintMode = "PrintMode"; // holds the transparency flag only
inline constexpr const char* kSectionCurSetting = "CurSetting";
// Per-printer corrections, one key per printer (its print-system name): a section the old
// program never reads, so its files and the old program itself are unaffected. Its name holds
// "|", which no title's name can (the title list is split at it), so no title shares it.
inline constexpr const char* kSectionPrinterCalibration = "|PrinterCalibration";
// Where earlier versions kept them: a name a title could have. Read, and removed from, only for a
// value in the calibration's own form, so a title of that name keeps its keys.
inline constexpr const char* kSectionPrinterCalibrationBefore = "PrinterCalibration";

// Section "Option".
inline constexpr const char* kKeyCurTitle = "CurTitle";
inline constexpr const char* kKeyHojosen = "Hojosen"; // guide-line colour, a colour record
inline constexpr const char* kDefaultCurTitle = "Default";
inline constexpr COLORREF kDefaultGuideColor = RGB(255, 0, 0);

// Section "PrintMode".
inline constexpr const char* kKeyTransparent = "bTransparent";
inline constexpr int kDefaultTransparent = 0;

// Section "CurSetting".
inline constexpr const char* kKeyTitles = "Titles";
inline constexpr const char* kDefaultTitles = "Default";
inline constexpr const char* kDefaultCurSettingTitle = "Default";
inline constexpr char kTitleListSeparator = '|';

// Title section: layout.
inline constexpr const char* kKeyColumn = "Column";
inline constexpr const char* kKeyLine = "Line";
inline constexpr const char* kKeyMaxPage = "MaxPage";
inline constexpr const char* kKeyUnitMode = "UnitMode";
inline constexpr const char* kKeyWidth = "Width";
inline constexpr const char* kKeyHeight = "Height";
inline constexpr const char* kKeyGap = "Gap";
inline constexpr const char* kKeyTop = "Top";
inline constexpr const char* kKeyLeft = "Left";
inline constexpr const char* kKeyNoCutLine = "NoCutLine";
inline constexpr const char* kDefaultColumn = "2";
inline constexpr const char* kDefaultLine = "3";
inline constexpr const char* kDefaultMaxPage = "1";
inline constexpr int kDefaultUnitMode = 1;
inline constexpr const char* kDefaultLabelSize = "0"; // Width and Height; 0 draws as 275
inline constexpr const char* kDefaultGapDrawing = "10";
inline constexpr const char* kDefaultGapOptions = "0";
inline constexpr const char* kDefaultTop = "10";
inline constexpr const char* kDefaultLeft = "10";
inline constexpr int kDefaultNoCutLine = 0;

// Title section: serial range.
inline constexpr const char* kKeyInitial = "Initial";
inline constexpr const char* kKeyMax = "Max";
inline constexpr const char* kDefaultInitial = "0";
inline constexpr const char* kDefaultMaxScreen = "1"; // the screen and the item dialog
inline constexpr const char* kDefaultMaxPrint = "0";  // printing and print preview

// Title section: text items. The item's text is stored under its bare name.
inline constexpr const char* kSuffixXPos = "xpos";
inline constexpr const char* kSuffixYPos = "ypos";
inline constexpr const char* kSuffixFont = "Font";
inline constexpr const char* kSuffixFontFace = "FontFace";
inline constexpr const char* kDefaultItemText = "";
inline constexpr const char* kDefaultItemPos = "0";
inline constexpr const char* kDefaultFontValue = "-13 0 0 0 400 0 0 0 128 1 2 1 1 0 0 0";
inline constexpr const char* kDefaultFontFace = "FixedSys";
// Beside the font record, a key the old program never read: "1" stands one or two digits
// upright side by side in a vertical face's column (tate-chu-yoko); absent or "0", they lie.
inline constexpr const char* kSuffixUprightDigits = "TateChuYoko";
inline constexpr const char* kDefaultUprightDigits = "0";

// Title section: decoration lines 1 to 3, keys "Line" + number + suffix.
inline constexpr int kDecoLineCount = 3;
inline constexpr const char* kSuffixLineSx = "sx";
inline constexpr const char* kSuffixLineSy = "sy";
inline constexpr const char* kSuffixLineEx = "ex";
inline constexpr const char* kSuffixLineEy = "ey";
inline constexpr const char* kSuffixLineWidth = "Width";
inline constexpr const char* kSuffixLineCol = "Col";
inline constexpr const char* kDefaultLineCoord = "0";
inline constexpr const char* kDefaultLineWidth = "1";
inline constexpr int kDefaultLineCol = 0;

// The nine items, in the order of the item dialog's list.
enum ItemIndex {
    kItemTitle1,
    kItemTitle2,
    kItemSubtitle1,
    kItemSubtitle2,
    kItemCompany1,
    kItemCompany2,
    kItemSerial,
    kItemOther1,
    kItemOther2,
    kItemCount
};

// The item's name in code page 932 (also its key prefix); empty for an index out of range.
const CString& ItemName(int index);
// "シリアル", the item whose "%i" becomes the serial number.
const CString& SerialItemName();
// The order in which a label draws its items: the serial item first, then the others in list order.
inline constexpr int kItemDrawingOrder[kItemCount] = {kItemSerial,    kItemTitle1,    kItemTitle2,
                                                      kItemSubtitle1, kItemSubtitle2, kItemCompany1,
                                                      kItemCompany2,  kItemOther1,    kItemOther2};

// Item name + suffix, by plain concatenation.
CString ItemKey(const CString& itemName, const char* suffix);
// "Line" + the line number + suffix: LineKey(2, "ey") is "Line2ey".
CString LineKey(int lineNumber, const char* suffix);
// The same with the line number given as its text ("1", "2" or "3").
CString LineKey(const CString& lineNumber, const char* suffix);
