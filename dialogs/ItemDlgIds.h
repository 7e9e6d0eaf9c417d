#pragma once
// The control ids of the item input dialog (template 103), for the template, the dialog and its
// tests. Their numbers are the old template's and stay as they are.

namespace ItemDlgIds {
inline constexpr int IDC_CONTENT = 104;
inline constexpr int IDC_FONT = 105;
inline constexpr int IDC_XPOS = 110;
inline constexpr int IDC_YPOS = 111;
inline constexpr int IDC_HINT = 112;
inline constexpr int IDC_ITEM = 113;
inline constexpr int IDC_ITEM_LIST = 114;
inline constexpr int IDC_TITLE = 115;
inline constexpr int IDC_SELECT_TITLE = 116;
inline constexpr int IDC_VIEW_UPDATE = 121;
inline constexpr int IDC_INITIAL = 139;
inline constexpr int IDC_MAX = 140;
inline constexpr int IDC_INITIAL_LABEL = 141;
inline constexpr int IDC_MAX_LABEL = 142;
inline constexpr int IDC_LINE1 = 143;
inline constexpr int IDC_LINE2 = 145;
inline constexpr int IDC_LINE3 = 157;
inline constexpr int IDC_CENTERING = 163;
inline constexpr int IDC_RIGHT_ALIGN = 164;
inline constexpr int IDC_SERIAL_HINT = 165;
inline constexpr int IDC_BARCODE_LIST = 170;
inline constexpr int IDC_BARCODE_WIDTH = 171;
inline constexpr int IDC_BARCODE_HEIGHT = 172;
inline constexpr int IDC_ROW_LINE = 173;
inline constexpr int IDC_FIRST_ROW = 174;
inline constexpr int IDC_PREVIOUS_ROW = 175;
inline constexpr int IDC_NEXT_ROW = 176;
inline constexpr int IDC_DATA_NAME = 177;
inline constexpr int IDC_CHOOSE_DATA = 178;
inline constexpr int IDC_UNBIND_DATA = 179;
} // namespace ItemDlgIds
