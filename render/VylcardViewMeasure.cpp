// The width of an item's stored text in its stored font, for the item dialog's centring and
// right alignment. It is measured on the view's own window, in the drawing's units, so that it
// matches what the drawing puts on the label.
#include "render/VylcardView.h"

#include "platform/gdi/FontMapper.h"
#include "platform/text/Int16.h"
#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"
#include "settings/ProfileFont.h"

namespace {
constexpr int kMeasureAttempts = 10; // the window's context may be busy for a moment
}

int CVylcardView::MeasureItemText(CString strItem, int* columnWidth) {
    const CString title = ReadCurrentTitle();
    const CString text = AfxGetApp()->GetProfileString(title, strItem, kDefaultItemText);

    LOGFONT logFont{};
    COLORREF unusedColor = RGB(0, 0, 0);
    CProfileFont::ParseValue(kDefaultFontValue, logFont, unusedColor);
    CProfileFont fontLoader;
    CFont font;
    const bool haveFont =
        fontLoader.Load(title, strItem, logFont, unusedColor) && font.CreateFontIndirect(&logFont);

    const bool writesDown =
        haveFont && logFont.lfEscapement == 2700 && IsVerticalFace(CString(logFont.lfFaceName));
    if (columnWidth != nullptr)
        *columnWidth = -1;
    int result = -1;
    if (text.IsEmpty()) {
        result = 0;
    } else {
        CRect rect(0, 0, 0, 0);
        for (int attempt = 0; attempt < kMeasureAttempts; ++attempt) {
            CDC* dc = CDC::FromHandle(GetDC());
            if (dc == nullptr)
                continue;
            dc->SetMapMode(MM_LOENGLISH);
            CFont* oldFont = haveFont ? dc->SelectObject(&font) : nullptr;
            // DT_NOPREFIX: the drawing writes every ampersand, so the measure must count them
            // all; taken as mnemonic prefixes they put a centred or right-aligned text off its
            // place.
            dc->DrawText(text, -1, &rect, DT_CALCRECT | DT_NOPREFIX);
            dc->SetMapMode(m_nViewMapMode);
            if (oldFont != nullptr)
                dc->SelectObject(oldFont);
            ReleaseDC(dc);
            const std::int16_t width = Sub16(rect.right, rect.left);
            if (width != 0) {
                result = width;
                if (columnWidth != nullptr && writesDown)
                    *columnWidth = Sub16(rect.top, rect.bottom);
                break;
            }
        }
    }
    font.DeleteObject();
    return result;
}
