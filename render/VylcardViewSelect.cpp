// Editing on the sheet with the mouse and the keyboard. A press on an item's text or on a
// decoration line, on any label, selects it; a drag moves it and writes its stored position once,
// on release; the arrow keys nudge it; a double click opens item input on the item. Positions
// are whole hundredths of an inch, as the dialogs store them, and a drag gives the same units at
// any zoom. What the item dialog refuses (a position outside its range) is refused here too.
#include "platform/text/CodePage.h"
#include "platform/text/Int16.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MenuResource.h"
#include "platform/ui/WinApp.h"
#include "render/VylcardView.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// One hook for the whole program rather than one per view; it stays null until SetItemDlgChooser
// is called, so every use tests it first.
CVylcardView::ItemDlgChooser g_itemDlgChooser = nullptr;

using Kind = CVylcardView::CSheetTarget::Kind;

constexpr std::int16_t kOriginInset = 5; // the label origin, as the sheet draws it
// The item dialog's range for typed positions.
constexpr int kMaxItemX = 358;
constexpr int kMaxItemY = 220;
constexpr int kGridStep = 10; // the guide grid: a tenth of an inch
constexpr int kNudgeStep = 1;
constexpr int kShiftNudgeStep = 10;
constexpr int kHandlePixels = 4; // half a line end's handle, and the reach of a press near one
constexpr int kLineReachPixels = 4;
constexpr COLORREF kSelectionColor = RGB(0, 90, 200);

// Targets carry line numbers from 1 to 3, so a lookup here takes index - 1.
const char* const kLineNumbers[kDecoLineCount] = {"1", "2", "3"};
// Same order as the ends[4] arrays: start x, start y, end x, end y. MoveTarget and DragTo rely on
// even places being x and odd ones y, and on the start coming before the end.
const char* const kLineSuffixes[4] = {kSuffixLineSx, kSuffixLineSy, kSuffixLineEx, kSuffixLineEy};

// The indices i in [0, count) with base + i * step in [lo, hi].
void IndexRange(double lo, double hi, double base, double step, int count, int& first, int& last) {
    // With no pitch all labels lie on the base, so the first stands for them all. Callers pass a
    // count of at least 1.
    if (step == 0) {
        first = 0;
        last = (lo <= base && base <= hi) ? 0 : -1;
        return;
    }
    // A negative step (rows run downwards while y grows upwards) turns the bounds round, hence the
    // swap below. With base 5, step 200, count 3 and the range 200 to 260, a is 0.975 and b is
    // 1.275, which gives first = last = 1.
    double a = (lo - base) / step;
    double b = (hi - base) / step;
    if (a > b)
        std::swap(a, b);
    // The 1e-9 keeps an index whose quotient misses a whole number by rounding error only.
    // Clamping to the count can leave first > last, which callers read as no label.
    first = std::max(0, static_cast<int>(std::ceil(a - 1e-9)));
    last = std::min(count - 1, static_cast<int>(std::floor(b + 1e-9)));
}

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double vx = bx - ax;
    const double vy = by - ay;
    const double length2 = vx * vx + vy * vy;
    // t is the place along the segment nearest the point, 0 at a and 1 at b; a segment of no
    // length is measured as the point a. For (0,0) to (10,0) and the point (13,4), t is 1.3,
    // clamped to 1, and the distance is 5.
    double t = length2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double dx = px - (ax + t * vx);
    const double dy = py - (ay + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

// A position moved by `by` units, snapped to whole units, or to the guide grid.
int Snapped(int stored, double by, bool toGrid) {
    // The grid applies to the resulting position, not to the distance moved: 57 moved by 4 is 61,
    // which snaps to 60, so an item off the grid lands on it.
    const double moved = stored + by;
    if (!toGrid)
        return static_cast<int>(std::lround(moved));
    return static_cast<int>(std::lround(moved / kGridStep)) * kGridStep;
}

std::string Utf8Number(int n) {
    return std::to_string(n);
}
} // namespace

// A later call replaces the earlier chooser, and null switches the hook off.
void CVylcardView::SetItemDlgChooser(ItemDlgChooser chooser) {
    g_itemDlgChooser = chooser;
}

