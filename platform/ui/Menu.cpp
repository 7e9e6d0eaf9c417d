/*
 * Converts menu resources into CMenuNode trees and answers queries on them. The menu that loaded a
 * tree keeps it alive through m_root, while its m_node and those of the popups from GetSubMenu
 * merely point into it. Those popups therefore last only until the loading menu is reloaded,
 * destroyed or deleted. TrackPopupMenu builds a temporary QMenu from the node, and display text is
 * derived from the stored bytes at that point.
 */
#include "platform/ui/Menu.h"

#include "platform/text/CodePage.h"
#include "platform/text/QtText.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MenuBuilder.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/WndImpl.h"

#include <QAction>
#include <QMenu>

namespace {
CMenuNode ConvertItem(const MenuItemResource& res) {
    CMenuNode node;
    node.flags = res.flags;
    node.id = res.id;
    node.text = Sjis(res.text);
    for (const MenuItemResource& child : res.items)
        node.items.push_back(ConvertItem(child));
    return node;
}
} // namespace

std::shared_ptr<CMenuNode> AfxLoadMenuTree(UINT id) {
    const std::vector<MenuItemResource>* res = AfxFindMenu(id);
    // The resource is a bare list of items, so it is wrapped in an unnamed popup to give the tree
    // a single root whose items are the top level.
    return res ? std::make_shared<CMenuNode>(ConvertItem(MenuPopup("", *res))) : nullptr;
}

std::string MenuTextForDisplay(const CString& text) {
    // The mnemonic marks are plain ASCII bytes, so they can be replaced in the code page 932
    // bytes before conversion: a trail byte of a double-byte character is never below 0x40.
    const std::string& in = text.bytes();
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (IsCp932LeadByte(c) && i + 1 < in.size()) {
            out += in[i];
            out += in[++i];
            continue;
        }
        // For "(" 0x1E F 0x1F K ")" with a one-byte K, i is 1 and "&F" is written; j goes from 3
        // past 0x1F and K to 5, so ")" is read next and the result is "(&F)".
        if (c == 0x1E && i + 1 < in.size()) {
            // 0x1E latin 0x1F kana: the Latin letter is the mnemonic; the kana key has no
            // counterpart in the toolkit and is not shown.
            out += '&';
            out += in[i + 1];
            std::size_t j = i + 2;
            if (j < in.size() && in[j] == 0x1F) {
                ++j;
                if (j < in.size())
                    j += IsCp932LeadByte(static_cast<unsigned char>(in[j])) ? 2 : 1;
            }
            // The loop's own increment then lands on j. If the text ends within a two-byte kana, j
            // lies beyond the end and the loop stops.
            i = j - 1;
            continue;
        }
        out += in[i];
    }
    return Cp932ToUtf8(CString(out));
}

CMenu::CMenu() = default;
CMenu::~CMenu() = default;

BOOL CMenu::LoadMenu(UINT id) {
    // The old tree goes first, so a failed load leaves the menu empty and not with its former
    // items.
    DestroyMenu();
    m_root = AfxLoadMenuTree(id);
    m_node = m_root.get();
    return m_node ? TRUE : FALSE;
}

// Deletes the popups that GetSubMenu handed out; pointers to them must not be used afterwards. On
// such a popup m_root is empty, so the call only detaches it and the tree stays with the menu that
// loaded it.
BOOL CMenu::DestroyMenu() {
    const BOOL had = m_node ? TRUE : FALSE;
    m_subMenus.clear();
    m_root.reset();
    m_node = nullptr;
    return had;
}

UINT CMenu::GetMenuItemCount() const {
    return m_node ? static_cast<UINT>(m_node->items.size()) : 0xFFFFFFFFu;
}

UINT CMenu::GetMenuItemID(int position) const {
    const CMenuNode* item = ItemAt(position);
    return item && !(item->flags & MF_POPUP) ? item->id : 0xFFFFFFFFu;
}

const CMenuNode* CMenu::ItemAt(int position) const {
    return position >= 0 ? FindItem(static_cast<UINT>(position), MF_BYPOSITION) : nullptr;
}

const CMenuNode* CMenu::FindItem(UINT item, UINT flags) const {
    if (!m_node)
        return nullptr;
    if (flags & MF_BYPOSITION)
        return item < m_node->items.size() ? &m_node->items[item] : nullptr;
    // By command: search the popups too, as the old platform did.
    std::vector<const CMenuNode*> pending{m_node};
    while (!pending.empty()) {
        const CMenuNode* node = pending.back();
        pending.pop_back();
        for (const CMenuNode& child : node->items) {
            if (!(child.flags & (MF_POPUP | MF_SEPARATOR)) && child.id == item)
                return &child;
            if (child.flags & MF_POPUP)
                pending.push_back(&child);
        }
    }
    return nullptr;
}

CString CMenu::GetMenuString(UINT item, UINT flags) const {
    const CMenuNode* node = FindItem(item, flags);
    return node ? node->text : CString();
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
    const CMenuNode* node = FindItem(item, flags);
    if (!node)
        return 0xFFFFFFFFu;
    if (node->flags & MF_POPUP)
        return (node->flags & 0xFF) | (static_cast<UINT>(node->items.size()) << 8);
    return node->flags;
}

CMenu* CMenu::GetSubMenu(int position) {
    const CMenuNode* item = ItemAt(position);
    if (!item || !(item->flags & MF_POPUP))
        return nullptr;
    // Repeated calls for one popup return the same object. The unique_ptr keeps its address valid
    // when the vector grows.
    for (auto& sub : m_subMenus)
        if (sub->m_node == item)
            return sub.get();
    auto sub = std::make_unique<CMenu>();
    sub->m_node = item;
    m_subMenus.push_back(std::move(sub));
    return m_subMenus.back().get();
}

BOOL CMenu::TrackPopupMenu(UINT, int x, int y, CWnd* owner, const RECT*) {
    if (!m_node)
        return FALSE;
    QWidget* parent = WidgetOf(owner);
    QMenu menu(parent);
    // sendOnTrigger stays false here; otherwise the command would reach the owner twice, from the
    // action and from the call below.
    AfxFillQMenu(&menu, *m_node, owner);
    QAction* chosen = menu.exec(QPoint(x, y));
    if (!chosen || !chosen->isEnabled())
        return FALSE;
    // The action belongs to the local menu, so only its id is carried on. An id of 0 counts as no
    // choice.
    const UINT id = chosen->data().toUInt();
    if (id == 0 || !owner)
        return FALSE;
    // The chosen item arrives at the owner as a menu command, after the menu has closed.
    owner->OnCommand(id, CN_COMMAND);
    return TRUE;
}
