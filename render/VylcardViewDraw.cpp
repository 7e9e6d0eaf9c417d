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

// The serial counter over a sheet: a numbered serial item shows the counter and advances it by
// one per label, until the counter passes the last number; then it stops there. Label k (counted
// in drawing order from 0) thus meets the counter at start + min(k, numbered), wrapped to 16 bits.
struct CSerialRun {
    std::int16_t start = 0;
    std::int64_t numbered = 0; // labels that show a number
    bool counting = false;     // the serial item carries "%i"
    std::int16_t Before(std::int64_t label) const {
        return Wrap16(start + std::min(label, numbered));
    }
    // Labels from here on stop at their serial item: without the transparency flag they draw
    // nothing at all.
    std::int64_t FirstSilent(bool transparent) const {
        return counting && !transparent ? numbered : std::numeric_limits<std::int64_t>::max();
    }
};

CPen& GuidePen(int k, CPen& dotPen, CPen& dashDotDotPen, CPen& dashDotPen) {
    if (k % kGuideInch == 0)
        return dashDotPen;
    if (k % kGuideHalfInch == 0)
        return dashDotDotPen;
    return dotPen;
}
// A serial text without "%i" (or none) never moves the counter. With a last number of 32767 the
// counter wraps to -32768, which has not passed it: every label is numbered.
CSerialRun SerialRunOf(const CString& title, std::int16_t start, std::int16_t last) {
    CSerialRun run;
    run.start = start;
    const CString text = AfxGetApp()->GetProfileString(title, SerialItemName(), kDefaultItemText);
    run.counting = !text.IsEmpty() && text.Find(kSerialPlaceholder) >= 0;
    run.numbered = run.counting ? NumberedLabels(start, last) : 0;
    return run;
}
} // namespace