void CVylcardView::ChooseInItemDlg(int itemIndex) {
    if (g_itemDlgChooser != nullptr)
        g_itemDlgChooser(itemIndex);
}

// Finds what lies under a client point, as kind, index, row and column; Kind::None means empty
// sheet. The end handles of a selected line come first, then lines and texts in the order the
// transparent setting asks for. It works backwards from the point to the label origins that could
// reach it, so a large sheet is not searched label by label.
CVylcardView::CSheetTarget CVylcardView::HitTest(CPoint client) {
    CSheetTarget found;
    double lx = 0;
    double ly = 0;
    ClientToLogical(client, lx, ly);
    // Logical units are hundredths of an inch, so a paint resolution of 200 dots gives half a unit
    // per pixel. Reaches set in pixels thus feel the same at any zoom.
    const double unitsPerPixel = 100.0 / std::max(1, PaintDpiX());

    const CString title = ReadCurrentTitle();
    // While the item dialog is open only the first label counts, here and in DrawSelection.
    const int rows = m_bItemDlgOpen ? 1 : m_nRows;
    const int columns = m_bItemDlgOpen ? 1 : std::max<int>(1, m_nColumns);
    if (rows <= 0)
        return found;
    const double baseX = Add16(m_nLeft, kOriginInset);
    const double baseY = Add16(kOriginInset, m_nTop);
    const double pitchX = Add16(m_nLabelWidth, m_nGap);
    // Negative because each further row lies lower and y grows upwards. The sums wrap at 16 bits
    // before they become doubles.
    const double pitchY = -static_cast<double>(Add16(m_nLabelHeight, m_nGap));

    // A line on some label within reach of the point (its ends only while it is selected).
    const auto lineAt = [&](bool endsOnly) -> CSheetTarget {
        // Where lines overlap, the higher number wins.
        for (int n = kDecoLineCount; n >= 1; --n) {
            int ends[4] = {};
            int width = 0;
            if (!DecoLineEnds(title, kLineNumbers[n - 1], ends, width))
                continue;
            // The label is not compared: once a line is selected, its ends can be taken hold of on
            // any label.
            const bool selected = m_selection.kind != Kind::None &&
                                  m_selection.kind != Kind::Item && m_selection.index == n;
            if (endsOnly && !selected)
                continue;
            const double reach = endsOnly
                                     ? kHandlePixels * unitsPerPixel * 1.5
                                     : std::max(0, width) / 2.0 + kLineReachPixels * unitsPerPixel;
            // The line's bounds relative to its label origin, widened by the reach. Stored y
            // values count downwards, so they are negated and the largest gives the lowest bound.
            const double minX = std::min(ends[0], ends[2]) - reach;
            const double maxX = std::max(ends[0], ends[2]) + reach;
            const double minY = -std::max(ends[1], ends[3]) - reach;
            const double maxY = -std::min(ends[1], ends[3]) + reach;
            int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
            // An origin o qualifies when o + minX <= lx <= o + maxX, that is, when o lies from lx
            // - maxX to lx - minX; y works alike. This only narrows the labels down, and the exact
            // distance is tested below.
            IndexRange(lx - maxX, lx - minX, baseX, pitchX, columns, c0, c1);
            IndexRange(ly - maxY, ly - minY, baseY, pitchY, rows, r0, r1);
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) {
                    const double ox = baseX + c * pitchX;
                    const double oy = baseY + r * pitchY;
                    const double sx = ox + ends[0], sy = oy - ends[1];
                    const double ex = ox + ends[2], ey = oy - ends[3];
                    if (endsOnly) {
                        // The start is tested first, so a line whose two ends coincide is taken by
                        // its start.
                        if (std::hypot(lx - sx, ly - sy) <= reach)
                            return {Kind::LineStart, n, r, c};
                        if (std::hypot(lx - ex, ly - ey) <= reach)
                            return {Kind::LineEnd, n, r, c};
                    } else if (DistanceToSegment(lx, ly, sx, sy, ex, ey) <= reach) {
                        return {Kind::Line, n, r, c};
                    }
                }
        }
        return {};
    };

    // The ends of the selected line go before everything else, so they can be taken hold of even
    // where a text or another line covers them.
    found = lineAt(true);
    if (found.kind != Kind::None)
        return found;
    const bool transparent =
        ReadInteger(kSectionPrintMode, kKeyTransparent, kDefaultTransparent) != 0;
    if (!transparent) { // the lines are drawn over the texts
        found = lineAt(false);
        if (found.kind != Kind::None)
            return found;
    }
    // Text boxes have to be measured on a device context. Without one the texts are skipped, and
    // the lines can still be found.
    CDC* dc = CDC::FromHandle(GetDC());
    if (dc != nullptr) {
        // The item drawn last is the one on top.
        for (int k = kItemCount - 1; k >= 0 && found.kind == Kind::None; --k) {
            const int index = kItemDrawingOrder[k];
            CRect box;
            int xpos = 0;
            int ypos = 0;
            if (!ItemTextBox(dc, title, ItemName(index), box, xpos, ypos))
                continue;
            // The text's point is (origin x + xpos, origin y - ypos); its box is relative to it.
            int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
            // The same inversion as for the lines. With xpos 20, a box from 0 to 50 and lx 230,
            // the origin must lie from 160 to 210; with base 5 and pitch 200 that is column 1, at
            // 205.
            IndexRange(lx - xpos - box.right, lx - xpos - box.left, baseX, pitchX, columns, c0, c1);
            IndexRange(ly + ypos - box.top, ly + ypos - box.bottom, baseY, pitchY, rows, r0, r1);
            // If boxes of neighbouring labels overlap at the point, the lowest row and column are
            // taken.
            if (c0 <= c1 && r0 <= r1)
                found = {Kind::Item, index, r0, c0};
        }
        ReleaseDC(dc);
    }
    // In transparent mode a text wins over the body of a line at the same point, so the bodies are
    // tried last.
    if (found.kind == Kind::None && transparent)
        found = lineAt(false);
    return found;
}

