#include "settings/UndoLabel.h"

#include "platform/profile/ProfileFormat.h"
#include "platform/text/CodePage.h"
#include "settings/KeySchema.h"

#include <string_view>

namespace {
bool Is(std::string_view a, std::string_view b) {
    return profile::EqualNoCase(a, b);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Is(text.substr(0, prefix.size()), prefix);
}

// What one key of a design is part of, as the menu names it.
std::string LabelOfKey(const CProfileStore::KeyEdit& edit) {
    const std::string_view section = edit.section.view();
    const std::string_view key = edit.key.view();
    if (Is(section, kSectionOption))
        return Is(key, kKeyCurTitle) ? Sjis("タイトルの選択").bytes() : Sjis("補助線の色").bytes();
    if (Is(section, kSectionCurSetting))
        return Sjis("タイトルの一覧").bytes();
    if (Is(section, kSectionPrintMode))
        return Sjis("印刷モード").bytes();
    for (int i = 0; i < kItemCount; ++i) {
        const std::string_view name = ItemName(i).view();
        if (!StartsWith(key, name))
            continue;
        const std::string_view rest = key.substr(name.size());
        const std::string item(name);
        if (rest.empty())
            return item + Sjis(" の文字").bytes();
        if (Is(rest, kSuffixXPos) || Is(rest, kSuffixYPos))
            return item + Sjis(" の位置").bytes();
        if (Is(rest, kSuffixFont) || Is(rest, kSuffixFontFace))
            return item + Sjis(" のフォント").bytes();
    }
    for (int n = 1; n <= kDecoLineCount; ++n)
        if (StartsWith(key, LineKey(n, "").view()))
            return Sjis("飾り線").bytes() + std::to_string(n);
    if (Is(key, kKeyInitial) || Is(key, kKeyMax))
        return Sjis("通し番号").bytes();
    return Sjis("レイアウト").bytes();
}

// The item a key of a title belongs to, or empty.
std::string ItemOfKey(const CProfileStore::KeyEdit& edit) {
    for (int i = 0; i < kItemCount; ++i)
        if (StartsWith(edit.key.view(), ItemName(i).view()))
            return ItemName(i).bytes();
    return {};
}
} // namespace

std::string UndoLabelOf(const CProfileJournal::Step& step) {
    std::string label;
    std::string item = step.edits.empty() ? std::string() : ItemOfKey(step.edits.front());
    for (const CProfileStore::KeyEdit& edit : step.edits) {
        // A title's list changes with the sections it names: the list says what happened.
        if (Is(edit.section.view(), kSectionCurSetting))
            return LabelOfKey(edit);
        if (ItemOfKey(edit) != item)
            item.clear();
        const std::string one = LabelOfKey(edit);
        if (label.empty())
            label = one;
        else if (label != one)
            label = Sjis("設定の変更").bytes();
    }
    // Several things of one item (its text and position stored by OK): the item.
    if (label == Sjis("設定の変更").bytes() && !item.empty())
        return item;
    return label;
}
