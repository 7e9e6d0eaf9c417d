// A decoration line on a label: straight, from its start to its end measured from the label
// origin (x right, y down), in a solid pen of its own width and colour.
#include "render/VylcardView.h"

#include "platform/text/Int16.h"
#include "settings/KeySchema.h"
#include "settings/LineColor.h"
#include "settings/ProfileAccess.h"

void CVylcardView::DrawDecoLine(CDC* pDC, int x, int y, CString strTitle, CString strLineNo) {
    int ends[4]; // sx, sy, ex, ey
    int width = 0;
    if (!DecoLineEnds(strTitle, strLineNo, ends, width))
        return; // a line never set up
    // The whole colour, or an old file's red and green (settings/LineColor.h).
    const COLORREF color = CLineColor::Load(strTitle, LineKey(strLineNo, kSuffixLineCol));

    CPen pen(PS_SOLID, width, color);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(Add16(x, ends[0]), Sub16(y, ends[1]));
    pDC->LineTo(Add16(x, ends[2]), Sub16(y, ends[3]));
    pDC->SelectObject(oldPen);
    pen.DeleteObject();
}

// The ends (sx, sy, ex, ey) and width of line strLineNo as stored; FALSE for a line never set up
// (all four ends 0), which draws nothing.
BOOL CVylcardView::DecoLineEnds(CString strTitle, CString strLineNo, int ends[4], int& width) {
    static const char* const kSuffixes[4] = {kSuffixLineSx, kSuffixLineSy, kSuffixLineEx,
                                             kSuffixLineEy};
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        ends[i] = ReadDecimal(strTitle, LineKey(strLineNo, kSuffixes[i]), kDefaultLineCoord);
    }
    ApplyLineDrag(strLineNo, ends); // a line being dragged shows where it would go
    for (int i = 0; i < 4; ++i)
        any = any || ends[i] != 0;
    if (!any)
        return FALSE;
    width = ReadDecimal(strTitle, LineKey(strLineNo, kSuffixLineWidth), kDefaultLineWidth);
    return TRUE;
}
