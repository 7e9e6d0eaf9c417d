#pragma once
// Platform-private: the printing dialog of a print run. It names the page being printed and has
// a Cancel button; between two pages it processes the waiting events (the window repaints, the
// button answers), and a pressed Cancel stops the run before the next page.

#include "platform/text/String.h"
#include "platform/ui/PrintLoop.h"

#include <memory>

class QWidget;
class QProgressDialog;

class CPrintProgressDlg : public CPrintProgress {
public:
    CPrintProgressDlg(QWidget* parent, const CString& jobTitle);
    ~CPrintProgressDlg() override;

    bool OnPage(int page, int index, int count) override;
    void Close();

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    CString m_jobTitle;
};
