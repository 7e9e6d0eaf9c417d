/*
 * Keeps three replaceable hooks for the printing framework and shows its messages. The setters
 * store a function and the framework reads it back through the accessors, while ShowPrintMessage
 * consults the message hook itself. An empty function means that the hook is not set.
 */
#include "platform/ui/PrintSeamImpl.h"

#include "platform/text/QtText.h"
#include "platform/ui/TestSeam.h"
#include "platform/ui/WinApp.h"

#include <QApplication>
#include <QMessageBox>

namespace {
PrintDialogAnswer g_dialogAnswer;
PrintMessageAnswer g_messageAnswer;
PrintOutputFactory g_outputFactory;
} // namespace

void SetPrintDialogAnswer(PrintDialogAnswer answer) {
    g_dialogAnswer = std::move(answer);
}
void SetPrintMessageAnswer(PrintMessageAnswer answer) {
    g_messageAnswer = std::move(answer);
}
void SetPrintOutputFactory(PrintOutputFactory factory) {
    g_outputFactory = std::move(factory);
}

// The hooks are globals and last from one test to the next unless cleared.
void ResetPrintSeams() {
    g_dialogAnswer = nullptr;
    g_messageAnswer = nullptr;
    g_outputFactory = nullptr;
}

const PrintDialogAnswer& PrintDialogHook() {
    return g_dialogAnswer;
}
const PrintOutputFactory& PrintOutputHook() {
    return g_outputFactory;
}

// The first that is present answers: the printing hook, then the general message box handler, then
// a real box.
bool ShowPrintMessage(QWidget* parent, const CString& text, bool question) {
    if (g_messageAnswer)
        return g_messageAnswer(text, question);
    const CWinApp* app = AfxGetApp();
    // Tests that answer every message box (ui/TestSeam.h) answer these too; OK to a question
    // is no Yes, so such a test never starts a long run by accident.
    if (const ui_seam::MessageBoxHandler& handler = ui_seam::Installed().messageBox)
        return handler(text, app ? app->m_pszAppName : CString(), question ? MB_YESNO : MB_OK) ==
               (question ? IDYES : IDOK);
    const QString caption = app ? ToQString(app->m_pszAppName) : QString();
    // No is the default button, so pressing Enter straight away does not agree.
    if (question)
        return QMessageBox::question(parent, caption, ToQString(text),
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    QMessageBox::information(parent, caption, ToQString(text));
    return true;
}
