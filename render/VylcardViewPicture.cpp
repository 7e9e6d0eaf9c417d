// The title's pictures (Image1 to Image4) on every label, under its lines and texts, each at its
// place from the label origin and in its size. A picture that cannot be read is kept in
// m_drawProblems, naming its file, and the rest of the label is drawn.
#include "render/VylcardView.h"

#include "platform/gdi/Picture.h"
#include "platform/text/CodePage.h"
#include "platform/text/Int16.h"
#include "settings/TitlePicture.h"

#include <algorithm>
#include <cmath>

namespace {
// The size drawn: the keys' own, the picture's where they give none, the other side following
// the picture's shape where they give one.
CSize DrawnSize(const CTitlePicture& p, const CPicture& picture) {
    const int naturalW = std::max(1, picture.NaturalWidth());
    const int naturalH = std::max(1, picture.NaturalHeight());
    if (p.width > 0 && p.height > 0)
        return CSize(p.width, p.height);
    if (p.width > 0)
        return CSize(p.width, static_cast<int>(std::lround(1.0 * p.width * naturalH / naturalW)));
    if (p.height > 0)
        return CSize(static_cast<int>(std::lround(1.0 * p.height * naturalW / naturalH)), p.height);
    return CSize(naturalW, naturalH);
}
} // namespace

void CVylcardView::DrawPictures(CDC* pDC, int x, int y, const CString& strTitle) {
    for (int n = 1; n <= kMaxTitlePictures; ++n) {
        const CTitlePicture p = ReadTitlePicture(strTitle, n);
        if (p.path.IsEmpty())
            continue;
        const CPicture::Loaded picture = CPicture::Load(Cp932ToUtf8(p.path));
        if (!picture) {
            NoteDrawProblem(PictureKey(n, ""), p.path,
                            "picture not drawn (" + picture.Error().reason + ")", "");
            continue;
        }
        const CSize size = DrawnSize(p, *picture.Value());
        const int oldMode = pDC->SetMapMode(MM_LOENGLISH);
        pDC->DrawPicture(Add16(x, p.x), Sub16(y, p.y), size.cx, size.cy, *picture.Value());
        pDC->SetMapMode(oldMode);
    }
}

bool CVylcardView::PicturesBox(const CString& strTitle, CRect& box) {
    bool any = false;
    for (int n = 1; n <= kMaxTitlePictures; ++n) {
        const CTitlePicture p = ReadTitlePicture(strTitle, n);
        if (p.path.IsEmpty())
            continue;
        const CPicture::Loaded picture = CPicture::Load(Cp932ToUtf8(p.path));
        if (!picture)
            continue;
        const CSize size = DrawnSize(p, *picture.Value());
        // y grows upwards: the picture goes down from its point.
        const CRect one(p.x, -p.y, p.x + size.cx, -p.y - size.cy);
        if (!any) {
            box = one;
            any = true;
            continue;
        }
        box.left = std::min(box.left, one.left);
        box.right = std::max(box.right, one.right);
        box.top = std::max(box.top, one.top);
        box.bottom = std::min(box.bottom, one.bottom);
    }
    return any;
}
