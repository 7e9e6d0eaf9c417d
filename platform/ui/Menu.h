#pragma once
// CMenu: a menu loaded from a menu resource. A loaded menu is a tree of items in code page 932;
// its popups are reachable through GetSubMenu, and TrackPopupMenu shows one as a context menu
// whose chosen command goes to the owner window like a menu command.

#include "platform/WinTypes.h"
#include "platform/text/String.h"
#include "platform/ui/MenuResource.h"

#include <memory>
#include <vector>

class CWnd;

struct CMenuNode {
    UINT flags = MF_STRING;
    UINT id = 0;
    CString text; // code page 932, in the resource's form (mnemonic marks, tab and key text)
    std::vector<CMenuNode> items;
};

class CMenu {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // FALSE when no menu resource has the id.
    BOOL LoadMenu(UINT id);
    BOOL DestroyMenu();

    UINT GetMenuItemCount() const;
    // The item's command id; 0 for a separator, 0xFFFFFFFF for a popup or a bad position.
    UINT GetMenuItemID(int position) const;
    // The item's text in the resource's form; by position or by command.
    CString GetMenuString(UINT item, UINT flags) const;
    UINT GetMenuState(UINT item, UINT flags) const;
    // The popup at position, owned by this menu; null when the item is no popup.
    CMenu* GetSubMenu(int position);

    // Shows the menu at the screen point and waits for a choice. Before it opens the owner's
    // command route runs enabling for its items; a chosen command is then sent to the owner as a
    // menu command. TRUE when a command was chosen.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);

    const CMenuNode* Node() const { return m_node; }

private:
    const CMenuNode* FindItem(UINT item, UINT flags) const;
    const CMenuNode* ItemAt(int position) const; // null for a bad position

    std::shared_ptr<CMenuNode> m_root; // the loaded resource (only the top-level menu owns it)
    const CMenuNode* m_node = nullptr;
    std::vector<std::unique_ptr<CMenu>> m_subMenus;
};

// The resource's menu tree converted to code page 932, or null.
std::shared_ptr<CMenuNode> AfxLoadMenuTree(UINT id);

// Menu text as the toolkit shows it: the Latin letter of "(" 0x1E L 0x1F K ")" becomes the
// mnemonic "(&L)", a lone '&' stays the mnemonic mark it was, the tab and key text stay. UTF-8.
std::string MenuTextForDisplay(const CString& text);
