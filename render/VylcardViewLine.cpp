// A decoration line on a label: straight, from its start to its end measured from the label
// origin (x right, y down), in a solid pen of its own width and colour.
#include "render/VylcardView.h"

#include "platform/text/Int16.h"
#include "settings/KeySchema.h"
#include "settings/LineColor.h"
#include "settings/ProfileAccess.h"

void CVylcardView::DrawDecoLine(CDC* pDC, int x, int y, CString strTitle, CString strLineNo) {
    const std::int16_t sx =
        ReadDecimal(strTitle, LineKey(strLineNo, kSuffixLineSx), kDefaultLineCoord);
    const std::int16_t sy =
        ReadDecimal(strTitle, LineKey(strLineNo, kSuffixLineSy), kDefaultLineCoord);
    const std::int16_t ex =
        ReadDecimal(strTitle, LineKey(strLineNo, kSuffixLineEx), kDefaultLineCoord);
    const std::int16_t ey =
        ReadDecimal(strTitle, LineKey(strLineNo, kSuffixLineEy), kDefaultLineCoord);
    if (sx == 0 && sy == 0 && ex == 0 && ey == 0)
        return; // a line never set up
    const std::int16_t width =
        ReadDecimal(strTitle, LineKey(strLineNo, kSuffixLineWidth), kDefaultLineWidth);
    // The whole colour, or an old file's red and green (settings/LineColor.h).
    const COLORREF color = CLineColor::Load(strTitle, LineKey(strLineNo, kSuffixLineCol));

    CPen pen(PS_SOLID, width, color);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(Add16(x, sx), Sub16(y, sy));
    pDC->LineTo(Add16(x, ex), Sub16(y, ey));
    pDC->SelectObject(oldPen);
    pen.DeleteObject();
}

// The ends and width DrawDecoLine would draw line strLineNo with; FALSE when it draws nothing.
BOOL CVylcardView::DecoLineEnds(CString strTitle, CString strLineNo, int ends[4], int& width) {
    static const char* const kSuffixes[4] = {kSuffixLineSx, kSuffixLineSy, kSuffixLineEx,
                                             kSuffixLineEy};
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        ends[i] = ReadDecimal(strTitle, LineKey(strLineNo, kSuffixes[i]), kDefaultLineCoord);
        any = any || ends[i] != 0;
    }
    if (!any)
        return FALSE;
    width = ReadDecimal(strTitle, LineKey(strLineNo, kSuffixLineWidth), kDefaultLineWidth);
    return TRUE;
}
