#pragma once
// Resource structures of menus and accelerator tables, as the program's resource files (app/)
// describe them. Texts are UTF-8 literals in the source and become code page 932 when loaded.
//
// Menu texts keep the old platform's form: "name(" 0x1E latin 0x1F kana ")" marks a mnemonic with
// a Latin and a kana key, and a tab separates the key text shown at the right edge.

#include "platform/WinTypes.h"

#include <vector>

// Menu item flags (the old platform's values).
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;

struct MenuItemResource {
    UINT flags = MF_STRING;
    UINT id = 0;                         // command id; 0 for popups and separators
    const char* text = "";               // UTF-8
    std::vector<MenuItemResource> items; // the popup's items
};

// A command item, a popup, a separator.
inline MenuItemResource MenuCommand(const char* text, UINT id, UINT flags = MF_STRING) {
    return MenuItemResource{flags, id, text, {}};
}
inline MenuItemResource MenuPopup(const char* text, std::vector<MenuItemResource> items) {
    return MenuItemResource{MF_POPUP, 0, text, std::move(items)};
}
inline MenuItemResource MenuSeparator() {
    return MenuItemResource{MF_SEPARATOR, 0, "", {}};
}

// Accelerator flags and the virtual keys the program binds.
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_RETURN = 0x0D;
inline constexpr WORD VK_ESCAPE = 0x1B;
inline constexpr WORD VK_LEFT = 0x25;
inline constexpr WORD VK_UP = 0x26;
inline constexpr WORD VK_RIGHT = 0x27;
inline constexpr WORD VK_DOWN = 0x28;
inline constexpr WORD VK_INSERT = 0x2D;
inline constexpr WORD VK_DELETE = 0x2E;
inline constexpr WORD VK_F1 = 0x70;
inline constexpr WORD VK_F6 = 0x75;
inline constexpr WORD VK_ADD = 0x6B;      // the keypad's plus
inline constexpr WORD VK_SUBTRACT = 0x6D; // the keypad's minus
inline constexpr WORD VK_OEM_PLUS = 0xBB; // "+" (and "=" and ";" keys that carry it)
inline constexpr WORD VK_OEM_MINUS = 0xBD;

struct AccelResource {
    BYTE fVirt; // FVIRTKEY with FSHIFT, FCONTROL, FALT
    WORD key;   // virtual key; letters and digits are their upper-case ASCII codes
    UINT cmd;
};
