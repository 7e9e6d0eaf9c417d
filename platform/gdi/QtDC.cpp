#include "platform/gdi/QtDC.h"

#include "platform/text/QtText.h"

#include <QPainter>
#include <QPen>

// First cut: lines in the selected pen; text in the painter's font. Fonts, cells and the opaque
// background come with the text work.

CQtDC::CQtDC(QPainter* painter, int dpiX, int dpiY, bool printing)
    : CDC(dpiX, dpiY, printing), m_painter(painter) {}

CQtDC::~CQtDC() = default;

namespace {
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
} // namespace

void CQtDC::DoLine(CPoint from, CPoint to) {
    const CPen* pen = GetCurrentPen();
    QPen qpen(ToQColor(pen->Color()));
    qpen.setWidthF(pen->Width() <= 0 ? 1.0 : LogicalToDeviceLength(pen->Width()));
    m_painter->setPen(qpen);
    m_painter->drawLine(QPointF(LogicalToDeviceX(from.x), LogicalToDeviceY(from.y)),
                        QPointF(LogicalToDeviceX(to.x), LogicalToDeviceY(to.y)));
}

void CQtDC::DoText(int x, int y, const CString& text) {
    m_painter->setPen(ToQColor(GetTextColor()));
    m_painter->drawText(QPointF(LogicalToDeviceX(x), LogicalToDeviceY(y) + m_painter->fontMetrics().ascent()),
                        ToQString(text));
}

CSize CQtDC::DoMeasure(const CString& text) {
    const QFontMetricsF fm = m_painter->fontMetrics();
    return CSize(static_cast<int>(DeviceToLogicalLength(fm.horizontalAdvance(ToQString(text)))),
                 static_cast<int>(DeviceToLogicalLength(fm.height())));
}
