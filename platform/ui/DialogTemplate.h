#pragma once
// Dialog templates: a dialog's size, caption, font and controls in dialog units, as the program's
// resources describe them. Texts are written in UTF-8 in the source, as the program's literals
// are; the dialog converts them to code page 932 when it builds its window (a text that code page
// 932 cannot hold is a programming error and aborts, as for Sjis()).
//
// Templates are registered by id (RegisterDialogTemplate) so that CDialog(templateId) finds
// them; the program registers its own from dialogs/Templates.cpp.

#include "platform/WinTypes.h"

#include <vector>

// Window and control styles the program's templates use (the old platform's values).
inline constexpr DWORD WS_POPUP = 0x80000000u;
inline constexpr DWORD WS_VISIBLE = 0x10000000u;
inline constexpr DWORD WS_DISABLED = 0x08000000u;
inline constexpr DWORD WS_CAPTION = 0x00C00000u;
inline constexpr DWORD WS_SYSMENU = 0x00080000u;
inline constexpr DWORD DS_MODALFRAME = 0x00000080u;

inline constexpr DWORD ES_READONLY = 0x0800u;

inline constexpr DWORD SS_CENTER = 0x0001u;

inline constexpr DWORD LBS_SORT = 0x0002u;

// The kinds of control a template can hold.
enum class DlgControl {
    PushButton,
    DefPushButton,
    Static, // left-aligned static text, wrapping at the right edge
    GroupBox,
    Edit, // single line
    ListBox,
    CheckBox,  // automatic check box: a click toggles it
    Icon,      // the application's icon (text unused)
    OwnerDraw, // a white box the dialog draws itself (CDialog::OnDrawItem), with a border
};

// The id of a control that nobody addresses (static texts, group boxes).
inline constexpr int IDC_STATIC = -1;

struct DlgItemTemplate {
    DlgControl kind;
    int id;
    const char* text; // UTF-8; empty for edits and list boxes
    int x, y;         // dialog units from the dialog's client area
    int cx, cy;
    // Styles beyond the kind's own: for edits ES_READONLY, for list boxes LBS_SORT, for static
    // texts SS_CENTER, for any control WS_DISABLED. Edits
    // always scroll horizontally and have a border and a tab stop; list boxes always notify,
    // have a vertical scroll bar and a border; a list box sorts only with LBS_SORT.
    DWORD style = 0;
};

struct DlgTemplate {
    UINT id;
    const char* caption;  // UTF-8
    int cx, cy;           // client area in dialog units
    const char* fontFace; // "system" is the platform's Japanese dialog font
    int pointSize;
    DWORD style;
    std::vector<DlgItemTemplate> items; // in tab order
};

// The template stays owned by the caller and must outlive every dialog built from it. A second
// registration of an id replaces the first.
void RegisterDialogTemplate(const DlgTemplate& dialogTemplate);
// The template registered under id, or null.
const DlgTemplate* FindDialogTemplate(UINT id);
