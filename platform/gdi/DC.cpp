/*
 * Keeps the drawing state, converts between logical units and device pixels, and passes the actual
 * drawing to the surface's Do functions. Lines and text reach the surface in logical coordinates,
 * and it reads the pen, font, colours and mode back through the getters. The conversions all
 * depend on UnitsPerInch, which tells the metric modes (y up) from plain pixels (y down), and on
 * the viewport origin. Box queries work in device pixels first and go back through
 * DeviceToLogicalBox. Most setters return the former value, so a caller can put it back.
 */
#include "platform/gdi/DC.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

LOGFONT SystemLogFont() {
    LOGFONT lf{};
    lf.lfHeight = 16; // cell height in device units of the old screen font
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    std::strcpy(lf.lfFaceName, "System");
    return lf;
}

// A resolution of zero or less becomes 96, since the conversions back to logical units divide by
// it. The pen and font pointers start at the object's own stock members.
CDC::CDC(int dpiX, int dpiY, bool printing)
    : m_dpiX(dpiX > 0 ? dpiX : 96), m_dpiY(dpiY > 0 ? dpiY : 96), m_printing(printing),
      m_stockPen(PS_SOLID, 0, RGB(0, 0, 0)), m_pen(&m_stockPen), m_font(&m_stockFont) {
    const LOGFONT system = SystemLogFont();
    m_stockFont.CreateFontIndirect(&system);
}

CDC::~CDC() = default;

int CDC::SetMapMode(int mode) {
    const int old = m_mapMode;
    m_mapMode = mode;
    return old;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    const CPoint old = m_viewportOrg;
    m_viewportOrg = CPoint(x, y);
    return old;
}

CPoint CDC::MoveTo(int x, int y) {
    const CPoint old = m_position;
    m_position = CPoint(x, y);
    return old;
}

// The end becomes the new current position, so successive calls join into one connected path.
BOOL CDC::LineTo(int x, int y) {
    const CPoint to(x, y);
    DoLine(m_position, to);
    m_position = to;
    return TRUE;
}

// The pointer is kept without taking ownership, so a selected pen must live until another is
// selected or the surface is done with. Null changes nothing.
CPen* CDC::SelectObject(CPen* pen) {
    if (pen == nullptr)
        return nullptr;
    CPen* old = m_pen;
    m_pen = pen;
    return old;
}

// Null and fonts not yet created are refused, so m_font is never null; DoTextBox reads it without
// a check.
CFont* CDC::SelectObject(CFont* font) {
    if (font == nullptr || !font->IsCreated())
        return nullptr;
    CFont* old = m_font;
    m_font = font;
    return old;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    const COLORREF old = m_textColor;
    m_textColor = color;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    const COLORREF old = m_bkColor;
    m_bkColor = color;
    return old;
}

int CDC::SetBkMode(int mode) {
    const int old = m_bkMode;
    if (mode == TRANSPARENT || mode == OPAQUE)
        m_bkMode = mode;
    return old;
}

BOOL CDC::TextOut(int x, int y, const char* text, int length) {
    // A negative length draws nothing here, whereas DrawText takes it as text up to the zero byte.
    if (text == nullptr || length <= 0)
        return TRUE;
    DoText(x, y, CString(text, length));
    return TRUE;
}

int CDC::DrawText(const char* text, int length, LPRECT rect, UINT format) {
    if (text == nullptr || rect == nullptr)
        return 0;
    std::string raw =
        length < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(length));
    std::string shown;
    if (format & DT_NOPREFIX) {
        shown = raw;
    } else {
        // "A&&B &C" becomes "A&B C", and a lone '&' at the end is dropped. Going byte by byte
        // cannot split a character: '&' is 0x26, below any second byte of a two-byte CP932
        // character.
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '&') {
                if (i + 1 < raw.size() && raw[i + 1] == '&')
                    shown += raw[++i];
                continue;
            }
            shown += raw[i];
        }
    }
    const CSize extent = DoMeasure(CString(shown));
    if (format & DT_CALCRECT) {
        rect->right = rect->left + extent.cx;
        // With y upwards the bottom lies below the top in value: top 500 and height 20 give 480.
        rect->bottom = UnitsPerInch() > 0 ? rect->top - extent.cy : rect->top + extent.cy;
        return extent.cy;
    }
    // Only the rectangle's top-left corner is used; its right and bottom neither clip nor align
    // the text.
    DoText(rect->left, rect->top, CString(shown));
    return extent.cy;
}

// MM_LOENGLISH counts 100 units per inch, MM_LOMETRIC 254 (0.1 mm), MM_HIMETRIC 2540 (0.01 mm);
// all have y upwards.
double CDC::UnitsPerInch() const {
    if (m_mapMode == MM_LOENGLISH)
        return 100.0;
    if (m_mapMode == MM_LOMETRIC)
        return 254.0;
    if (m_mapMode == MM_HIMETRIC)
        return 2540.0;
    // Zero means one unit is one pixel; the conversions test for it before dividing.
    return 0.0;
}

