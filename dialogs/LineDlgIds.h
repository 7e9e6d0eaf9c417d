#pragma once
// The control ids of the decoration line dialog (template 107), for the template, the dialog and
// its tests. Their numbers are the old template's and stay as they are.

namespace LineDlgIds {
inline constexpr int IDC_WIDTH = 135;
inline constexpr int IDC_COLOR = 146;
inline constexpr int IDC_START_X = 147;
inline constexpr int IDC_START_Y = 148;
inline constexpr int IDC_END_X = 149;
inline constexpr int IDC_END_Y = 150;
inline constexpr int IDC_VIEW_UPDATE = 161;
} // namespace LineDlgIds
