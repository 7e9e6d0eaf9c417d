#pragma once
// The control ids of the label sheet dialog (template 120), for the template, the dialog and its
// tests. Their numbers are the old template's and stay as they are.

namespace SheetDlgIds {
inline constexpr int IDC_SEARCH = 1001;
inline constexpr int IDC_SHEETS = 1002;
inline constexpr int IDC_DRAWING = 1003;
inline constexpr int IDC_DETAILS = 1004;
inline constexpr int IDC_NOTE = 1005;
} // namespace SheetDlgIds
