#pragma once
// CItemDlg: the modeless item input dialog (template 103, "項目入力"). It edits one text item of
// the current title at a time, straight in the profile: the item's text, its print position,
// its font and, for "シリアル", the serial range. Every keystroke in the text field writes the
// item and redraws the label; nothing waits for OK, and Cancel undoes nothing. From here the
// user also picks another title, edits the three decoration lines and centres or right-aligns
// the item's text on the label.
//
// The dialog owns itself: the view's item input command creates it on the heap, and it deletes
// itself once its window is gone (OK, Cancel, Esc or the close box).
//
// It edits the current title: when "CurTitle" changes while it is open (the options dialog, or
// another running program), it follows at the next idle time. It writes only what its user
// changed (see CProfileField), so another program's edits of the same title survive; a field
// the user is not typing in follows another program's change at idle time, and a change the
// user makes over one that the dialog has not shown yet is told, not written unseen.

#include "dialogs/ProfileField.h"
#include "platform/WinTypes.h"
#include "platform/text/String.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

class CVylcardView;

class CItemDlg : public CDialog {
public:
    explicit CItemDlg(CVylcardView* pView);
    ~CItemDlg() override;
    DECLARE_MESSAGE_MAP()

    // The view's item input command: a new dialog for the view, with its modeless window
    // (template 103, the view as parent). FALSE, with nothing left behind, when the window
    // cannot be made.
    static BOOL OpenFor(CVylcardView* pView);

    // The open dialog (at most one exists), or null.
    static CItemDlg* Open();
    // Chooses the item in the open dialog as a double click in its list does (the sheet's
    // double click on an item; after a drag it shows the item's new place); -1 reads the item
    // shown again (after an undo).
    static void ChooseInOpen(int itemIndex);
    // Idle time: when "CurTitle" names another title than the one being edited, what was typed
    // and not yet stored goes to the title it was typed for, and the dialog then edits the
    // current title (its title field, its fields, where it writes), keeping the current item.
    // Also brings the serial range line up to date. Waits while a dialog or message box of its
    // own is open.
    void FollowCurrentTitle();
    // The data file lines and buttons as the title's "DataFile" now is (after a bind, an
    // unbinding, a title change or an undo).
    void ShowDataFile();

public:
    CStatic m_staticInitial; // 141, "初期値"
    CStatic m_staticMax;     // 142, "最大値"
    CEdit m_editInitial;     // 139
    CEdit m_editMax;         // 140
    CListBox m_listItems;    // 114
    CString m_strContent;    // text of the current item
    CString m_strItem;       // name of the current item, also its key prefix
    CString m_strTitle;      // the current title: the section written
    CString m_strXPos;
    CString m_strYPos;
    CString m_strMax;
    CString m_strInitial;
    LOGFONT m_logFont{}; // what the font dialog edits
    CVylcardView* m_pView;
    BOOL m_bAligning = FALSE; // a centring or right alignment is running

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    void OnSelectTitle();
    void OnFont();
    void OnDblclkItemList();
    void OnSelchangeItemList();
    void OnChangeXPos();
    void OnChangeYPos();
    void OnChangeContent();
    void OnViewUpdate();
    void OnLine1();
    void OnLine2();
    void OnLine3();
    void OnRightAlign();
    void OnCentering();
    // Typing in the serial fields stores and checks nothing: it only brings the range line up
    // to date.
    void OnChangeSerialRange();

    // Shows the item in hand as stored; the serial range fields are enabled for "シリアル" only.
    void LoadItem();
    void StoreItem();
    // The barcode choice (list 170) and its size in hundredths of an inch (171, 172): each
    // change is stored at once and redraws the label. The list's first line keeps the text.
    void OnChangeBarcode();

    // The data file's row the label shows (the view's first screen row): first, previous,
    // next; the line 173 says which of how many, or that the title has no data file.
    void OnFirstRow();
    void OnPreviousRow();
    void OnNextRow();
    void UpdateRowLine();
    // The data file buttons (ItemDlgDataFile.cpp): choose a CSV or TSV file for the title
    // (button 178, its name on line 177) or unbind it (179, enabled while one is bound).
    void OnChooseDataFile();
    void OnUnbindDataFile();
    // Stores the title's data file (empty: none) and shows its first row.
    void BindDataFile(const CString& path);

    CListBox m_listBarcode; // 170
    CString m_strBarcodeWidth;
    CString m_strBarcodeHeight;

private:
    bool IsSerialItem() const;
    // A field holds what the user typed and the file does not hold yet.
    bool HasUnstoredTyping();
    void EnableSerialGroup(BOOL enable);
    void Redraw();
    void RunLineDialog(int line);
    // OK and Cancel: the sheet shows every label again and the dialog goes (deleting itself).
    void Close();
    // Refuses a position outside 0 ... highest: beep, message, the field back to "10".
    void CheckPosition(CString& position, int highest);
    // The sheet shows the item at the position the X and Y fields hold where they hold one the
    // check accepts; nothing is stored (see CVylcardView::ShowTypedPosition).
    void ShowTypedPosition();
    void ClearTypedPosition();
    void Align(bool centre);
    // The line below the template's controls: how many labels of one printed run get a serial
    // number, when the range does not number all of them; empty otherwise.
    void UpdateSerialHint();
    // Idle time, same title: fields another program changed follow the file (see CProfileField).
    void FollowFile();
    // Tells the user of a change of another program's that the user's own change met.
    // True when it told of one.
    bool TellConflicts();

    CProfileField m_fieldContent, m_fieldXPos, m_fieldYPos, m_fieldInitial, m_fieldMax;
    CProfileField m_fieldCurTitle;
    CProfileField m_fieldBarcode, m_fieldBarcodeWidth, m_fieldBarcodeHeight;
    void InitBarcodeList();
    void LoadBarcode();
    void StoreBarcode();
    int m_nModal = 0;              // a dialog or message box of this one's is open
    bool m_bChosenByClick = false; // the item in hand was chosen by a selection change
    bool m_bConflictTold = false;  // the last StoreItem told of another program's change
    CString m_strHintShown;
};