void CVylcardView::Select(const CSheetTarget& target) {
    // Selecting the same target again costs no repaint.
    if (target == m_selection)
        return;
    m_selection = target;
    Invalidate(FALSE);
}

// Adds the offset of a running drag to a position the caller has read, so the item can be shown
// moved while the profile still holds its old place. It compares the name only, so the item moves
// on every label at once.
void CVylcardView::ApplyDrag(const CString& strItem, int& xpos, int& ypos) const {
    if (!m_drag.moved || m_drag.target.kind != Kind::Item ||
        ItemName(m_drag.target.index) != strItem)
        return;
    xpos += m_drag.dx;
    ypos += m_drag.dy;
}

void CVylcardView::ApplyLineDrag(const CString& strLineNo, int ends[4]) const {
    // The kind is tested before the lookup, because an item's index does not belong to the table
    // of line numbers.
    if (!m_drag.moved || m_drag.target.kind == Kind::None || m_drag.target.kind == Kind::Item ||
        strLineNo != CString(kLineNumbers[m_drag.target.index - 1]))
        return;
    // Dragging the whole line passes both tests and shifts both ends; dragging one end passes only
    // its own.
    if (m_drag.target.kind != Kind::LineEnd) {
        ends[0] += m_drag.dx;
        ends[1] += m_drag.dy;
    }
    if (m_drag.target.kind != Kind::LineStart) {
        ends[2] += m_drag.dx;
        ends[3] += m_drag.dy;
    }
}

