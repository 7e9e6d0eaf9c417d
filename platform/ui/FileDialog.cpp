/*
 * Asks an installed handler for the file when there is one, else Qt's open-file dialog. Both ways
 * set m_path only on IDOK, so a cancelled run leaves the earlier path in place.
 */
#include "platform/ui/FileDialog.h"

#include "platform/text/QtText.h"
#include "platform/ui/ModalRun.h"

#include <QFileDialog>

#include <utility>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(const CString& caption, const CString& filter, std::string startUtf8,
                         CWnd* parent)
    : m_caption(caption), m_filter(filter), m_start(std::move(startUtf8)), m_parent(parent) {}

int CFileDialog::DoModal() {
    if (const ui_seam::FileDialogHandler& handler = ui_seam::Installed().fileDialog) {
        std::optional<std::string> chosen = handler(m_start, m_filter);
        // An empty path counts as cancelling, matching the empty string Qt returns below.
        if (!chosen || chosen->empty())
            return IDCANCEL;
        m_path = std::move(*chosen);
        return IDOK;
    }
    const QString chosen =
        QFileDialog::getOpenFileName(ModalOwner(m_parent), ToQString(m_caption),
                                     QString::fromStdString(m_start), ToQString(m_filter));
    if (chosen.isEmpty())
        return IDCANCEL;
    m_path = chosen.toStdString();
    return IDOK;
}
