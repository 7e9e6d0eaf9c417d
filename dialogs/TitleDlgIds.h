#pragma once
// The control ids of the title list dialog (template 105), for the template, the dialog and its
// tests. Their numbers are the old template's and stay as they are.

namespace TitleDlgIds {
inline constexpr int IDC_TITLE = 115;
inline constexpr int IDC_TITLE_LIST = 118;
inline constexpr int IDC_ADD = 119;
inline constexpr int IDC_DELETE = 120;
} // namespace TitleDlgIds