void CVylcardView::DrawSelection(CDC* pDC) {
    const CSheetTarget& s = m_selection;
    if (s.kind == Kind::None)
        return;
    const int rows = m_bItemDlgOpen ? 1 : m_nRows;
    const int columns = m_bItemDlgOpen ? 1 : std::max<int>(1, m_nColumns);
    // A selection can outlast its label, when the sheet gets fewer rows or the item dialog cuts it
    // to one label. It is then kept but not drawn.
    if (s.row >= rows || s.column >= columns)
        return;
    const CString title = ReadCurrentTitle();
    // The label origin in 16-bit arithmetic that wraps. With left 0, label width 200, gap 10 and
    // column 2 it is 5 + 420 = 425.
    const int ox =
        Add16(Add16(m_nLeft, kOriginInset), Mul16(s.column, Add16(m_nLabelWidth, m_nGap)));
    const int oy = Sub16(Add16(kOriginInset, m_nTop), Mul16(s.row, Add16(m_nLabelHeight, m_nGap)));
    // One screen pixel in logical units, but at least 1: at 300 dots per inch a third of a unit
    // would round to 0, and the frame would lie on the text box itself.
    const int pixel = std::max(1, static_cast<int>(std::lround(100.0 / std::max(1, PaintDpiX()))));
    CPen pen(PS_DOT, 0, kSelectionColor);
    CPen solid(PS_SOLID, 0, kSelectionColor);
    CPen* old = pDC->SelectObject(&pen);
    const auto rect = [&](int left, int top, int right, int bottom) {
        pDC->MoveTo(left, top);
        pDC->LineTo(right, top);
        pDC->LineTo(right, bottom);
        pDC->LineTo(left, bottom);
        pDC->LineTo(left, top);
    };
    if (s.kind == Kind::Item) {
        CRect box;
        int xpos = 0;
        int ypos = 0;
        if (ItemTextBox(pDC, title, ItemName(s.index), box, xpos, ypos)) {
            const int px = Add16(ox, xpos);
            const int py = Sub16(oy, ypos);
            // The frame stands one pixel outside the text box; as y grows upwards, the top is
            // raised and the bottom lowered.
            rect(px + box.left - pixel, py + box.top + pixel, px + box.right + pixel,
                 py + box.bottom - pixel);
        }
    } else {
        int ends[4] = {};
        int width = 0;
        if (DecoLineEnds(title, kLineNumbers[s.index - 1], ends, width)) {
            pDC->SelectObject(&solid);
            const int h = kHandlePixels * pixel;
            for (int e = 0; e < 2; ++e) {
                // e = 0 takes the start from ends[0] and ends[1], e = 1 the end from ends[2] and
                // ends[3].
                const int x = Add16(ox, ends[2 * e]);
                const int y = Sub16(oy, ends[2 * e + 1]);
                rect(x - h, y + h, x + h, y - h);
            }
        }
    }
    // The old pen goes back first, since a pen should not be deleted while it is selected into a
    // device context.
    pDC->SelectObject(old);
    pen.DeleteObject();
    solid.DeleteObject();
}

// Gives the logical point that stands for the selection: an item's stored text point, or the
// middle of a line. On FALSE, x and y are left as they were.
BOOL CVylcardView::SelectionPoint(double& x, double& y) {
    const CSheetTarget& s = m_selection;
    if (s.kind == Kind::None)
        return FALSE;
    const CString title = ReadCurrentTitle();
    const double ox =
        Add16(Add16(m_nLeft, kOriginInset), Mul16(s.column, Add16(m_nLabelWidth, m_nGap)));
    const double oy =
        Sub16(Add16(kOriginInset, m_nTop), Mul16(s.row, Add16(m_nLabelHeight, m_nGap)));
    if (s.kind == Kind::Item) {
        x = ox + ReadDecimal(title, ItemKey(ItemName(s.index), kSuffixXPos), kDefaultItemPos);
        y = oy - ReadDecimal(title, ItemKey(ItemName(s.index), kSuffixYPos), kDefaultItemPos);
        return TRUE;
    }
    int ends[4] = {};
    int width = 0;
    if (!DecoLineEnds(title, kLineNumbers[s.index - 1], ends, width))
        return FALSE;
    // With the origin at (5, 5), a line from (10, 20) to (50, 20) gives (35, -15).
    x = ox + (ends[0] + ends[2]) / 2.0;
    y = oy - (ends[1] + ends[3]) / 2.0;
    return TRUE;
}

