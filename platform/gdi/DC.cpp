#include "platform/gdi/DC.h"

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

BOOL CDC::LineTo(int x, int y) {
    const CPoint to(x, y);
    DoLine(m_position, to);
    m_position = to;
    return TRUE;
}

CPen* CDC::SelectObject(CPen* pen) {
    if (pen == nullptr)
        return nullptr;
    CPen* old = m_pen;
    m_pen = pen;
    return old;
}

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
    if (text == nullptr || length <= 0)
        return TRUE;
    DoText(x, y, CString(text, length));
    return TRUE;
}

int CDC::DrawText(const char* text, int length, LPRECT rect, UINT format) {
    if (text == nullptr || rect == nullptr)
        return 0;
    std::string raw = length < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(length));
    std::string shown;
    if (format & DT_NOPREFIX) {
        shown = raw;
    } else {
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
        rect->bottom = UnitsPerInch() > 0 ? rect->top - extent.cy : rect->top + extent.cy;
        return extent.cy;
    }
    DoText(rect->left, rect->top, CString(shown));
    return extent.cy;
}

// MM_LOENGLISH counts 100 units per inch, MM_LOMETRIC 254 (0.1 mm); both have y upwards.
double CDC::UnitsPerInch() const {
    if (m_mapMode == MM_LOENGLISH)
        return 100.0;
    if (m_mapMode == MM_LOMETRIC)
        return 254.0;
    return 0.0;
}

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
