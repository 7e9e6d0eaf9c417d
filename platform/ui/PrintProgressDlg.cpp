/*
 * Drives a Qt progress dialog from the print loop's page calls and reports back whether the user
 * pressed Cancel.
 */
#include "platform/ui/PrintProgressDlg.h"

#include "platform/text/CodePage.h"
#include "platform/text/QtText.h"
#include "platform/ui/PrintTexts.h"

#include <QApplication>
#include <QProgressDialog>

CPrintProgressDlg::CPrintProgressDlg(QWidget* parent, const CString& jobTitle)
    : m_dialog(std::make_unique<QProgressDialog>(parent)), m_jobTitle(jobTitle) {
    m_dialog->setWindowTitle(ToQString(Sjis(kTextPrinting)));
    m_dialog->setCancelButtonText(ToQString(Sjis(kTextCancel)));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    // Without automatic close and reset the dialog stays up until Close hides it.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(0);
}

CPrintProgressDlg::~CPrintProgressDlg() = default;

bool CPrintProgressDlg::OnPage(int page, int index, int count) {
    m_dialog->setMaximum(count);
    // Counts finished pages: before the third of five the bar stands at 2.
    m_dialog->setValue(index);
    m_dialog->setLabelText(ToQString(
        FormatString(Sjis(kTextPrintingPage), m_jobTitle.c_str(), page, index + 1, count)));
    if (!m_dialog->isVisible())
        m_dialog->show();
    // Lets a waiting click on Cancel arrive before the flag is read.
    QApplication::processEvents();
    return !m_dialog->wasCanceled();
}

void CPrintProgressDlg::Close() {
    m_dialog->hide();
}
