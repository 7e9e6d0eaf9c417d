#include "platform/gdi/QtDC.h"

#include "platform/gdi/BoldGlyphMasks.h"
#include "platform/gdi/DashPattern.h"
#include "platform/gdi/GlyphSpelling.h"
#include "platform/gdi/InkMap.h"
#include "platform/gdi/LineClip.h"
#include "platform/gdi/PdfPaintDevice.h"
#include "platform/gdi/QtColor.h"
#include "platform/gdi/QtFont.h"
#include "platform/gdi/TextPlacement.h"
#include "platform/text/QtText.h"

#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <algorithm>
#include <cmath>

CQtDC::CQtDC(QPainter* painter, int dpiX, int dpiY, bool printing)
    : CQtTextDC(dpiX, dpiY, printing), m_painter(painter) {}

// A printer that is not in full-page mode puts the painter's origin at its printable area's
// corner; every other device (files, images, the screen) at the paper's corner.
CPoint CQtDC::DoPhysicalOffset() const {
    const auto* printer = m_painter ? dynamic_cast<const QPrinter*>(m_painter->device()) : nullptr;
    if (printer == nullptr)
        return m_paperOffset;
    if (printer->fullPage())
        return {};
    const QPointF corner = printer->pageRect(QPrinter::DevicePixel).topLeft();
    return {static_cast<int>(std::lround(corner.x())), static_cast<int>(std::lround(corner.y()))};
}

CQtDC::~CQtDC() = default;

void CQtDC::StartOnBlankPaper(CInkMap& ink) {
    m_ink = &ink;
}

void CQtDC::MarkInk(const QRectF& box) {
    if (m_ink)
        m_ink->Mark(box);
}

// Lines are drawn aliased so that every pixel is either the pen's colour or untouched, as on the
// old platform. A thin line (width 0, or a width that maps to at most one device pixel) is one
// pixel wide and lights both of its end pixels: the old platform left the last pixel out, which
// only mattered for polylines and XOR drawing; the sheet draws every line on its own, and with
// both ends lit a cut line meets the next one at the label corner and a line reads the same in
// both directions. Wider pens are round-ended, their width rounded to whole pixels.
void CQtDC::DoLine(CPoint from, CPoint to) {
    const CPen* pen = GetCurrentPen();
    const QPointF a(SnapToPixel(LogicalToDeviceX(from.x)), SnapToPixel(LogicalToDeviceY(from.y)));
    const QPointF b(SnapToPixel(LogicalToDeviceX(to.x)), SnapToPixel(LogicalToDeviceY(to.y)));
    const double widthPixels =
        pen->Width() <= 0 ? 0.0 : std::round(LogicalToDeviceLength(pen->Width()));

    const bool thin = widthPixels <= 1.0;
    const std::span<const int> dashes = thin ? DashPattern(pen->Style()) : std::span<const int>();
    const QList<qreal> pattern(dashes.begin(), dashes.end());
    double patternLength = 0;
    for (qreal piece : pattern)
        patternLength += piece;
    // Only the part of the line that the surface can show goes to the painter (LineClip.h),
    // with the pen's reach around the surface; a line it cannot show costs no pen.
    double left = 0, top = 0, right = 0, bottom = 0;
    DoDeviceClip(left, top, right, bottom);
    const double reach = widthPixels / 2 + 2;
    QPointF shownFrom = a, shownTo = b;
    if (!CLineClip::Cut(shownFrom, shownTo,
                        QRectF(QPointF(left, top), QPointF(right, bottom))
                            .adjusted(-reach, -reach, reach, reach),
                        patternLength))
        return;
    // A line again over itself, with only lines of its pen since, is left out (RepeatedLines.h).
    const std::uint64_t penKey = (std::uint64_t(pen->Color() & 0xffffff) << 24) |
                                 (std::uint64_t(pen->Style() & 0xff) << 16) |
                                 std::uint64_t(std::min(widthPixels, 65535.0));
    if (m_lines.Seen(shownFrom, shownTo, penKey, m_painter->transform()))
        return;
    QPen qpen(ToQColor(pen->Color()));
    if (thin) {
        qpen.setWidth(0); // cosmetic: one device pixel whatever the painter's transform
        qpen.setCapStyle(Qt::SquareCap);
        if (!pattern.isEmpty())
            qpen.setDashPattern(pattern);
    } else {
        qpen.setWidthF(widthPixels);
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
    }
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(qpen);
    m_painter->drawLine(shownFrom, shownTo);
    if (m_ink) {
        // A cosmetic pen is one pixel wide whatever the painter's scale; a round cap reaches half
        // the width past each end.
        const double half = widthPixels / 2;
        const QRectF line =
            QRectF(shownFrom, shownTo).normalized().adjusted(-half, -half, half, half);
        MarkInk(m_painter->transform().mapRect(line).adjusted(-2, -2, 2, 2));
    }
}

