#pragma once
// CDialog: a dialog built from a template (see DialogTemplate.h), modal (DoModal runs its own
// loop and returns the end code) or modeless (Create, then DestroyWindow; a modeless dialog whose
// class deletes itself in PostNcDestroy is gone once its window is).
//
// Layout follows the old platform: positions and sizes in dialog units are converted to pixels
// through the dialog font's base units, x px = du * baseX / 4, y px = du * baseY / 8, rounded to
// the nearest pixel. baseY is the font's line height (QFontMetrics::height: ascent + descent),
// baseX the average width of the letters A-Z and a-z, halved and rounded up, as the old platform
// measured a proportional dialog font ((width of "A..Za..z" / 26 + 1) / 2).
//
// The keys behave as in any dialog: Enter presses the focused push button, else the default
// push button; Esc and the close box arrive as the IDCANCEL command, so OnCancel runs.

#include "platform/WinTypes.h"
#include "platform/ui/Wnd.h"

#include <memory>

struct DlgTemplate;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
    DECLARE_MESSAGE_MAP()
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally; IDOK or IDCANCEL (the code EndDialog was given), -1 when the
    // template is missing.
    virtual int DoModal();
    // Creates the modeless window beside its parent (null: the main window); FALSE when the
    // template is missing.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL DestroyWindow() override;

    // Ends a modal dialog with this code; hides a modeless one.
    void EndDialog(int result);

    // Dialog units to pixels, through this dialog's base units (needs the window).
    void MapDialogRect(LPRECT rect) const;
    // The base units of the dialog's font (cx: baseX, cy: baseY).
    CSize GetBaseUnits() const;

    // Base: shows the members (UpdateData(FALSE)); TRUE lets the framework give the focus to
    // the first control that takes it.
    virtual BOOL OnInitDialog();

    // Draws owner-drawn control nID on pDC (device pixels, y down, white already) within
    // rect, whenever the control is painted. Base: nothing.
    virtual void OnDrawItem(int nIDCtl, CDC* pDC, const CRect& rect);

protected:
    // Base: takes the controls (UpdateData(TRUE)), then ends with IDOK.
    virtual void OnOK();
    // Base: ends with IDCANCEL.
    virtual void OnCancel();

private:
    struct Impl;
    bool BuildWindow(CWnd* parent, bool modal);
    void FocusFirstControl();
    void DropWindow();   // after the modal loop: the window goes, PostNcDestroy runs
    void DropControls(); // late signals reach nobody, GetDlgItem's objects go

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentAtCreation = nullptr;
    const DlgTemplate* m_template = nullptr;
    int m_nModalResult = -1;
    std::shared_ptr<CDialog*> m_notifyTarget; // cleared when the dialog or its window goes
    std::unique_ptr<Impl> m_dlg;
};

// The dialog colours (the program sets grey RGB(192, 192, 192) with black text, which is also
// the setting before any call); they apply to dialogs built afterwards.
void SetDialogColors(COLORREF background, COLORREF text);

// The base units of a dialog font (face "system" is the platform's Japanese dialog font).
CSize DialogBaseUnits(const char* face, int pointSize);
