// The position being typed in the item dialog, shown on screen before it is stored: the sheet
// follows the X and Y fields key by key as it follows the text, while the file, the printer and
// every output keep the stored position until the dialog stores it.
#include "render/VylcardView.h"

#include "settings/KeySchema.h"

void CVylcardView::ShowTypedPosition(const CString& strTitle, const CString& strItem,
                                     std::optional<int> x, std::optional<int> y) {
    std::optional<CTypedPosition> typed;
    if (x || y)
        typed = CTypedPosition{strTitle, strItem, x, y};
    if (typed == m_typedPosition)
        return;
    m_typedPosition = typed;
    Invalidate(FALSE);
}

void CVylcardView::ClearTypedPosition() {
    if (!m_typedPosition)
        return;
    m_typedPosition.reset();
    Invalidate(FALSE);
}

void CVylcardView::ApplyScreenPosition(const CString& strTitle, const CString& strItem, int& xpos,
                                       int& ypos) const {
    // A drag moves the stored position and writes it on release: while it runs, the item
    // shows where the drag would put it.
    if (m_drag.moved && m_drag.target.kind == CSheetTarget::Kind::Item &&
        ItemName(m_drag.target.index) == strItem) {
        ApplyDrag(strItem, xpos, ypos);
        return;
    }
    // The typed position belongs to the open item dialog: one that a dialog closed with, its
    // store having failed, is not drawn.
    if (!m_bItemDlgOpen || !m_typedPosition || m_typedPosition->title != strTitle ||
        m_typedPosition->item != strItem)
        return;
    if (m_typedPosition->x)
        xpos = *m_typedPosition->x;
    if (m_typedPosition->y)
        ypos = *m_typedPosition->y;
}
