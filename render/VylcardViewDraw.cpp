// The sheet: a grid of equal labels a gap apart, offset from the page's top-left corner, with
// cut lines around every label; while the item input dialog is open, one label with a guide
// grid every tenth of an inch. Everything is in hundredths of an inch with y growing upwards,
// and every coordinate is computed in 16 bits, wrapping as the design's numbers do.
#include "render/VylcardView.h"

#include "platform/text/Int16.h"
#include "platform/ui/WinApp.h"
#include "render/ClipSpan.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"
#include "settings/SerialRun.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace {
constexpr std::int16_t kDefaultDrawnSize = 275; // a label without a size is 2.75 inch square
constexpr std::int16_t kOriginInset = 5;        // label origin: 0.05 inch right of the left edge
constexpr std::int16_t kCutLineOverrun = 10;    // row cut lines run 0.10 inch past the sheet
constexpr std::int16_t kGuideStep = 10;
constexpr int kGuideHalfInch = 5;
constexpr int kGuideInch = 10;

void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2) {
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// One guide in its own pen, the previous pen put back at once.
void DrawGuide(CDC* pDC, CPen& pen, int x1, int y1, int x2, int y2) {
    CPen* old = pDC->SelectObject(&pen);
    DrawLine(pDC, x1, y1, x2, y2);
    pDC->SelectObject(old);
}

CPen& GuidePen(int k, CPen& dotPen, CPen& dashDotDotPen, CPen& dashDotPen) {
    if (k % kGuideInch == 0)
        return dashDotPen;
    if (k % kGuideHalfInch == 0)
        return dashDotDotPen;
    return dotPen;
}

// The plain sheet's keys of a title, read once per draw.
struct CPlainSheetKeys {
    std::int16_t width = 0; // label size as stored; 0 in either draws the default size
    std::int16_t height = 0;
    bool noCutLine = false;
    std::int16_t gap = 0;
    std::int16_t top = 0; // negated: y grows upwards
    std::int16_t left = 0;
};

CPlainSheetKeys ReadPlainSheetKeys(const CString& title) {
    CPlainSheetKeys layout;
    layout.height = ReadDecimal(title, kKeyHeight, kDefaultLabelSize);
    layout.width = ReadDecimal(title, kKeyWidth, kDefaultLabelSize);
    layout.noCutLine = ReadInteger(title, kKeyNoCutLine, kDefaultNoCutLine) != 0;
    layout.gap = ReadDecimal(title, kKeyGap, kDefaultGapDrawing);
    layout.top = Neg16(ReadDecimal(title, kKeyTop, kDefaultTop));
    layout.left = ReadDecimal(title, kKeyLeft, kDefaultLeft);
    return layout;
}
} // namespace

// The plain sheet's grid as drawn: every coordinate wrapped to 16 bits.
struct CSheetGrid {
    std::int16_t rows = 0;
    std::int16_t columns = 0;
    std::int16_t W = 0; // label width, height, the sheet's left edge
    std::int16_t H = 0;
    std::int16_t L = 0;
    std::int16_t pitchX = 0;
    std::int16_t pitchY = 0;
    std::int16_t sheetTop = 0;      // 5 - T
    std::int16_t rowLineEnd = 0;    // row cut lines end 0.10 inch right of the last column's gap
    std::int16_t columnLineEnd = 0; // -T - rows(H+G)
    std::int16_t firstOriginX = 0;
    std::int64_t perRow = 0; // column 0 is drawn even when the column count is 0 or negative
    std::int64_t labelCount = 0;
    bool cutLines = false;
};

