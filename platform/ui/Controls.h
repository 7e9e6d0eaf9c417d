#pragma once
// The dialog controls: static texts, push buttons and check boxes, single-line edits and list
// boxes. A control object is attached to a control of a dialog's window (DDX_Control, or
// GetDlgItem's own object); the dialog's window owns the control's widget, never the object.

#include "platform/WinTypes.h"
#include "platform/text/String.h"
#include "platform/ui/Wnd.h"

class CControlWnd : public CWnd {
public:
    ~CControlWnd() override;
};

class CStatic : public CControlWnd {
    DECLARE_DYNAMIC(CStatic)
};

class CButton : public CControlWnd {
    DECLARE_DYNAMIC(CButton)
public:
    // Check boxes: 0 unchecked, 1 checked, 2 indeterminate.
    int GetCheck() const;
    void SetCheck(int check);
};

// A single-line edit. It refuses, with a beep and a word beside it naming the character,
// characters that code page 932 cannot hold, takes those it holds at another code point (the
// wave dash U+301C, ...) in its form, and takes at most 259 bytes of code page 932
// (what the profile's string read gives back, so a user's value survives the round trip); a
// paste keeps what fits, cut on a character boundary. EN_CHANGE is sent at every change of the
// text, also by SetWindowText, as on the old platform; setting the text it shows already changes
// nothing (caret, selection, undo stay). The dialog's data exchange locks EN_CHANGE out while it
// shows values.
class CEdit : public CControlWnd {
    DECLARE_DYNAMIC(CEdit)
};

// A list box with single selection. Sorted list boxes keep the old platform's order: code page
// 932 bytes compared with ASCII letters folded to lower case, double-byte characters whole.
class CListBox : public CControlWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    // The index at which the string was put (its sorted place), or LB_ERR.
    int AddString(const char* text);
    // The number of entries left, or LB_ERR for a bad index.
    int DeleteString(UINT index);
    // Empties the list (no notification).
    void ResetContent();
    int GetCount() const;
    // The selected entry, or LB_ERR.
    int GetCurSel() const;
    // -1 clears the selection; LB_ERR for a bad index (and for -1, as on the old platform).
    int SetCurSel(int index);
    // The entry's bytes; LB_ERR for a bad index (the buffer is left alone).
    int GetText(int index, LPSTR buffer) const;
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    // The first entry after start (-1: from the beginning), wrapping round, equal to text with
    // letter case ignored; LB_ERR when none is.
    int FindStringExact(int start, const char* text) const;
};

// The old platform's list box comparison (see CListBox).
int CompareListText(const CString& a, const CString& b);