void CVylcardView::ShowStatus(const CSheetTarget& target) {
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr)
        return;
    if (target.kind == Kind::None) {
        // A null text takes the last message off the status line.
        frame->SetMessageText(nullptr);
        return;
    }
    const CString title = ReadCurrentTitle();
    std::string text;
    if (target.kind == Kind::Item) {
        int x = ReadDecimal(title, ItemKey(ItemName(target.index), kSuffixXPos), kDefaultItemPos);
        int y = ReadDecimal(title, ItemKey(ItemName(target.index), kSuffixYPos), kDefaultItemPos);
        ApplyScreenPosition(title, ItemName(target.index), x, y);
        text = ItemName(target.index).bytes() + Sjis("  X ").bytes() + Utf8Number(x) +
               Sjis("  Y ").bytes() + Utf8Number(y) + Sjis("  (1/100インチ)").bytes();
    } else {
        int ends[4] = {};
        int width = 0;
        DecoLineEnds(title, kLineNumbers[target.index - 1], ends, width);
        text = Sjis("飾り線").bytes() + std::to_string(target.index) + Sjis("  始点 (").bytes() +
               Utf8Number(ends[0]) + ", " + Utf8Number(ends[1]) + Sjis(")  終点 (").bytes() +
               Utf8Number(ends[2]) + ", " + Utf8Number(ends[3]) + ")";
    }
    frame->SetMessageText(CString(text));
}

// Moves a target by whole units in the profile. All new values are worked out and checked before
// the first write, so a refused move (FALSE) changes nothing. No movement at all counts as success
// and writes nothing.
BOOL CVylcardView::MoveTarget(const CSheetTarget& target, int dx, int dy, bool nudge) {
    if (target.kind == Kind::None || (dx == 0 && dy == 0))
        return TRUE;
    CWinApp* app = AfxGetApp();
    const CString title = ReadCurrentTitle();
    struct Change {
        CString key;
        int from;
        int to;
    };
    std::vector<Change> changes;
    if (target.kind == Kind::Item) {
        const CString& item = ItemName(target.index);
        const CString kx = ItemKey(item, kSuffixXPos);
        const CString ky = ItemKey(item, kSuffixYPos);
        const int x = ReadDecimal(title, kx, kDefaultItemPos);
        const int y = ReadDecimal(title, ky, kDefaultItemPos);
        const int nx = x + dx;
        // One coordinate out of range refuses both: an item at x 355 moved by 10 would reach 365,
        // past 358, so its y stays as well.
        const int ny = y + dy;
        // As the item dialog refuses a typed position outside its range.
        if (nx < 0 || nx > kMaxItemX || ny < 0 || ny > kMaxItemY) {
            MessageBeep(0);
            if (CFrameWnd* frame = GetParentFrame())
                frame->SetMessageText(Sjis("位置は X 0〜358、Y 0〜220 の範囲です"));
            return FALSE;
        }
        // Only a coordinate that changes is written; a purely sideways move leaves the y key
        // untouched.
        if (dx != 0)
            changes.push_back({kx, x, nx});
        if (dy != 0)
            changes.push_back({ky, y, ny});
    } else {
        const char* n = kLineNumbers[target.index - 1];
        for (int i = 0; i < 4; ++i) {
            // Places 0 and 1 are the start, 2 and 3 the end. A single end skips the other pair,
            // and a whole line goes through all four.
            const bool start = i < 2;
            if ((start && target.kind == Kind::LineEnd) ||
                (!start && target.kind == Kind::LineStart))
                continue;
            const int by = i % 2 == 0 ? dx : dy;
            if (by == 0)
                continue;
            const CString key = LineKey(CString(n), kLineSuffixes[i]);
            const int from = ReadDecimal(title, key, kDefaultLineCoord);
            // The sum is an int, so it can be tested before it wraps. Stored in 16 bits, 32760 +
            // 10 would come back as -32766 and throw the end across the sheet.
            if (from + by < -32768 || from + by > 32767) {
                MessageBeep(0);
                return FALSE;
            }
            changes.push_back({key, from, from + by});
        }
    }
    CProfileJournal& journal = app->Journal();
    // The key is built from title, kind and index, so repeated nudges of one target carry the same
    // key and another target gets a different one. A drag passes no key and is followed by Break.
    if (nudge)
        journal.Begin({}, "nudge\n" + title.bytes() + "\n" +
                              std::to_string(static_cast<int>(target.kind)) + "\n" +
                              std::to_string(target.index));
    else
        journal.Begin({});
    // Each key is written only while it still holds what the move started from, so another
    // running instance's edit of it since is kept. A failed write is told by the store's
    // write-failure hook; the other keys are still tried.
    bool overtaken = false;
    for (const Change& c : changes) {
        const CString to = FormatString("%d", c.to);
        static_cast<void>(app->Profile().UpdateString(
            title, c.key, [&](const CString* stored) -> std::optional<CString> {
                // A missing key counts as its default, just as when the starting position was
                // read; otherwise the first move of an untouched item would look like someone
                // else's edit.
                const int now =
                    Atoi16(stored ? *stored
                                  : CString(target.kind == Kind::Item ? kDefaultItemPos
                                                                      : kDefaultLineCoord));
                if (now != Wrap16(c.from)) {
                    overtaken = true;
                    // Returning no value leaves this key alone. The loop goes on, so the other
                    // coordinate may still be written.
                    return std::nullopt;
                }
                return to;
            }));
    }
    journal.Seal();
    if (!nudge)
        journal.Break();
    if (overtaken) {
        MessageBeep(0);
        if (CFrameWnd* frame = GetParentFrame())
            frame->SetMessageText(Sjis("ほかで変更された位置は、そのままにしました"));
    }
    // The open item dialog shows the item's new place.
    if (target.kind == Kind::Item && m_bItemDlgOpen && g_itemDlgChooser != nullptr)
        g_itemDlgChooser(target.index);
    // Null names no sender, so this view is refreshed along with the others.
    if (CDocument* document = GetDocument())
        document->UpdateAllViews(nullptr);
    return TRUE;
}

