#include "platform/gdi/QtDC.h"

#include "platform/gdi/QtFont.h"
#include "platform/text/QtText.h"

#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <cmath>

namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Device coordinates are rounded to whole pixels, halves upwards (towards +x and downwards), so
// that a point names exactly one pixel: with a zero viewport at 100 dpi, logical (10, -5) is
// pixel (10, 5) and a thin line from there to (295, -5) lights row 5 from x 10 to 295.
double Snap(double device) { return std::floor(device + 0.5); }

// The old platform's styled lines, in device pixels on and off; they exist only for pens that
// are one pixel wide, as on the old platform, where wider styled pens drew solid.
QList<qreal> DashPattern(int style) {
    switch (style) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

} // namespace

CQtDC::CQtDC(QPainter* painter, int dpiX, int dpiY, bool printing)
    : CDC(dpiX, dpiY, printing), m_painter(painter) {}

// A printer that is not in full-page mode puts the painter's origin at its printable area's
// corner; every other device (files, images, the screen) at the paper's corner.
CPoint CQtDC::DoPhysicalOffset() const {
    const auto* printer = m_painter ? dynamic_cast<const QPrinter*>(m_painter->device()) : nullptr;
    if (printer == nullptr || printer->fullPage())
        return {};
    const QPointF corner = printer->pageRect(QPrinter::DevicePixel).topLeft();
    return {static_cast<int>(std::lround(corner.x())), static_cast<int>(std::lround(corner.y()))};
}

CQtDC::~CQtDC() = default;

// Lines are drawn aliased so that every pixel is either the pen's colour or untouched, as on the
// old platform. A thin line (width 0, or a width that maps to at most one device pixel) is one
// pixel wide and lights both of its end pixels: the old platform left the last pixel out, which
// only mattered for polylines and XOR drawing; the sheet draws every line on its own, and with
// both ends lit a cut line meets the next one at the label corner and a line reads the same in
// both directions. Wider pens are round-ended, their width rounded to whole pixels.
void CQtDC::DoLine(CPoint from, CPoint to) {
    const CPen* pen = GetCurrentPen();
    const QPointF a(Snap(LogicalToDeviceX(from.x)), Snap(LogicalToDeviceY(from.y)));
    const QPointF b(Snap(LogicalToDeviceX(to.x)), Snap(LogicalToDeviceY(to.y)));
    const double widthPixels = pen->Width() <= 0 ? 0.0 : std::round(LogicalToDeviceLength(pen->Width()));

    QPen qpen(ToQColor(pen->Color()));
    if (widthPixels <= 1.0) {
        qpen.setWidth(0); // cosmetic: one device pixel whatever the painter's transform
        qpen.setCapStyle(Qt::SquareCap);
        const QList<qreal> pattern = DashPattern(pen->Style());
        if (!pattern.isEmpty())
            qpen.setDashPattern(pattern);
    } else {
        qpen.setWidthF(widthPixels);
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
    }
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(qpen);
    m_painter->drawLine(a, b);
}

// The point is the top-left corner of the text's cell (the cell is the advance width by ascent +
// descent). An escapement turns the text counter-clockwise around that point; lfWidth stretches
// it along its baseline. With an opaque background the cell is filled first.
void CQtDC::DoText(int x, int y, const CString& text) {
    const QtFontEntry& font = QtFontForDC(*this);
    const ShapedText& shaped = font.Shape(text);
    const QPointF origin(Snap(LogicalToDeviceX(x)), Snap(LogicalToDeviceY(y)));
    const bool turned = font.escapement % 3600 != 0 || font.xScale != 1.0;
    const QColor textColour = ToQColor(GetTextColor());

    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(textColour);
    if (turned) {
        m_painter->save();
        m_painter->translate(origin);
        m_painter->rotate(-font.escapement / 10.0);
        m_painter->scale(font.xScale, 1.0);
    }
    const QPointF topLeft = turned ? QPointF(0, 0) : origin;
    if (GetBkMode() == OPAQUE)
        m_painter->fillRect(QRectF(topLeft.x(), topLeft.y(), shaped.advance, font.cellHeight),
                            ToQColor(GetBkColor()));
    for (const QGlyphRun& run : shaped.runs)
        m_painter->drawGlyphRun(topLeft, run);
    if (font.underline)
        m_painter->fillRect(QRectF(topLeft.x(), topLeft.y() + font.underlineTop, shaped.advance,
                                   font.lineThickness), textColour);
    if (font.strikeOut)
        m_painter->fillRect(QRectF(topLeft.x(), topLeft.y() + font.strikeOutTop, shaped.advance,
                                   font.lineThickness), textColour);
    if (turned)
        m_painter->restore();
}

CSize CQtDC::DoMeasure(const CString& text) { return MeasureWithQtFont(*this, text); }
