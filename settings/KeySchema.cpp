/*
 * Supplies item names and builds profile keys by joining a name or "Line" and a number with a
 * suffix.
 */
#include "settings/KeySchema.h"

#include "platform/text/CodePage.h"

#include <array>

namespace {
// Converted once, at first use: the conversion runs through the toolkit's code page tables.
const std::array<CString, kItemCount>& ItemNames() {
    // The order must match ItemIndex, since ItemName uses the enum value as the array position.
    static const std::array<CString, kItemCount> names = {
        Sjis("タイトル1"),     Sjis("タイトル2"), Sjis("サブタイトル1"),
        Sjis("サブタイトル2"), Sjis("社名1"),     Sjis("社名2"),
        Sjis("シリアル"),      Sjis("その他1"),   Sjis("その他2")};
    return names;
}
} // namespace

const CString& ItemName(int index) {
    // Static because the function returns a reference, which must outlive the call for an index
    // out of range too.
    static const CString none;
    if (index < 0 || index >= kItemCount)
        return none;
    return ItemNames()[static_cast<std::size_t>(index)];
}

const CString& SerialItemName() {
    return ItemName(kItemSerial);
}

CString ItemKey(const CString& itemName, const char* suffix) {
    return itemName + suffix;
}

CString LineKey(int lineNumber, const char* suffix) {
    return FormatString("Line%d", lineNumber) + suffix;
}

CString LineKey(const CString& lineNumber, const char* suffix) {
    return CString("Line") + lineNumber + suffix;
}