// Works out the drag's offset from the press point each time, not from the last mouse position, so
// rounding does not build up. Nothing is stored here; the offset is kept in m_drag until the
// release.
void CVylcardView::DragTo(CPoint client, UINT nFlags) {
    double lx = 0;
    double ly = 0;
    ClientToLogical(client, lx, ly);
    const double byX = lx - m_drag.startX;
    const double byY = -(ly - m_drag.startY); // stored y positions count downwards
    // Shift is read on each call, so snapping to the grid can be switched on and off in the middle
    // of a drag.
    const bool grid = (nFlags & MK_SHIFT) != 0;
    const CString title = ReadCurrentTitle();
    int x = 0;
    int y = 0;
    if (m_drag.target.kind == Kind::Item) {
        x = ReadDecimal(title, ItemKey(ItemName(m_drag.target.index), kSuffixXPos),
                        kDefaultItemPos);
        y = ReadDecimal(title, ItemKey(ItemName(m_drag.target.index), kSuffixYPos),
                        kDefaultItemPos);
    } else {
        const char* n = kLineNumbers[m_drag.target.index - 1];
        // One point decides the snapping: the end when the end is dragged, otherwise the start. A
        // whole line keeps its shape, so its other end may lie off the grid.
        const int first = m_drag.target.kind == Kind::LineEnd ? 2 : 0;
        x = ReadDecimal(title, LineKey(CString(n), kLineSuffixes[first]), kDefaultLineCoord);
        y = ReadDecimal(title, LineKey(CString(n), kLineSuffixes[first + 1]), kDefaultLineCoord);
    }
    // The snapped position is turned back into an offset: stored 57 dragged by 4.2 with Shift
    // gives 60, so dx is 3.
    const int dx = Snapped(x, byX, grid) - x;
    const int dy = Snapped(y, byY, grid) - y;
    if (!m_drag.moved) {
        // A press that wobbles a pixel is a click, not a drag.
        const double unitsPerPixel = 100.0 / std::max(1, PaintDpiX());
        if (std::hypot(byX, byY) < 3 * unitsPerPixel)
            return;
        // Once set it stays set for this drag, so the target can also be brought back to within 3
        // pixels of where it started.
        m_drag.moved = true;
    }
    // Mouse steps too small to change the whole-unit offset cause no repaint.
    if (dx == m_drag.dx && dy == m_drag.dy)
        return;
    m_drag.dx = dx;
    m_drag.dy = dy;
    Invalidate(FALSE);
    ShowStatus(m_drag.target);
}