namespace {
CSheetGrid GridOf(std::int16_t rows, std::int16_t columns, std::int16_t W, std::int16_t H,
                  std::int16_t G, std::int16_t L, std::int16_t T, bool cutLines) {
    CSheetGrid grid;
    grid.rows = rows;
    grid.columns = columns;
    grid.W = W;
    grid.H = H;
    grid.L = L;
    grid.pitchX = Add16(W, G);
    grid.pitchY = Add16(H, G);
    grid.sheetTop = Add16(kOriginInset, T);
    grid.rowLineEnd = Add16(Add16(L, Mul16(columns, grid.pitchX)), kCutLineOverrun);
    grid.columnLineEnd = Sub16(T, Mul16(rows, grid.pitchY));
    grid.firstOriginX = Add16(L, kOriginInset);
    grid.perRow = std::max<std::int64_t>(1, columns);
    grid.labelCount = rows > 0 ? rows * grid.perRow : 0;
    grid.cutLines = cutLines;
    return grid;
}

// The rows and columns whose cut lines can reach the clip box, drawn in the pen the surface
// holds (the thinnest, unless the caller chose another). A row's two cut lines run across at its
// top and bottom edge; a column's two run down at its left and right edge.
struct CVisibleCutLines {
    std::vector<CWrapSet::Run> rows;
    std::vector<CWrapSet::Run> columns;
};

CVisibleCutLines VisibleCutLines(const CSheetGrid& grid, const CClipSpan& clip, int penWidth) {
    CVisibleCutLines cuts;
    if (!grid.cutLines || clip.empty)
        return cuts;
    const std::int64_t s = clip.slack + std::max(0, penWidth) / 2 + 1;
    const std::int16_t L = grid.L;
    if (std::min(L, grid.rowLineEnd) <= clip.right + s &&
        std::max(L, grid.rowLineEnd) >= clip.left - s) {
        CWrapSet edges;
        edges.AddPlain(clip.low - s, clip.high + s);
        edges.AddWrapped(std::max<std::int64_t>(clip.low - s, -32768) + grid.H,
                         std::min<std::int64_t>(clip.high + s, 32767) + grid.H);
        cuts.rows = edges.Indices(grid.sheetTop, -grid.pitchY, grid.rows);
    }
    if (std::min(grid.sheetTop, grid.columnLineEnd) <= clip.high + s &&
        std::max(grid.sheetTop, grid.columnLineEnd) >= clip.low - s) {
        CWrapSet edges;
        edges.AddPlain(clip.left - s, clip.right + s);
        edges.AddWrapped(std::max<std::int64_t>(clip.left - s, -32768) - grid.W,
                         std::min<std::int64_t>(clip.right + s, 32767) - grid.W);
        cuts.columns = edges.Indices(L, grid.pitchX, grid.columns);
    }
    return cuts;
}

} // namespace

// Which labels of the sheet show what: the serial numbers, the blank labels a printed page of a
// half-used sheet leaves first, and the merged run's number of the sheet's first label.
struct CLabelNumbering {
    CSerialRun serials;
    std::int64_t skip = 0;
    std::int64_t firstSilent = 0; // from this label on the serial item stops the labels
    std::int64_t firstLabel = 0;
};

// What every draw reads first: the grid's size, the title's data file, and the serial range.
void CVylcardView::ReadDrawState(CDC* pDC, const CString& title) {
    m_nColumns = ReadDecimal(title, kKeyColumn, kDefaultColumn);
    m_nRows = ReadDecimal(title, kKeyLine, kDefaultLine);
    RefreshTitleData(title);
    if (!pDC->IsPrinting())
        m_drawProblems.clear(); // a paint tells what this paint met; a run keeps its pages'
    NoteTitleDataProblem();
    // On paper the serial range is the page's (OnPrint); on screen every draw starts afresh.
    if (!pDC->IsPrinting()) {
        m_nSerial = ReadDecimal(title, kKeyInitial, kDefaultInitial);
        m_nSerialMax = ReadDecimal(title, kKeyMax, kDefaultMaxScreen);
    }
    // In a merged run the rows decide which labels print: every row's label is drawn and the
    // serial number counts on through the run, whatever "Max" says.
    if (m_pDataSource != nullptr)
        m_nSerialMax = std::numeric_limits<std::int16_t>::max();
}

