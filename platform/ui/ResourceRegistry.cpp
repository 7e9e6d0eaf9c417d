/*
 * Keeps resources in one static map per kind and hands them out by id. Registering fills the maps
 * and replaces an entry whose id is already there; the find functions give back pointers into the
 * maps or null. Strings take a path of their own, which puts the framework's texts in place before
 * the first lookup or registration. Nothing here locks.
 */
#include "platform/ui/ResourceRegistry.h"

#include "platform/text/CodePage.h"
#include "platform/ui/AfxRes.h"

#include <map>

namespace {
// The map is made on first call, so registering from another file's static initialiser works too.
// The tag types keep kinds apart: bitmaps and icons have the same pointer type and would otherwise
// share one map and its ids.
template <typename T> std::map<UINT, T>& Table() {
    static std::map<UINT, T> table;
    return table;
}
// The resource of kind T registered under id, or null.
template <typename T> const T* Find(UINT id) {
    // The pointer stays good while other ids are added, since std::map does not move its entries.
    const auto& t = Table<T>();
    const auto it = t.find(id);
    return it == t.end() ? nullptr : &it->second;
}
struct MenuTag {
    std::vector<MenuItemResource> items;
};
struct AccelTag {
    std::vector<AccelResource> table;
};
struct BitmapTag {
    const char* const* xpm;
};
struct IconTag {
    const char* const* xpm;
};
struct StringTag {
    const char* text;
};

// The framework's own texts that the program shows.
const StringResource kFrameworkStrings[] = {
    {AFX_IDP_FAILED_TO_CREATE_DOC, "空のドキュメント生成に失敗しました。"},
};

std::map<UINT, StringTag>& Strings() {
    // The lambda runs once, before a caller can add a string, so a program string with a framework
    // id replaces the framework's text and not the reverse.
    static std::map<UINT, StringTag>& table = []() -> std::map<UINT, StringTag>& {
        auto& t = Table<StringTag>();
        for (const StringResource& s : kFrameworkStrings)
            t[s.id] = StringTag{s.text};
        return t;
    }();
    return table;
}
} // namespace

void AfxRegisterMenu(UINT id, std::vector<MenuItemResource> items) {
    Table<MenuTag>()[id] = MenuTag{std::move(items)};
}

void AfxRegisterAccelerators(UINT id, std::vector<AccelResource> table) {
    Table<AccelTag>()[id] = AccelTag{std::move(table)};
}

void AfxRegisterStrings(const StringResource* table, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        Strings()[table[i].id] = StringTag{table[i].text};
}

void AfxRegisterBitmap(UINT id, const char* const* xpm) {
    Table<BitmapTag>()[id] = BitmapTag{xpm};
}

void AfxRegisterIcon(UINT id, const char* const* xpm) {
    Table<IconTag>()[id] = IconTag{xpm};
}

const std::vector<MenuItemResource>* AfxFindMenu(UINT id) {
    const MenuTag* menu = Find<MenuTag>(id);
    return menu ? &menu->items : nullptr;
}

const std::vector<AccelResource>* AfxFindAccelerators(UINT id) {
    const AccelTag* accelerators = Find<AccelTag>(id);
    return accelerators ? &accelerators->table : nullptr;
}

const char* const* AfxFindBitmap(UINT id) {
    const BitmapTag* bitmap = Find<BitmapTag>(id);
    return bitmap ? bitmap->xpm : nullptr;
}

const char* const* AfxFindIcon(UINT id) {
    const IconTag* icon = Find<IconTag>(id);
    return icon ? icon->xpm : nullptr;
}

BOOL AfxLoadString(UINT id, CString& out) {
    // Goes through Strings() rather than Find, which would miss the framework's texts if nothing
    // had called Strings() yet.
    const auto& t = Strings();
    const auto it = t.find(id);
    const bool found = it != t.end();
    out = found ? Sjis(it->second.text) : CString();
    return found ? TRUE : FALSE;
}

CString AfxLoadString(UINT id) {
    CString s;
    AfxLoadString(id, s);
    return s;
}
