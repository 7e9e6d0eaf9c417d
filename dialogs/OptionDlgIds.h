#pragma once
// The control ids of the options dialog (template 106), for the template, the dialog and its tests.
// Their numbers are the old template's and stay as they are.

namespace OptionDlgIds {
inline constexpr int IDC_TITLE = 115;
inline constexpr int IDC_COLUMN = 122;
inline constexpr int IDC_LINE = 123;
inline constexpr int IDC_MAX_PAGE = 124;
inline constexpr int IDC_GAP = 125;
inline constexpr int IDC_TOP = 126;
inline constexpr int IDC_LEFT = 127;
inline constexpr int IDC_GAP_UNIT = 128;
inline constexpr int IDC_OFFSET_UNIT = 129;
inline constexpr int IDC_STANDARD_SIZE = 130;
inline constexpr int IDC_INCH_MODE = 131;
inline constexpr int IDC_CM_MODE = 132;
inline constexpr int IDC_HEIGHT = 133;
inline constexpr int IDC_SIZE_UNIT = 134;
inline constexpr int IDC_WIDTH = 135;
inline constexpr int IDC_SELECT_TITLE = 137;
inline constexpr int IDC_NO_CUT_LINE = 138;
inline constexpr int IDC_FD_MO = 152;
inline constexpr int IDC_FD_ONLY = 153;
inline constexpr int IDC_MO_ONLY = 154;
inline constexpr int IDC_GUIDE_COLOR = 158;
inline constexpr int IDC_TRANSPARENT = 162;
inline constexpr int IDC_SHEET = 170; // beyond the old dialog: the label sheet catalogue
} // namespace OptionDlgIds