void CVylcardView::OnDraw(CDC* pDC) {
    const CString title = ReadCurrentTitle();
    ReadDrawState(pDC, title);
    pDC->SetMapMode(m_nViewMapMode);
    ShowPreflightOnScreen(pDC);

    const CPlainSheetKeys layout = ReadPlainSheetKeys(title);
    const bool sized = layout.width != 0 && layout.height != 0;
    m_nLabelWidth = sized ? layout.width : kDefaultDrawnSize;
    m_nLabelHeight = sized ? layout.height : kDefaultDrawnSize;
    m_nGuideStep = kGuideStep;
    m_nGap = layout.gap;
    m_nTop = layout.top;
    m_nLeft = layout.left;
    // A catalogue sheet stands where its template puts it; the item dialog's single label with
    // its guides keeps the old keys' nearest values.
    if (!m_bItemDlgOpen)
        if (const std::optional<CSheetGeometry> sheet = ReadSheetGeometry(title)) {
            DrawCatalogueSheet(pDC, title, *sheet);
            return;
        }

    COLORREF guideColor = kDefaultGuideColor;
    m_colorLoader.Load(kSectionOption, kKeyHojosen, guideColor, GetRValue(kDefaultGuideColor),
                       GetGValue(kDefaultGuideColor), GetBValue(kDefaultGuideColor));
    // On a zoomed screen the guides stay one pixel wide, as at the real size, not a hundredth of
    // an inch grown with the zoom.
    const int guideWidth = !pDC->IsPrinting() && GetZoomPercent() != 100 ? 0 : 1;
    CPen dotPen(PS_DOT, guideWidth, guideColor);
    CPen dashDotDotPen(PS_DASHDOTDOT, guideWidth, guideColor);
    CPen dashDotPen(PS_DASHDOT, guideWidth, guideColor);
    if (m_bItemDlgOpen)
        DrawGuideGrid(pDC, dotPen, dashDotDotPen, dashDotPen);

    // The item dialog's single label: one row of one column.
    const std::int16_t rows = m_bItemDlgOpen ? std::int16_t{1} : m_nRows;
    const std::int16_t columns = m_bItemDlgOpen ? std::int16_t{1} : m_nColumns;
    const CSheetGrid grid = GridOf(rows, columns, m_nLabelWidth, m_nLabelHeight, m_nGap, m_nLeft,
                                   m_nTop, !layout.noCutLine);
    DrawSheet(pDC, title, grid);

    if (!pDC->IsPrinting())
        DrawSelection(pDC); // on screen only, never on paper or in files
    dotPen.DeleteObject();
    dashDotDotPen.DeleteObject();
    dashDotPen.DeleteObject();
    ShowDrawProblems(pDC);
}

// Labels are drawn row by row from the top, left to right. Only the labels and cut lines that
// can reach the surface's clip box are drawn; every label drawn shows the number it shows on the
// whole sheet, and the counter ends where the whole sheet leaves it.
void CVylcardView::DrawSheet(CDC* pDC, const CString& title, const CSheetGrid& grid) {
    CLabelNumbering numbering;
    numbering.serials = SerialRunOf(title, m_nSerial, m_nSerialMax);
    const bool transparent =
        ReadInteger(kSectionPrintMode, kKeyTransparent, kDefaultTransparent) != 0;
    // A printed page of a half-used sheet leaves its first labels blank; its numbers start at
    // the first label it prints.
    numbering.skip = pDC->IsPrinting() ? std::max<std::int64_t>(0, m_nSkipLabels) : 0;
    const std::int64_t silentAfter = numbering.serials.FirstSilent(transparent);
    numbering.firstSilent = silentAfter == std::numeric_limits<std::int64_t>::max()
                                ? silentAfter
                                : silentAfter + numbering.skip;

    CWrapSet originsX;
    CWrapSet originsY;
    LabelOriginsInView(pDC, title, originsX, originsY);
    const std::vector<CWrapSet::Run> labelColumns =
        originsX.Indices(grid.firstOriginX, grid.pitchX, grid.perRow);
    const std::vector<CWrapSet::Run> labelRows =
        labelColumns.empty() ? std::vector<CWrapSet::Run>{}
                             : originsY.Indices(grid.sheetTop, -grid.pitchY, grid.rows);
    const CVisibleCutLines cuts =
        VisibleCutLines(grid, CClipSpan::Of(pDC), pDC->GetCurrentPen()->Width());

    // A merged run's labels are numbered through the run as the serial numbers are.
    numbering.firstLabel = pDC->IsPrinting() ? m_nMergePage * grid.labelCount - m_nMergeShift
                                             : m_nFirstScreenRow * m_nCopiesPerRow;
    std::size_t nextLabelRows = 0;
    for (const CWrapSet::Run& run : CWrapSet::Union(labelRows, cuts.rows)) {
        for (std::int64_t r = run.first; r <= run.last; ++r) {
            const std::int16_t top = Sub16(grid.sheetTop, Mul16(static_cast<int>(r), grid.pitchY));
            while (nextLabelRows < labelRows.size() && labelRows[nextLabelRows].last < r)
                ++nextLabelRows;
            if (nextLabelRows < labelRows.size() && labelRows[nextLabelRows].first <= r)
                DrawRowLabels(pDC, grid, numbering, labelColumns, r, top);
            if (grid.cutLines) {
                DrawLine(pDC, grid.L, top, grid.rowLineEnd, top);
                const std::int16_t bottom = Sub16(top, grid.H);
                DrawLine(pDC, grid.L, bottom, grid.rowLineEnd, bottom);
            }
        }
    }
    m_nSerial =
        numbering.serials.Before(std::max<std::int64_t>(0, grid.labelCount - numbering.skip));
    for (const CWrapSet::Run& run : cuts.columns)
        for (std::int64_t c = run.first; c <= run.last; ++c) {
            const std::int16_t left = Add16(grid.L, Mul16(static_cast<int>(c), grid.pitchX));
            DrawLine(pDC, left, grid.sheetTop, left, grid.columnLineEnd);
            const std::int16_t right = Add16(left, grid.W);
            DrawLine(pDC, right, grid.sheetTop, right, grid.columnLineEnd);
        }
}

