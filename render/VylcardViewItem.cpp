// A text item on a label: its stored text at its stored position from the label origin, in its
// stored font and colour. The serial item's first "%i" becomes the view's serial counter.
#include "render/VylcardView.h"

#include "platform/text/Int16.h"
#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"
#include "settings/ProfileFont.h"
#include "settings/SerialRun.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
constexpr int kMergedTextReach = 3000; // 30 inches

// A LOGFONT with the record's default values, so that a record that cannot be read still draws
// in black rather than in whatever the stack held.
LOGFONT DefaultItemFont(COLORREF& color) {
    LOGFONT lf{};
    color = RGB(0, 0, 0);
    CProfileFont::ParseValue(kDefaultFontValue, lf, color);
    return lf;
}

// Selects the item's stored font (made in font) into pDC and sets color to its stored colour,
// the record's defaults where it cannot be read; the font it replaced, or null when none was
// selected.
CFont* SelectItemFont(CDC* pDC, const CString& title, const CString& item, CFont& font,
                      COLORREF& color) {
    LOGFONT logFont = DefaultItemFont(color);
    CProfileFont fontLoader;
    font.SetUprightDigits(
        ReadDecimal(title, ItemKey(item, kSuffixUprightDigits), kDefaultUprightDigits) != 0);
    if (fontLoader.Load(title, item, logFont, color) && font.CreateFontIndirect(&logFont))
        return pDC->SelectObject(&font);
    return nullptr;
}
} // namespace

BOOL CVylcardView::DrawItemText(CDC* pDC, int x, int y, CString strTitle, CString strItem) {
    CWinApp* app = AfxGetApp();
    CString text = app->GetProfileString(strTitle, strItem, kDefaultItemText);
    if (strItem == SerialItemName()) {
        if (text.IsEmpty())
            return TRUE;
        const int at = text.Find(kSerialPlaceholder);
        if (at >= 0) {
            text = text.Left(at) + FormatString("%d", m_nSerial) + text.Mid(at + 2);
            if (m_nSerial > m_nSerialMax)
                return FALSE;
            m_nSerial = Add16(m_nSerial, 1); // wraps past 32767 as the 16-bit counter did
        }
    }
    text = MergeLabelText(text);
    if (text.IsEmpty())
        return TRUE;

    int xpos = ReadDecimal(strTitle, ItemKey(strItem, kSuffixXPos), kDefaultItemPos);
    int ypos = ReadDecimal(strTitle, ItemKey(strItem, kSuffixYPos), kDefaultItemPos);
    if (!pDC->IsPrinting())
        ApplyScreenPosition(strTitle, strItem, xpos, ypos); // dragged or typed: where it would go

    COLORREF color = RGB(0, 0, 0);
    CFont font;
    CFont* oldFont = SelectItemFont(pDC, strTitle, strItem, font, color);

    pDC->SetMapMode(MM_LOENGLISH);
    pDC->SetTextColor(color);
    // The point is the top-left corner of the text's cell; y grows upwards.
    if (!DrawItemBarcode(pDC, Add16(x, xpos), Sub16(y, ypos), strTitle, strItem, text, color))
        pDC->TextOut(Add16(x, xpos), Sub16(y, ypos), text, text.GetLength());

    if (oldFont != nullptr)
        pDC->SelectObject(oldFont);
    pDC->SetMapMode(m_nViewMapMode);
    pDC->SetTextColor(RGB(0, 0, 0));
    font.DeleteObject();
    return TRUE;
}

// What DrawItemText can touch for this item on any label, relative to the point its text is
// written at, in the font it would draw with. A numbered serial item's text changes from label to
// label: its box holds every number the counter can show, one digit long up to "-" and five of
// the widest digit (a text is laid out by its characters' advances alone, so no other number
// reaches further). FALSE when the item draws nothing.
BOOL CVylcardView::ItemTextBox(CDC* pDC, CString strTitle, CString strItem, CRect& box, int& xpos,
                               int& ypos) {
    const CString text = AfxGetApp()->GetProfileString(strTitle, strItem, kDefaultItemText);
    if (text.IsEmpty())
        return FALSE;
    std::vector<CString> shown;
    const int at = strItem == SerialItemName() ? text.Find(kSerialPlaceholder) : -1;
    if (at >= 0) {
        const CString before = text.Left(at);
        const CString after = text.Mid(at + 2);
        for (char digit = '0'; digit <= '9'; ++digit) {
            shown.push_back(before + CString(std::string(1, digit)) + after);
            shown.push_back(before + CString("-" + std::string(5, digit)) + after);
        }
    } else {
        shown.push_back(text);
    }
    xpos = ReadDecimal(strTitle, ItemKey(strItem, kSuffixXPos), kDefaultItemPos);
    ypos = ReadDecimal(strTitle, ItemKey(strItem, kSuffixYPos), kDefaultItemPos);
    if (!pDC->IsPrinting())
        ApplyScreenPosition(strTitle, strItem, xpos, ypos);
    if (ItemBarcodeBox(pDC, strTitle, strItem, box))
        return TRUE;

    COLORREF color = RGB(0, 0, 0);
    CFont font;
    CFont* oldFont = SelectItemFont(pDC, strTitle, strItem, font, color);
    const int oldMode = pDC->SetMapMode(MM_LOENGLISH);
    bool first = true;
    for (const CString& candidate : shown) {
        const CRect one = pDC->GetTextBox(0, 0, candidate);
        if (first) {
            box = one;
            first = false;
            continue;
        }
        box.left = std::min(box.left, one.left);
        box.right = std::max(box.right, one.right);
        box.top = std::max(box.top, one.top); // y grows upwards
        box.bottom = std::min(box.bottom, one.bottom);
    }
    pDC->SetMapMode(oldMode);
    if (oldFont != nullptr)
        pDC->SelectObject(oldFont);
    font.DeleteObject();
    // A merged text is as long as its row makes it: it may reach far to either side (it keeps
    // its one line, and so its height).
    if (ItemTextIsMerged(strTitle, strItem)) {
        box.left -= kMergedTextReach;
        box.right += kMergedTextReach;
    }
    return TRUE;
}
