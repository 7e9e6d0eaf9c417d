#pragma once
// The control ids of the printer calibration dialog (template 108), for the template, the dialog
// and its tests. Their numbers are the old template's and stay as they are.

namespace CalibrationDlgIds {
inline constexpr int IDC_PRINTER = 170;
inline constexpr int IDC_PRINT_PAGE = 171;
inline constexpr int IDC_LEFT_A = 172;
inline constexpr int IDC_TOP_A = 173;
inline constexpr int IDC_LEFT_B = 174;
inline constexpr int IDC_TOP_B = 175;
inline constexpr int IDC_DISTANCE = 176;
inline constexpr int IDC_RESULT = 177;
inline constexpr int IDC_RESET = 178;
inline constexpr int IDC_STORED = 179;
inline constexpr int IDC_RESULT_ACROSS = 180;
inline constexpr int IDC_RESULT_ALONG = 181;
inline constexpr int IDC_STORED_ACROSS = 182;
inline constexpr int IDC_STORED_ALONG = 183;
} // namespace CalibrationDlgIds