// The visible labels of row r, whose top edge is at top: blank ones skipped, and none from the
// first that the serial item silences.
void CVylcardView::DrawRowLabels(CDC* pDC, const CSheetGrid& grid, const CLabelNumbering& numbering,
                                 const std::vector<CWrapSet::Run>& labelColumns, std::int64_t r,
                                 std::int16_t top) {
    const std::int64_t silentFrom = numbering.firstSilent - r * grid.perRow;
    for (const CWrapSet::Run& cols : labelColumns)
        for (std::int64_t c = cols.first; c <= cols.last && c < silentFrom; ++c) {
            const std::int64_t label = r * grid.perRow + c;
            if (label < numbering.skip)
                continue;
            m_nSerial = numbering.serials.Before(label - numbering.skip);
            m_nMergeLabel = numbering.firstLabel + label - numbering.skip;
            if (!MergeLabelHasRow())
                continue;
            DrawLabel(pDC, Add16(grid.firstOriginX, Mul16(static_cast<int>(c), grid.pitchX)), top);
        }
}

// The guides of the single label at row 0, column 0: vertical ones every tenth of an inch of an
// item's x position from one tenth right of the label origin, running 0.10 inch below the label,
// and horizontal ones every tenth of its height; every half inch dash-dot-dot, every inch dash-dot.
void CVylcardView::DrawGuideGrid(CDC* pDC, CPen& dotPen, CPen& dashDotDotPen, CPen& dashDotPen) {
    const std::int16_t W = m_nLabelWidth;
    const std::int16_t H = m_nLabelHeight;
    const std::int16_t L = m_nLeft;
    const std::int16_t top = Add16(kOriginInset, m_nTop);             // 5 - T
    const std::int16_t below = Sub16(Sub16(m_nTop, H), kOriginInset); // -T - H - 5
    const std::int16_t right = Add16(Add16(Add16(L, W), m_nGap), kCutLineOverrun);

    const std::int16_t verticals = Div16(W, m_nGuideStep);
    for (int k = 1; k <= verticals; ++k) {
        const std::int16_t x = Add16(Add16(L, kOriginInset), Mul16(m_nGuideStep, k));
        DrawGuide(pDC, GuidePen(k, dotPen, dashDotDotPen, dashDotPen), x, top, x, below);
    }
    const std::int16_t horizontals = Div16(H, m_nGuideStep);
    for (int k = 1; k <= horizontals; ++k) {
        const std::int16_t y = Sub16(top, Mul16(m_nGuideStep, k));
        DrawGuide(pDC, GuidePen(k, dotPen, dashDotDotPen, dashDotPen), L, y, right, y);
    }
}

void CVylcardView::DrawLabel(CDC* pDC, int x, int y) {
    const CString title = ReadCurrentTitle();
    // Any non-zero flag means the text goes over the lines without a background; the options
    // dialog stores only 0 and 1.
    const bool transparent =
        ReadInteger(kSectionPrintMode, kKeyTransparent, kDefaultTransparent) != 0;
    static const char* const kLineNumbers[kDecoLineCount] = {"1", "2", "3"};
    DrawPictures(pDC, x, y, title); // under everything else of the label
    if (transparent) {
        pDC->SetBkMode(TRANSPARENT);
        for (const char* n : kLineNumbers)
            DrawDecoLine(pDC, x, y, title, n);
    }
    // The serial item first: once its numbers are used up the label stays empty.
    if (!DrawItemText(pDC, x, y, title, SerialItemName()))
        return;
    for (int index : kItemDrawingOrder)
        if (index != kItemSerial)
            DrawItemText(pDC, x, y, title, ItemName(index));
    if (transparent) {
        pDC->SetBkMode(OPAQUE);
    } else {
        for (const char* n : kLineNumbers)
            DrawDecoLine(pDC, x, y, title, n);
    }
}
