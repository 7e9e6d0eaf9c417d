#pragma once
// CAboutDlg: the version information box (dialog template 100), run modally.

#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

class CAboutDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    CAboutDlg();
    ~CAboutDlg() override;

    CStatic m_staticNotice; // static 101, empty in the template

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
