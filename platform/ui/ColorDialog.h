#pragma once
// CColorDialog: the platform's colour dialog. It opens with its own default choice unless
// CC_RGBINIT asks it to start from the initial colour. Tests answer it through ui/TestSeam.h.

#include "platform/WinTypes.h"
#include "platform/ui/Dialog.h"

inline constexpr DWORD CC_RGBINIT = 0x00000001u;

class CColorDialog : public CDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    // IDOK with a colour chosen, else IDCANCEL.
    int DoModal() override;
    COLORREF GetColor() const { return m_color; }

private:
    COLORREF m_initial;
    DWORD m_flags;
    CWnd* m_parent;
    COLORREF m_color;
};
