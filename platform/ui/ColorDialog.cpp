/*
 * Asks for a colour modally, through the installed handler if there is one and otherwise through
 * Qt's dialog; cancelling either leaves m_color as it was.
 */
#include "platform/ui/ColorDialog.h"

#include "platform/gdi/QtColor.h"
#include "platform/ui/ModalRun.h"

#include <QColorDialog>

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent)
    : m_initial(initial), m_flags(flags), m_parent(parent), m_color(initial) {}

int CColorDialog::DoModal() {
    // The handler gets the initial colour and the flags unprocessed, so the black default below
    // does not apply to it.
    if (const ui_seam::ColorDialogHandler& handler = ui_seam::Installed().colorDialog) {
        const std::optional<COLORREF> chosen = handler(m_initial, m_flags);
        if (!chosen)
            return IDCANCEL;
        m_color = *chosen;
        return IDOK;
    }
    // Without CC_RGBINIT the dialog starts from its own choice (black), not the caller's.
    const QColor start = (m_flags & CC_RGBINIT) ? ToQColor(m_initial) : QColor(Qt::black);
    QColorDialog dialog(start, ModalOwner(m_parent));
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    // m_initial stays unchanged, so a second DoModal starts from the constructor's colour or
    // black, not from this choice.
    m_color = FromQColor(dialog.selectedColor());
    return IDOK;
}
