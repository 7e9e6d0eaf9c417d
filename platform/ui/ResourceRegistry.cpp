#include "platform/ui/ResourceRegistry.h"

#include "platform/text/CodePage.h"
#include "platform/ui/AfxRes.h"

#include <map>

namespace {
template <typename T> std::map<UINT, T>& Table() {
    static std::map<UINT, T> table;
    return table;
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
    auto& t = Table<MenuTag>();
    auto it = t.find(id);
    return it == t.end() ? nullptr : &it->second.items;
}

const std::vector<AccelResource>* AfxFindAccelerators(UINT id) {
    auto& t = Table<AccelTag>();
    auto it = t.find(id);
    return it == t.end() ? nullptr : &it->second.table;
}

const char* const* AfxFindBitmap(UINT id) {
    auto& t = Table<BitmapTag>();
    auto it = t.find(id);
    return it == t.end() ? nullptr : it->second.xpm;
}

const char* const* AfxFindIcon(UINT id) {
    auto& t = Table<IconTag>();
    auto it = t.find(id);
    return it == t.end() ? nullptr : it->second.xpm;
}

BOOL AfxLoadString(UINT id, CString& out) {
    auto& t = Strings();
    auto it = t.find(id);
    if (it == t.end()) {
        out.Empty();
        return FALSE;
    }
    out = Sjis(it->second.text);
    return TRUE;
}

CString AfxLoadString(UINT id) {
    CString s;
    AfxLoadString(id, s);
    return s;
}
