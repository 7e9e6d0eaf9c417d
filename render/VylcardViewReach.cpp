// Which label origins can show anything in a surface's clip box. A label draws its texts and its
// decoration lines at 16-bit positions measured from its origin, each wrapping on its own; the
// sets below hold every origin from which one of them can reach the clip box, x and y apart
// (so a label is drawn when some item can reach the box across and some item down: never too
// few, at times a few too many).
#include "platform/text/Int16.h"
#include "render/ClipSpan.h"
#include "render/VylcardView.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr std::int64_t kMin16 = -32768;
constexpr std::int64_t kMax16 = 32767;

// Origins o from which the 16-bit point wrap(o + offset) lies in [lo, hi].
void AddPoint(CWrapSet& origins, std::int64_t offset, std::int64_t lo, std::int64_t hi) {
    lo = std::max(lo, kMin16);
    hi = std::min(hi, kMax16);
    if (lo <= hi)
        origins.AddWrapped(lo - offset, hi - offset);
}

// Origins o from which a line between wrap(o + a) and wrap(o + b), reach units thick on each
// side, can meet [lo, hi]. While neither end wraps the line moves with the origin; an end that
// wraps throws the line across the whole range, so those origins all count.
void AddSegment(CWrapSet& origins, std::int64_t a, std::int64_t b, std::int64_t reach,
                std::int64_t lo, std::int64_t hi) {
    const std::int64_t dMin = std::min(a, b);
    const std::int64_t dMax = std::max(a, b);
    origins.AddPlain(lo - reach - dMax, hi + reach - dMin);
    if (dMax > 0)
        origins.AddPlain(kMax16 + 1 - dMax, kMax16);
    if (dMin < 0)
        origins.AddPlain(kMin16, kMin16 - 1 - dMin);
}
} // namespace

void CVylcardView::LabelOriginsInView(CDC* pDC, const CString& strTitle, CWrapSet& originsX,
                                      CWrapSet& originsY) {
    // Texts are written in MM_LOENGLISH whatever the view's units; lines in the view's.
    const int viewMode = pDC->SetMapMode(MM_LOENGLISH);
    const CClipSpan textClip = CClipSpan::Of(pDC);
    pDC->SetMapMode(viewMode);
    const CClipSpan lineClip = CClipSpan::Of(pDC);

    if (!textClip.empty) {
        for (int index : kItemDrawingOrder) {
            CRect box;
            int xpos = 0;
            int ypos = 0;
            if (!ItemTextBox(pDC, strTitle, ItemName(index), box, xpos, ypos))
                continue;
            const std::int64_t s = textClip.slack;
            // The text's point is (origin x + xpos, origin y - ypos); its box is relative to it,
            // with y growing upwards (top is the greater y).
            AddPoint(originsX, xpos, textClip.left - box.right - s, textClip.right - box.left + s);
            AddPoint(originsY, -static_cast<std::int64_t>(ypos), textClip.low - box.top - s,
                     textClip.high - box.bottom + s);
        }
    }
    if (!textClip.empty) {
        // The pictures, drawn in MM_LOENGLISH from the label origin like the texts.
        CRect box;
        if (PicturesBox(strTitle, box)) {
            const std::int64_t s = textClip.slack + 1;
            AddPoint(originsX, 0, textClip.left - box.right - s, textClip.right - box.left + s);
            AddPoint(originsY, 0, textClip.low - box.top - s, textClip.high - box.bottom + s);
        }
    }
    if (!lineClip.empty) {
        static const char* const kLineNumbers[kDecoLineCount] = {"1", "2", "3"};
        for (const char* n : kLineNumbers) {
            int ends[4] = {};
            int width = 0;
            if (!DecoLineEnds(strTitle, n, ends, width))
                continue;
            // A round-ended pen reaches half its width past the line on every side.
            const std::int64_t reach = std::max(0, width) / 2 + 1 + lineClip.slack;
            AddSegment(originsX, ends[0], ends[2], reach, lineClip.left, lineClip.right);
            AddSegment(originsY, -static_cast<std::int64_t>(ends[1]),
                       -static_cast<std::int64_t>(ends[3]), reach, lineClip.low, lineClip.high);
        }
    }
}
