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
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDataSource;
class CTitleDataFile;
struct CSheetGrid;
struct CLabelNumbering;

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

    // Labels from a data file (owned by the caller; null: none): each row makes m_nCopiesPerRow
    // labels in the run's order, and "%{NAME}" in a text shows the label's row's value. The
    // screen starts at row m_nFirstScreenRow; printed page n at label (n - 1) x labels a page.
    CDataSource* m_pDataSource = nullptr;
    int m_nCopiesPerRow = 1;
    std::int64_t m_nFirstScreenRow = 0;
    // By default the view merges the data file the current title names (its DataFile key),
    // opened again when the name changes; a source given here is used instead, and null merges
    // nothing.
    void UseDataSource(CDataSource* source, int copiesPerRow);
    // Opens the current title's data file again when its name changed (a dialog bound or
    // unbound one), so that the row count is known before the next paint.
    void ReloadTitleData();

    // Items whose text their barcode kind cannot carry: they draw nothing (never another code)
    // and are kept here, each item and reason once, for the window or the batch printer to tell.
    struct CDrawProblem {
        CString item;
        CString text; // the text as merged, or the picture's file
        std::string reason;
        std::string kind; // the barcode kind refused; empty for a picture; "data" for a data file
        std::int64_t line = 0; // where a data file went wrong
    };
    // A problem in the window's words (Japanese, code page 932).
    static CString DrawProblemText(const CDrawProblem& problem);
    std::vector<CDrawProblem> m_drawProblems;

    // Reads the current title's label counts.
    CVylcardView();
    ~CVylcardView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    // A print to file is named after the current title.
    CString GetPrintFileName() const override;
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
    // columnWidth, when given, is set to the width of the column when the stored font is a
    // vertical face ("@" and a name) written down the page (escapement 2700): the text's cell
    // height, the column lying left of the item's point; -1 for any other font.
    int MeasureItemText(CString strItem, int* columnWidth = nullptr);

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
    // The left button selects, drags and opens item input (VylcardViewSelect.cpp).
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    // The right button's press opens the context menu (item input, options, print) at the
    // pointer; its commands go through the frame like menu commands.
    void OnRButtonDown(UINT nFlags, CPoint point) override;

    // Editing on the sheet (VylcardViewSelect.cpp): what lies under a client-area point, the
    // selection (a frame or handles drawn on screen only), dragging, nudging with the arrow
    // keys, the double click that opens item input on an item, and the status bar's word on
    // what is under the pointer. Every change is one profile write on release, as the item and
    // line dialogs write.
    struct CSheetTarget {
        enum class Kind { None, Item, Line, LineStart, LineEnd };
        Kind kind = Kind::None;
        int index = -1; // the item (ItemIndex) or the line's number, 1 to 3
        int row = 0;    // the label it was found on
        int column = 0;
        bool operator==(const CSheetTarget&) const = default;
    };
    CSheetTarget HitTest(CPoint client);
    const CSheetTarget& Selection() const { return m_selection; }
    void Select(const CSheetTarget& target);
    BOOL OnViewKey(UINT nChar, UINT nFlags) override;
    BOOL OnViewWheel(UINT nFlags, int delta, CPoint point) override;
    // The dialogs layer hands the view a way to choose an item in the open item dialog (-1:
    // show the item it shows as stored now).
    using ItemDlgChooser = void (*)(int itemIndex);
    static void SetItemDlgChooser(ItemDlgChooser chooser);
    // While the item dialog is open, the screen draws its item at the position typed in its X
    // and Y fields (each axis only while its text is a position the dialog accepts; nullopt:
    // the stored one), before anything is stored. Printing, preview and files read the stored
    // position only. The dialog clears it when it stores, cancels or loads another item
    // (VylcardViewTypedPosition.cpp).
    void ShowTypedPosition(const CString& strTitle, const CString& strItem, std::optional<int> x,
                           std::optional<int> y);
    void ClearTypedPosition();

    // Zoom (VylcardViewZoom.cpp): fixed steps from 25 % to 800 %, the real size, and the
    // whole sheet in the window; kept across runs.
    static const int kZoomSteps[];
    static const int kZoomStepCount;
    void OnViewZoomIn();
    void OnViewZoomOut();
    void OnViewZoomActual();
    void OnViewZoomFit();
    // Zooms about a client-area point, storing the zoom for the next run.
    void ZoomTo(int percent, CPoint anchor);

    // Undo and redo of the run's design changes (the application's profile journal); a step
    // that another running instance's edit has overtaken is not applied, and the user is told.
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);

