#pragma once
// CVylcardView: the one view of the single document. It shows the current title as a sheet of
// labels on screen, in print preview and on the printer through one OnDraw, and keeps only a
// small snapshot between messages: the label counts, the serial counter of the draw in
// progress, the label geometry of the last draw, the drawing units and whether the item input
// dialog is open. Every design value is read from the profile afresh at every draw.
//
// All numbers are 16-bit signed, as the design stores them, and wrap at 16 bits.

#include "platform/WinTypes.h"
#include "platform/text/String.h"
#include "platform/ui/View.h"
#include "render/Preflight.h"
#include "render/WrapSet.h"
#include "settings/ProfileColor.h"
#include "settings/SheetGeometry.h"

#include <cstdint>
#include <vector>

class CVylcardView : public CScrollView {
    DECLARE_DYNCREATE(CVylcardView)
    DECLARE_MESSAGE_MAP()
public:
    // Scrollable size in hundredths of an inch, cx then cy.
    struct CSize16 {
        std::int16_t cx = 0;
        std::int16_t cy = 0;
        operator CSize() const { return CSize(cx, cy); }
    };

    std::int16_t m_nGuideStep = 0;   // spacing of the guide grid (10)
    std::int16_t m_nViewMapMode = 0; // mapping mode of all drawing (MM_LOENGLISH)
    std::int16_t m_nSerial = 0;      // the number the next numbered label shows
    std::int16_t m_nSerialMax = 0;   // the last number that is drawn
    CProfileColor m_colorLoader;     // reads the guide-line colour
    CSize16 m_sizeTotal;
    std::int16_t m_nRows = 0;    // labels down ("Line")
    std::int16_t m_nColumns = 0; // labels across ("Column")
    std::int16_t m_nLabelWidth = 0;
    std::int16_t m_nLabelHeight = 0;
    std::int16_t m_bItemDlgOpen = FALSE; // the item input dialog is open: one label and guides
    std::int16_t m_nGap = 0;
    std::int16_t m_nTop = 0; // top offset of the sheet, held negated (a y coordinate)
    std::int16_t m_nLeft = 0;
    // Beyond the old view: labels a printed page leaves blank at its start (a half-used sheet),
    // and what a run settles for continued numbering (VylcardViewPrint.cpp).
    std::int16_t m_nSkipLabels = 0;
    std::int16_t m_nRunNextSerial = 0; // the number after the last one the run printed
    BOOL m_bRunNumbered = FALSE;       // the run printed a number
    BOOL m_bWriteBackFailed = FALSE;   // the next number did not reach the profile

    // Reads the current title's label counts.
    CVylcardView();
    ~CVylcardView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // A run that printed with continued numbering writes "Initial" back as the next number.
    void OnPrintRunDone(CPrintInfo* pInfo) override;
    // What the run would print wrong, measured on pDC (VylcardViewPreflight.cpp).
    std::vector<CPreflightWarning> Preflight(CDC* pDC, const CPreflightRun& run);
    // On screen, the first warning of a print of the whole run goes to the frame's status bar
    // (cleared once there is none), so designing goes on undisturbed.
    void ShowPreflightOnScreen(CDC* pDC);
    CString m_strPreflightShown;

    // The content of one label whose origin is (x, y): decoration lines and the nine items.
    void DrawLabel(CDC* pDC, int x, int y);
    // One text item at the label origin (x, y). FALSE only for the serial item once its number
    // has passed m_nSerialMax: the label then draws nothing more.
    BOOL DrawItemText(CDC* pDC, int x, int y, CString strTitle, CString strItem);
    // Decoration line "1", "2" or "3" at the label origin (x, y); not drawn while all four ends
    // are 0.
    void DrawDecoLine(CDC* pDC, int x, int y, CString strTitle, CString strLineNo);

    // Width of the item's stored text in its stored font, in hundredths of an inch, measured on
    // the view's window: 0 for an empty text, -1 when no width but 0 could be had in ten tries.
    int MeasureItemText(CString strItem);

    // The item input command opens the modeless item input dialog, once: while it is open the
    // sheet is the single label with its guide grid, and item input, print and print preview
    // are grayed.
    void OnItemInput();
    void OnUpdateItemInput(CCmdUI* pCmdUI);
    void OnUpdateFilePrint(CCmdUI* pCmdUI);
    void OnUpdateFilePrintPreview(CCmdUI* pCmdUI);

    // The item input dialog belongs to the dialogs layer above the view, so the application
    // hands the view its maker at start-up. The maker creates the modeless dialog for the view
    // and gives FALSE when its window cannot be made.
    using ItemDlgMaker = BOOL (*)(CVylcardView* pView);
    static void SetItemDlgMaker(ItemDlgMaker maker);

    // Runs the options dialog; after OK the label counts are read again and the sheet redrawn.
    void OnOptions();
    // The options dialog belongs to the dialogs layer as well: the application hands the view
    // a runner at start-up that runs it modally and gives its end code (IDOK or IDCANCEL).
    using OptionsDlgRunner = int (*)();
    static void SetOptionsDlgRunner(OptionsDlgRunner runner);
    // The file commands stay disabled: the document holds nothing to open or save.
    void OnUpdateFileSave(CCmdUI* pCmdUI);
    void OnUpdateFileSaveAs(CCmdUI* pCmdUI);
    void OnUpdateFileOpen(CCmdUI* pCmdUI);
    void OnUpdateFileNew(CCmdUI* pCmdUI);
    // The sheet has no mouse editing: the left button and moves get the default processing.
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    // The right button's press opens the context menu (item input, options, print) at the
    // pointer; its commands go through the frame like menu commands.
    void OnRButtonDown(UINT nFlags, CPoint point) override;

private:
    // The sheet of a title that holds a catalogue sheet's exact geometry (VylcardViewSheet.cpp).
    void DrawCatalogueSheet(CDC* pDC, const CString& title, const CSheetGeometry& geometry);
    void DrawGuideGrid(CDC* pDC, CPen& dotPen, CPen& dashDotDotPen, CPen& dashDotPen);
    // The label origins, x and y apart, from which something a label draws (its texts with their
    // boxes, its decoration lines with their widths) can reach pDC's clip box.
    void LabelOriginsInView(CDC* pDC, const CString& strTitle, CWrapSet& originsX,
                            CWrapSet& originsY);
    BOOL ItemTextBox(CDC* pDC, CString strTitle, CString strItem, CRect& box, int& xpos, int& ypos);
    BOOL DecoLineEnds(CString strTitle, CString strLineNo, int ends[4], int& width);
};
