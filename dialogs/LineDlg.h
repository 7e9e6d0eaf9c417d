#pragma once
// CLineDlg: the decoration line dialog (template 107, "装飾線設定"). It edits one of the current
// title's three decoration lines straight in the profile: its ends and width on OK and on the
// view update button, its colour the moment one is chosen. Values are kept as typed.

#include "platform/text/String.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

class CVylcardView;

class CLineDlg : public CDialog {
public:
    explicit CLineDlg(CVylcardView* pView);
    DECLARE_MESSAGE_MAP()

public:
    CString m_strEndX;
    CString m_strEndY;
    CString m_strStartX;
    CString m_strStartY;
    CString m_strWidth;
    int m_nLine = 0;       // 1, 2 or 3; set by the opener
    CString m_strTitle;    // the current title: the section written
    CVylcardView* m_pView; // its document is redrawn by the view update button

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnColor();
    void OnViewUpdate();
    void OnChangeField(); // takes and shows again, which changes nothing

private:
    void StoreLine();
};