private:
    // The title's own data file, while no source was given (null once one was).
    std::unique_ptr<CTitleDataFile> m_pTitleData;
    void RefreshTitleData(const CString& strTitle);
    // The title's data file that cannot be read, kept as a problem of the draw.
    void NoteTitleDataProblem();
    // The run's number of the label being drawn, and of the first label of the page.
    std::int64_t m_nMergeLabel = 0;
    std::int64_t m_nMergePage = 0;  // the printed page's index from 0
    std::int64_t m_nMergeShift = 0; // on later pages: the labels the run's first page left blank
    // The label's row merged into text; text as it is without a data file.
    CString MergeLabelText(const CString& text);
    // Whether the label being drawn has a row (always without a data file).
    bool MergeLabelHasRow() const;
    // Pages of a merged run: every label a page, until each row has made its labels.
    std::int64_t MergedPageCount(const CString& strTitle) const;
    // An item whose text takes the label's row: its width is not known before the label.
    bool ItemTextIsMerged(const CString& strTitle, const CString& strItem) const;
    // The item as its barcode, with its top-left corner at (x, y); false when it is no barcode.
    bool DrawItemBarcode(CDC* pDC, int x, int y, const CString& strTitle, const CString& strItem,
                         const CString& text, COLORREF color);
    // What a barcode item can touch relative to its point; false when it is no barcode.
    bool ItemBarcodeBox(CDC* pDC, const CString& strTitle, const CString& strItem, CRect& box);
    // Keeps a problem of this draw or run for the window or the batch printer, once.
    void NoteDrawProblem(const CString& item, const CString& text, const std::string& reason,
                         const std::string& kind);
    // After a paint: the first problem on the frame's status line.
    void ShowDrawProblems(CDC* pDC);
    // The title's pictures on the label whose origin is (x, y); what they can touch relative to
    // the origin (false when there are none).
    void DrawPictures(CDC* pDC, int x, int y, const CString& strTitle);
    bool PicturesBox(const CString& strTitle, CRect& box);

    // The sheet of a title that holds a catalogue sheet's exact geometry (VylcardViewSheet.cpp).
    void DrawCatalogueSheet(CDC* pDC, const CString& title, const CSheetGeometry& geometry);
    void DrawGuideGrid(CDC* pDC, CPen& dotPen, CPen& dashDotDotPen, CPen& dashDotPen);
    // The steps of OnDraw (VylcardViewDraw.cpp).
    void ReadDrawState(CDC* pDC, const CString& title);
    void DrawSheet(CDC* pDC, const CString& title, const CSheetGrid& grid);
    void DrawRowLabels(CDC* pDC, const CSheetGrid& grid, const CLabelNumbering& numbering,
                       const std::vector<CWrapSet::Run>& labelColumns, std::int64_t r,
                       std::int16_t top);
    // The label origins, x and y apart, from which something a label draws (its texts with their
    // boxes, its decoration lines with their widths) can reach pDC's clip box.
    void LabelOriginsInView(CDC* pDC, const CString& strTitle, CWrapSet& originsX,
                            CWrapSet& originsY);
    BOOL ItemTextBox(CDC* pDC, CString strTitle, CString strItem, CRect& box, int& xpos, int& ypos);
    BOOL DecoLineEnds(CString strTitle, CString strLineNo, int ends[4], int& width);

    // A drag in progress: the target's stored values shift by the offsets (in units) while it
    // is drawn, and are written on release.
    struct CDrag {
        bool pressed = false;
        bool moved = false;
        CSheetTarget target;
        double startX = 0; // logical point of the press
        double startY = 0;
        int dx = 0; // units right
        int dy = 0; // units down (as the stored y positions count)
    };
    void ApplyDrag(const CString& strItem, int& xpos, int& ypos) const;
    // Where the screen draws an item: the stored position, moved by a drag in progress, else
    // the one typed in the item dialog.
    void ApplyScreenPosition(const CString& strTitle, const CString& strItem, int& xpos,
                             int& ypos) const;
    struct CTypedPosition {
        CString title;
        CString item;
        std::optional<int> x;
        std::optional<int> y;
        bool operator==(const CTypedPosition&) const = default;
    };
    std::optional<CTypedPosition> m_typedPosition;
    void ApplyLineDrag(const CString& strLineNo, int ends[4]) const;
    void DrawSelection(CDC* pDC);
    void DragTo(CPoint client, UINT nFlags);
    // Moves the target by (dx, dy) units in one write of its keys; FALSE when refused.
    BOOL MoveTarget(const CSheetTarget& target, int dx, int dy, bool nudge);
    void ShowStatus(const CSheetTarget& target);
    // The logical point of the selection (an item's text point, a line's middle); FALSE for none.
    BOOL SelectionPoint(double& x, double& y);
    // A zoom from a key or the menu: about the selection, brought to the window's middle, else
    // about the middle.
    void ZoomAboutSelection(int percent);
    void ChooseInItemDlg(int itemIndex);
    void ShowUndone();
    void ZoomStoredOnce();
    CSheetTarget m_selection;
    CDrag m_drag;
    bool m_zoomRead = false;
};