void CVylcardView::OnDraw(CDC* pDC) {
    const CString title = ReadCurrentTitle();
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
    pDC->SetMapMode(m_nViewMapMode);
    ShowPreflightOnScreen(pDC);

    const std::int16_t height = ReadDecimal(title, kKeyHeight, kDefaultLabelSize);
    const std::int16_t width = ReadDecimal(title, kKeyWidth, kDefaultLabelSize);
    const bool noCutLine = ReadInteger(title, kKeyNoCutLine, kDefaultNoCutLine) != 0;
    m_nLabelWidth = width;
    m_nLabelHeight = height;
    if (width == 0 || height == 0) {
        m_nLabelWidth = kDefaultDrawnSize;
        m_nLabelHeight = kDefaultDrawnSize;
    }
    m_nGuideStep = kGuideStep;
    m_nGap = ReadDecimal(title, kKeyGap, kDefaultGapDrawing);
    m_nTop = Neg16(ReadDecimal(title, kKeyTop, kDefaultTop));
    m_nLeft = ReadDecimal(title, kKeyLeft, kDefaultLeft);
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

    std::int16_t rows = m_nRows;
    std::int16_t columns = m_nColumns;
    if (m_bItemDlgOpen) {
        rows = 1;
        columns = 1;
        DrawGuideGrid(pDC, dotPen, dashDotDotPen, dashDotPen);
    }

    const std::int16_t W = m_nLabelWidth;
    const std::int16_t H = m_nLabelHeight;
    const std::int16_t G = m_nGap;
    const std::int16_t L = m_nLeft;
    const std::int16_t pitchX = Add16(W, G);
    const std::int16_t pitchY = Add16(H, G);
    const std::int16_t sheetTop = Add16(kOriginInset, m_nTop); // 5 - T
    // Row cut lines end 0.10 inch right of the last column's gap.
    const std::int16_t rowLineEnd = Add16(Add16(L, Mul16(columns, pitchX)), kCutLineOverrun);
    const std::int16_t columnLineEnd = Sub16(m_nTop, Mul16(rows, pitchY)); // -T - rows(H+G)

    // Labels are drawn row by row from the top, left to right, column 0 even when the column
    // count is 0 or negative. Only the labels and cut lines that can reach the surface's clip
    // box are drawn; every label drawn shows the number it shows on the whole sheet, and the
    // counter ends where the whole sheet leaves it.
    const std::int64_t perRow = std::max<std::int64_t>(1, columns);
    const std::int64_t labelCount = rows > 0 ? rows * perRow : 0;
    const CSerialRun serials = SerialRunOf(title, m_nSerial, m_nSerialMax);
    const bool transparent =
        ReadInteger(kSectionPrintMode, kKeyTransparent, kDefaultTransparent) != 0;
    // A printed page of a half-used sheet leaves its first labels blank; its numbers start at
    // the first label it prints.
    const std::int64_t skip = pDC->IsPrinting() ? std::max<std::int64_t>(0, m_nSkipLabels) : 0;
    const std::int64_t silentAfter = serials.FirstSilent(transparent);
    const std::int64_t firstSilent =
        silentAfter == std::numeric_limits<std::int64_t>::max() ? silentAfter : silentAfter + skip;

    CWrapSet originsX;
    CWrapSet originsY;
    LabelOriginsInView(pDC, title, originsX, originsY);
    const std::int16_t firstOriginX = Add16(L, kOriginInset);
    const std::vector<CWrapSet::Run> labelColumns = originsX.Indices(firstOriginX, pitchX, perRow);
    const std::vector<CWrapSet::Run> labelRows = labelColumns.empty()
                                                     ? std::vector<CWrapSet::Run>{}
                                                     : originsY.Indices(sheetTop, -pitchY, rows);

    const CClipSpan clip = CClipSpan::Of(pDC);
    std::vector<CWrapSet::Run> cutRows;
    std::vector<CWrapSet::Run> cutColumns;
    if (!noCutLine && !clip.empty) {
        // The cut lines are drawn in the pen the surface holds (the thinnest, unless the caller
        // chose another).
        const std::int64_t s = clip.slack + std::max(0, pDC->GetCurrentPen()->Width()) / 2 + 1;
        // A row's two cut lines run across at its top and bottom edge; a column's two run down
        // at its left and right edge.
        if (std::min(L, rowLineEnd) <= clip.right + s && std::max(L, rowLineEnd) >= clip.left - s) {
            CWrapSet edges;
            edges.AddPlain(clip.low - s, clip.high + s);
            edges.AddWrapped(std::max<std::int64_t>(clip.low - s, -32768) + H,
                             std::min<std::int64_t>(clip.high + s, 32767) + H);
            cutRows = edges.Indices(sheetTop, -pitchY, rows);
        }
        if (std::min(sheetTop, columnLineEnd) <= clip.high + s &&
            std::max(sheetTop, columnLineEnd) >= clip.low - s) {
            CWrapSet edges;
            edges.AddPlain(clip.left - s, clip.right + s);
            edges.AddWrapped(std::max<std::int64_t>(clip.left - s, -32768) - W,
                             std::min<std::int64_t>(clip.right + s, 32767) - W);
            cutColumns = edges.Indices(L, pitchX, columns);
        }
    }

    // A merged run's labels are numbered through the run as the serial numbers are.
    const std::int64_t firstLabel =
        pDC->IsPrinting() ? m_nMergePage * labelCount - m_nMergeShift
                          : m_nFirstScreenRow * m_nCopiesPerRow;
    std::size_t nextLabelRows = 0;
    for (const CWrapSet::Run& run : CWrapSet::Union(labelRows, cutRows)) {
        for (std::int64_t r = run.first; r <= run.last; ++r) {
            const std::int16_t top = Sub16(sheetTop, Mul16(static_cast<int>(r), pitchY));
            while (nextLabelRows < labelRows.size() && labelRows[nextLabelRows].last < r)
                ++nextLabelRows;
            if (nextLabelRows < labelRows.size() && labelRows[nextLabelRows].first <= r) {
                const std::int64_t silentFrom =
                    firstSilent - r * perRow; // first column that draws nothing
                for (const CWrapSet::Run& cols : labelColumns)
                    for (std::int64_t c = cols.first; c <= cols.last && c < silentFrom; ++c) {
                        if (r * perRow + c < skip)
                            continue;
                        m_nSerial = serials.Before(r * perRow + c - skip);
                        m_nMergeLabel = firstLabel + r * perRow + c - skip;
                        if (!MergeLabelHasRow())
                            continue;
                        DrawLabel(pDC, Add16(firstOriginX, Mul16(static_cast<int>(c), pitchX)),
                                  top);
                    }
            }
            if (!noCutLine) {
                DrawLine(pDC, L, top, rowLineEnd, top);
                const std::int16_t bottom = Sub16(top, H);
                DrawLine(pDC, L, bottom, rowLineEnd, bottom);
            }
        }
    }
    m_nSerial = serials.Before(std::max<std::int64_t>(0, labelCount - skip));
    for (const CWrapSet::Run& run : cutColumns)
        for (std::int64_t c = run.first; c <= run.last; ++c) {
            const std::int16_t left = Add16(L, Mul16(static_cast<int>(c), pitchX));
            DrawLine(pDC, left, sheetTop, left, columnLineEnd);
            const std::int16_t right = Add16(left, W);
            DrawLine(pDC, right, sheetTop, right, columnLineEnd);
        }

    if (!pDC->IsPrinting())
        DrawSelection(pDC); // on screen only, never on paper or in files
    dotPen.DeleteObject();
    dashDotDotPen.DeleteObject();
    dashDotPen.DeleteObject();
    ShowDrawProblems(pDC);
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
