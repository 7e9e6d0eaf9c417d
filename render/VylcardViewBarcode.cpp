// Items drawn as barcodes or QR codes of their text (after "%i" and "%{...}"), in the item's
// colour, the symbol's top-left corner at the item's point. A text the kind cannot carry draws
// nothing and is kept in m_drawProblems: a label must never carry a different code.
#include "render/VylcardView.h"

#include "platform/gdi/Barcode.h"
#include "settings/ItemBarcode.h"

#include <algorithm>

namespace {
constexpr std::size_t kMaxDrawProblems = 100;
// The widest symbol libzint makes, in modules; a module is at least one device pixel.
constexpr int kMaxModules = 1152;
} // namespace

bool CVylcardView::DrawItemBarcode(CDC* pDC, int x, int y, const CString& strTitle,
                                   const CString& strItem, const CString& text, COLORREF color) {
    const CItemBarcode barcode = ReadItemBarcode(strTitle, strItem);
    if (barcode.kind == BarcodeKind::None)
        return false;
    const BarcodeResult encoded = EncodeBarcode(barcode.kind, text);
    if (!encoded.symbol) {
        const std::string reason = std::string("not drawn as ") + BarcodeKindName(barcode.kind) +
                                   " (" + encoded.error + ")";
        NoteDrawProblem(strItem, text, reason, BarcodeKindName(barcode.kind));
        return true;
    }
    pDC->DrawBarcode(x, y, barcode.width, barcode.height, *encoded.symbol, color);
    return true;
}

void CVylcardView::NoteDrawProblem(const CString& item, const CString& text,
                                   const std::string& reason, const std::string& kind) {
    const bool known =
        std::any_of(m_drawProblems.begin(), m_drawProblems.end(),
                    [&](const CDrawProblem& p) { return p.item == item && p.reason == reason; });
    if (!known && m_drawProblems.size() < kMaxDrawProblems)
        m_drawProblems.push_back({item, text, reason, kind});
}

bool CVylcardView::ItemBarcodeBox(CDC* pDC, const CString& strTitle, const CString& strItem,
                                  CRect& box) {
    const CItemBarcode barcode = ReadItemBarcode(strTitle, strItem);
    if (barcode.kind == BarcodeKind::None)
        return false;
    // Modules of one device pixel can make a long code wider than its box.
    const int oldMode = pDC->SetMapMode(MM_LOENGLISH);
    const int widest = static_cast<int>(pDC->DeviceToLogicalLength(kMaxModules)) + 1;
    pDC->SetMapMode(oldMode);
    const int across = std::max<int>(barcode.width, widest);
    const int down = std::max<int>(barcode.height, widest);
    box = CRect(0, 0, across, -down); // y grows upwards: the symbol goes down from its point
    return true;
}