// Placed as TextPlacement.h says. With an opaque background the cell is filled first.
void CQtDC::DoText(int x, int y, const CString& text) {
    m_lines.Forget();
    const QtFontEntry& font = QtFontForDC(*this);
    const ShapedText& shaped = font.Shape(text);
    const TextPlacement place = PlaceText(*this, font, x, y);
    const bool turned = place.turned;
    const QColor textColour = ToQColor(GetTextColor());

    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(textColour);
    // An upright text is drawn at its point, a turned one through the painter's transform.
    if (turned) {
        m_painter->save();
        m_painter->translate(place.origin);
        place.TurnAndStretch(*m_painter);
    }
    const QPointF topLeft = turned ? QPointF(0, 0) : place.origin;
    const QRectF cell = TextCell(font, shaped).translated(topLeft);
    // Where the cell lies on the page; the glyphs may reach out of it (overhangs, accents).
    const QRectF onPage = m_painter->transform().mapRect(cell);
    if (GetBkMode() == OPAQUE) {
        const bool white = (GetBkColor() & 0xffffff) == RGB(255, 255, 255);
        // Only the cell of upright glyphs drawn as they are is left out: under turned glyphs,
        // or under a stroke that makes them bold, the PDF renderer smooths the edges a shade
        // differently whether or not the paper was painted first.
        const bool plain = !turned && font.emboldenPixels == 0 && font.obliqueShear == 0;
        const bool coversNothing =
            m_ink && white && plain && !m_ink->Touches(onPage.adjusted(-1, -1, 1, 1));
        if (!coversNothing)
            m_painter->fillRect(cell, ToQColor(GetBkColor()));
        if (!white)
            MarkInk(onPage.adjusted(-1, -1, 1, 1));
    }
    if (m_ink)
        MarkInk(m_painter->transform()
                    .mapRect(cell | shaped.ink.translated(topLeft))
                    .adjusted(-2, -2, 2, 2));
    DrawGlyphs(font, shaped, topLeft, textColour);
    if (font.underline)
        m_painter->fillRect(UnderlineBar(font, shaped).translated(topLeft), textColour);
    if (font.strikeOut)
        m_painter->fillRect(StrikeOutBar(font, shaped).translated(topLeft), textColour);
    if (turned)
        m_painter->restore();
}

// The glyphs, leant and made bold by the surface where the font asks for it (QtFont.h): the
// glyphs stay text (a PDF keeps them findable), the stroke of a bold font is a path in the
// text's colour, smoothed as the text is. On pixels, upright bold glyphs come from masks
// (BoldGlyphMasks.h); in our own PDF files, glyphs are written as text and a bold stroke as
// the text's render mode (PdfPaintDevice.h).
void CQtDC::DrawGlyphs(const QtFontEntry& font, const ShapedText& shaped, QPointF topLeft,
                       const QColor& colour) {
    const bool leans = font.obliqueShear != 0;
    // The masks serve upright runs only, not the turned runs of a column.
    if (font.emboldenPixels > 0 && !leans && shaped.placements.isEmpty() &&
        CBoldGlyphMasks::Suits(*m_painter)) {
        const bool smooth = m_painter->testRenderHint(QPainter::TextAntialiasing);
        for (const QGlyphRun& run : shaped.runs)
            CBoldGlyphMasks::Draw(*m_painter, run, topLeft, font.emboldenPixels, colour, smooth);
        return;
    }
    if (leans) {
        m_painter->save();
        LeanGlyphs(*m_painter, font, topLeft);
    }
    // Runs of a column are turned in their cells (VerticalShaper.h).
    CPdfPaintDevice* pdf = CPdfPaintDevice::Of(*m_painter);
    // What the glyphs spell, for the file's character map.
    if (pdf != nullptr)
        GlyphSpelling(shaped, font.font, m_spelling);
    for (qsizetype r = 0; r < shaped.runs.size(); ++r) {
        const bool placed = r < shaped.placements.size();
        if (placed) {
            m_painter->save();
            m_painter->translate(topLeft);
            m_painter->setTransform(shaped.placements[r], true);
        }
        const QPointF origin = placed ? QPointF(0, 0) : topLeft;
        if (pdf)
            pdf->DrawGlyphs(m_painter->transform(), origin, shaped.runs[r], m_spelling.at(r),
                            colour, font.emboldenPixels);
        else
            m_painter->drawGlyphRun(origin, shaped.runs[r]);
        if (placed)
            m_painter->restore();
    }
    if (font.emboldenPixels > 0 && !shaped.outline.isEmpty() && !pdf) {
        QPen stroke(colour);
        stroke.setWidthF(font.emboldenPixels);
        stroke.setJoinStyle(Qt::RoundJoin);
        stroke.setCapStyle(Qt::RoundCap);
        const bool smooth = m_painter->testRenderHint(QPainter::TextAntialiasing);
        m_painter->setRenderHint(QPainter::Antialiasing, smooth);
        m_painter->strokePath(shaped.outline.translated(topLeft), stroke);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
    }
    if (leans)
        m_painter->restore();
}
