// Message boxes and beeps. Tests see and answer both through ui/TestSeam.h.
#include "platform/text/QtText.h"
#include "platform/ui/TestSeam.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WndImpl.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
    // No caption: the application's title, as the old platform gave it.
    CString title = caption ? CString(caption) : CString();
    if (!caption && AfxGetApp())
        title = AfxGetApp()->m_pszAppName;
    const CString body(text);
    if (const ui_seam::MessageBoxHandler& handler = ui_seam::Installed().messageBox)
        return handler(body, title, type);

    // MB_OK: an OK button only, no icon.
    QMessageBox box(WidgetOf(this));
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(ToQString(title));
    box.setText(ToQString(body));
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return IDOK;
}

BOOL MessageBeep(UINT type) {
    if (const ui_seam::BeepHandler& handler = ui_seam::Installed().beep)
        handler(type);
    else
        QApplication::beep();
    return TRUE;
}
