/*
 * Reads an item's barcode kind and size from the title's profile section, starting from a default
 * size for the kind and letting stored sizes replace it.
 */
#include "settings/ItemBarcode.h"

#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"

CItemBarcode DefaultBarcodeSize(BarcodeKind kind) {
    if (kind == BarcodeKind::None)
        return {};
    if (IsMatrixBarcode(kind))
        return {kind, 80, 80};
    return {kind, 150, 50};
}

CItemBarcode ReadItemBarcode(const CString& title, const CString& item) {
    const CString name = AfxGetApp()->GetProfileString(title, ItemKey(item, kSuffixBarcode), "");
    const BarcodeKind kind = BarcodeKindFromName(name.view());
    CItemBarcode barcode = DefaultBarcodeSize(kind);
    if (kind == BarcodeKind::None)
        return barcode;
    const std::int16_t width = ReadDecimal(title, ItemKey(item, kSuffixBarcodeWidth), "0");
    const std::int16_t height = ReadDecimal(title, ItemKey(item, kSuffixBarcodeHeight), "0");
    // Each side is replaced on its own, and zero, negative or absent keeps the default: a matrix
    // code with only a width of 120 stored becomes 120 by 80.
    if (width > 0)
        barcode.width = width;
    if (height > 0)
        barcode.height = height;
    return barcode;
}