void CVylcardView::OnLButtonDown(UINT, CPoint point) {
    const CSheetTarget target = HitTest(point);
    Select(target);
    // Every press starts from a clean drag state; on empty sheet pressed stays false, and later
    // mouse moves only report what is under the pointer.
    m_drag = CDrag{};
    if (target.kind != Kind::None) {
        m_drag.pressed = true;
        m_drag.target = target;
        ClientToLogical(point, m_drag.startX, m_drag.startY);
    }
    // The arrow keys and Escape need the keyboard focus on this view.
    SetFocus();
    ShowStatus(target);
}

void CVylcardView::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_drag.pressed) {
        if ((nFlags & MK_LBUTTON) == 0) { // the release went elsewhere
            // The drag is dropped without a write, and the repaint shows the target at its stored
            // place again.
            m_drag = CDrag{};
            Invalidate(FALSE);
            return;
        }
        DragTo(point, nFlags);
        return;
    }
    ShowStatus(HitTest(point));
}

void CVylcardView::OnLButtonUp(UINT nFlags, CPoint point) {
    if (!m_drag.pressed)
        return;
    // The release point counts too, in case no mouse move was reported there.
    DragTo(point, nFlags | MK_LBUTTON);
    // The drag is copied and cleared before the write. MoveTarget refreshes the views, and with
    // the offset still active an item moved from 50 to 60 would be drawn at 70.
    const CDrag drag = m_drag;
    m_drag = CDrag{};
    if (drag.moved)
        MoveTarget(drag.target, drag.dx, drag.dy, false);
    // Also needed when the move was refused, so that the target is drawn back at its old place.
    Invalidate(FALSE);
    ShowStatus(drag.target);
}

void CVylcardView::OnLButtonDblClk(UINT, CPoint point) {
    // With no press recorded, the release that ends the double click does nothing.
    m_drag = CDrag{};
    const CSheetTarget target = HitTest(point);
    Select(target);
    if (target.kind != Kind::Item)
        return;
    if (!m_bItemDlgOpen)
        OnItemInput();
    // Tested again because OnItemInput may have returned without an open dialog.
    if (m_bItemDlgOpen && g_itemDlgChooser != nullptr)
        g_itemDlgChooser(target.index);
}

// Returns TRUE when the key was used here and FALSE when it is left to the caller.
BOOL CVylcardView::OnViewKey(UINT nChar, UINT nFlags) {
    const bool control = (nFlags & MK_CONTROL) != 0;
    if (control) {
        switch (nChar) {
        case VK_OEM_PLUS:
        case VK_ADD:
            OnViewZoomIn();
            return TRUE;
        case VK_OEM_MINUS:
        case VK_SUBTRACT:
            OnViewZoomOut();
            return TRUE;
        case '0':
            OnViewZoomActual();
            return TRUE;
        default:
            // Other keys with Control end here, so Control with an arrow does not nudge.
            return FALSE;
        }
    }
    if (nChar == VK_ESCAPE) {
        // Escape works in two steps: the first press cancels a running drag and keeps the
        // selection, the next clears the selection.
        if (m_drag.pressed) {
            // The target goes back where it was; the release writes nothing.
            m_drag = CDrag{};
            Invalidate(FALSE);
            ShowStatus(m_selection);
            return TRUE;
        }
        if (m_selection.kind != Kind::None) {
            Select({});
            ShowStatus({});
            return TRUE;
        }
        return FALSE;
    }
    // No nudging during a drag: the drag's offset is measured against the stored position, which a
    // nudge would change under it.
    if (m_selection.kind == Kind::None || m_drag.pressed)
        return FALSE;
    const int step = (nFlags & MK_SHIFT) != 0 ? kShiftNudgeStep : kNudgeStep;
    int dx = 0;
    int dy = 0;
    switch (nChar) {
    case VK_LEFT:
        dx = -step;
        break;
    case VK_RIGHT:
        dx = step;
        break;
    case VK_UP:
        // Stored y positions count downwards, so up is negative.
        dy = -step;
        break;
    case VK_DOWN:
        dy = step;
        break;
    default:
        return FALSE;
    }
    // The key counts as used even if the move is refused at the edge of the range.
    MoveTarget(m_selection, dx, dy, true);
    ShowStatus(m_selection);
    return TRUE;
}