// The origin is in device pixels, so it is added after scaling: in MM_LOENGLISH at 96 dpi, 50
// units become 48 pixels plus the origin.
double CDC::LogicalToDeviceX(double x) const {
    const double units = UnitsPerInch();
    return (units > 0 ? x * m_dpiX / units : x) + m_viewportOrg.x;
}

double CDC::LogicalToDeviceY(double y) const {
    const double units = UnitsPerInch();
    return (units > 0 ? -y * m_dpiY / units : y) + m_viewportOrg.y;
}

double CDC::LogicalToDeviceLength(double length) const {
    const double units = UnitsPerInch();
    return units > 0 ? length * m_dpiX / units : length;
}

double CDC::DeviceToLogicalLength(double pixels) const {
    const double units = UnitsPerInch();
    return units > 0 ? pixels * units / m_dpiX : pixels;
}

int CDC::GetDeviceCaps(int index) const {
    switch (index) {
    case LOGPIXELSX:
        return m_dpiX;
    case LOGPIXELSY:
        return m_dpiY;
    case PHYSICALOFFSETX:
        return DoPhysicalOffset().x;
    case PHYSICALOFFSETY:
        return DoPhysicalOffset().y;
    default:
        return 0;
    }
}

// Undoes LogicalToDeviceX in reverse order, taking the origin off before scaling.
double CDC::DeviceToLogicalX(double x) const {
    const double units = UnitsPerInch();
    return units > 0 ? (x - m_viewportOrg.x) * units / m_dpiX : x - m_viewportOrg.x;
}

double CDC::DeviceToLogicalY(double y) const {
    const double units = UnitsPerInch();
    return units > 0 ? -(y - m_viewportOrg.y) * units / m_dpiY : y - m_viewportOrg.y;
}

namespace {
int Floor(double v) {
    // The clamp comes before the cast because converting a double beyond int's range is undefined.
    return static_cast<int>(std::clamp(std::floor(v), -1e9, 1e9));
}
int Ceil(double v) {
    return static_cast<int>(std::clamp(std::ceil(v), -1e9, 1e9));
}
} // namespace

CRect CDC::DeviceToLogicalBox(double left, double top, double right, double bottom) const {
    const double x1 = DeviceToLogicalX(left);
    const double x2 = DeviceToLogicalX(right);
    const double y1 = DeviceToLogicalY(top);
    const double y2 = DeviceToLogicalY(bottom);
    // The device's top edge is the logical top: the greater y when y grows upwards.
    const bool up = UnitsPerInch() > 0;
    // Each edge rounds away from the box. In MM_LOENGLISH at 96 dpi with no origin, device rows 10
    // to 21 are y -10.42 to -21.88, giving top -10 and bottom -22.
    return CRect(Floor(std::min(x1, x2)), up ? Ceil(std::max(y1, y2)) : Floor(std::min(y1, y2)),
                 Ceil(std::max(x1, x2)), up ? Floor(std::min(y1, y2)) : Ceil(std::max(y1, y2)));
}

int CDC::GetClipBox(LPRECT rect) const {
    if (rect == nullptr)
        return 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    if (!DoDeviceClip(left, top, right, bottom)) {
        const bool up = UnitsPerInch() > 0;
        *rect = CRect(-kUnboundedClip, up ? kUnboundedClip : -kUnboundedClip, kUnboundedClip,
                      up ? -kUnboundedClip : kUnboundedClip);
        return SIMPLEREGION;
    }
    // Tested before converting, because DeviceToLogicalBox sorts the edges and rounds outwards,
    // which could give an empty area a size.
    if (right <= left || bottom <= top) {
        *rect = CRect();
        return NULLREGION;
    }
    *rect = DeviceToLogicalBox(left, top, right, bottom);
    return SIMPLEREGION;
}

CRect CDC::GetTextBox(int x, int y, const CString& text) {
    double left = 0, top = 0, right = 0, bottom = 0;
    DoTextBox(x, y, text, left, top, right, bottom);
    return DeviceToLogicalBox(left, top, right, bottom);
}

// The cell from its top-left corner, turned counter-clockwise by the escapement, as the surfaces
// draw it; a surface whose glyphs reach beyond the cell says so itself.
void CDC::DoTextBox(int x, int y, const CString& text, double& left, double& top, double& right,
                    double& bottom) {
    const CSize cell = DoMeasure(text);
    const double w = LogicalToDeviceLength(cell.cx);
    // Subtracting the converted zero cancels the viewport origin, and the absolute value drops the
    // sign that upward y brings.
    const double h = std::abs(LogicalToDeviceY(cell.cy) - LogicalToDeviceY(0));
    const double ox = LogicalToDeviceX(x);
    const double oy = LogicalToDeviceY(y);
    // The escapement is in tenths of a degree: 900 is a quarter turn, which puts the box from ox
    // to ox + h across and from oy - w to oy down.
    const double angle = m_font->LogFont().lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    left = top = 1e300;
    right = bottom = -1e300;
    for (const auto& p : corners) {
        // Counter-clockwise on the screen, where y grows downwards.
        const double dx = ox + p[0] * c + p[1] * s;
        const double dy = oy - p[0] * s + p[1] * c;
        left = std::min(left, dx);
        right = std::max(right, dx);
        top = std::min(top, dy);
        bottom = std::max(bottom, dy);
    }
}
