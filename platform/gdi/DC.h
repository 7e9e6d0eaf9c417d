#pragma once
// CDC: the drawing surface the program draws on. The base class keeps the state that the old
// platform's device context kept (mapping mode, origins, current position, selected pen and
// font, colours, background mode) and turns logical coordinates into device coordinates; each
// kind of surface (Qt painter, recording) implements only the device operations.
//
// Defaults the drawing relies on: the pen is black, solid and one device pixel wide; the font is
// the system font; the background is opaque and white; text is black; the map mode is MM_TEXT.
//
// MM_LOENGLISH: one logical unit is 0.01 inch and y grows upwards; the device's real resolution
// (dots per inch) maps it to pixels. MM_LOMETRIC: the same with 0.1 mm (the calibration page
// draws in millimetres). MM_HIMETRIC: 0.01 mm (catalogue sheets' cut lines). MM_TEXT: one unit is
// one device pixel, y downwards.

#include "platform/WinTypes.h"
#include "platform/gdi/GdiObject.h"
#include "platform/text/String.h"

#include <vector>

struct CBarcodeSymbol;
class CPicture;

class CDC {
public:
    CDC(int dpiX, int dpiY, bool printing);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // The old platform handed out temporary wrappers for a device handle; here a surface is its
    // own handle.
    static CDC* FromHandle(CDC* dc) { return dc; }

    BOOL IsPrinting() const { return m_printing ? TRUE : FALSE; }
    int DpiX() const { return m_dpiX; }
    int DpiY() const { return m_dpiY; }

    int SetMapMode(int mode);
    int GetMapMode() const { return m_mapMode; }
    // Device-pixel offset of the logical origin (scrolling and printer margins use it).
    CPoint SetViewportOrg(int x, int y);
    CPoint GetViewportOrg() const { return m_viewportOrg; }

    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);

    CPen* SelectObject(CPen* pen);
    CFont* SelectObject(CFont* font);
    CPen* GetCurrentPen() const { return m_pen; }
    CFont* GetCurrentFont() const { return m_font; }

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }

    // Text with the top-left corner of its cell at (x, y); length in bytes.
    BOOL TextOut(int x, int y, const char* text, int length);
    BOOL TextOut(int x, int y, const CString& text) {
        return TextOut(x, y, text, text.GetLength());
    }

    // A barcode or QR code whose top-left corner is at (x, y), within width across and height
    // down the page (logical units), in the colour. Every module is the same whole number of
    // device pixels wide (at least one) so that scanners read it; a two-dimensional symbol has
    // square modules and stays in the box's width and height, a linear one's bars are the box's
    // height. Nothing is drawn for an empty box or symbol. Returns the logical rectangle drawn
    // (top the edge at the device's top), or an empty one.
    CRect DrawBarcode(int x, int y, int width, int height, const CBarcodeSymbol& symbol,
                      COLORREF color);

    // A picture whose top-left corner is at (x, y), stretched to width across and height down
    // the page (logical units), with its transparency; nothing for an empty box.
    BOOL DrawPicture(int x, int y, int width, int height, const CPicture& picture);

    // With DT_CALCRECT: sets the rectangle's right and bottom to the text's extent (logical units)
    // and draws nothing; returns the height. Without DT_NOPREFIX a single '&' is a mnemonic
    // prefix that takes no room and "&&" counts as one '&'. length -1: up to the zero byte.
    int DrawText(const char* text, int length, LPRECT rect, UINT format);

    // The smallest logical rectangle holding every point that drawing can change on this surface
    // (the window's client area, the page, the picture), in the current mapping mode and origin,
    // rounded outwards: left < right, and top is the edge at the device's top (the greater y in
    // MM_LOENGLISH). NULLREGION with an empty rectangle when nothing drawn can be seen, else
    // SIMPLEREGION. A surface without bounds (a recording) answers kUnboundedClip on every side.
    int GetClipBox(LPRECT rect) const;
    static constexpr int kUnboundedClip = 1 << 30;

    // The logical rectangle that TextOut(x, y, text) can touch in the selected font and the
    // current mapping mode: the cell an opaque background fills, the glyphs' ink, underline and
    // strike-out, turned by the escapement and stretched by the width, rounded outwards (top is
    // the greater y in MM_LOENGLISH). Nothing is drawn.
    CRect GetTextBox(int x, int y, const CString& text);

    // Logical <-> device conversion in the current mapping mode (device pixels, y down).
    double LogicalToDeviceX(double x) const;
    double LogicalToDeviceY(double y) const;
    double LogicalToDeviceLength(double length) const; // along x
    double DeviceToLogicalLength(double pixels) const;
    double DeviceToLogicalX(double x) const;
    double DeviceToLogicalY(double y) const;

    // LOGPIXELSX/Y: the resolution; PHYSICALOFFSETX/Y: device pixels from the paper's corner to
    // the origin (a printer's printable area; 0 on files and screens). Other indexes give 0.
    int GetDeviceCaps(int index) const;

protected:
    // A barcode as filled device-pixel rectangles (y down), each a run of dark modules.
    struct DeviceRect {
        double left, top, width, height;
    };
    struct BarcodeDrawing {
        std::vector<DeviceRect> rects;
        COLORREF color = 0;
        double left = 0, top = 0, width = 0, height = 0; // the whole symbol, device pixels
        int module = 0;                                  // device pixels a module
        const CBarcodeSymbol* symbol = nullptr;
    };
    virtual void DoBarcode(const BarcodeDrawing& drawing) = 0;
    // A picture in a device-pixel rectangle (y down); (x, y) and size are the logical call's.
    struct PictureDrawing {
        const CPicture* picture = nullptr;
        double left = 0, top = 0, width = 0, height = 0;
        CPoint at;
        CSize size;
    };
    virtual void DoPicture(const PictureDrawing& drawing) = 0;

    // Device operations; coordinates are logical, the current state is readable through the
    // getters above.
    virtual void DoLine(CPoint from, CPoint to) = 0;
    virtual void DoText(int x, int y, const CString& text) = 0;
    // Extent of a single line of text in the selected font, in logical units.
    virtual CSize DoMeasure(const CString& text) = 0;
    // The device-pixel rectangle (y down) that can be drawn on; false when the surface has no
    // bounds. Empty (right <= left) when nothing can be seen.
    virtual bool DoDeviceClip(double& left, double& top, double& right, double& bottom) const = 0;
    // What TextOut at (x, y) can touch, in device pixels; the default is the measured cell
    // turned by the escapement around its top-left corner.
    virtual void DoTextBox(int x, int y, const CString& text, double& left, double& top,
                           double& right, double& bottom);
    // Logical rectangle of a device-pixel one, rounded outwards.
    CRect DeviceToLogicalBox(double left, double top, double right, double bottom) const;
    // Where the device's origin lies on the paper, in device pixels.
    virtual CPoint DoPhysicalOffset() const { return {}; }

private:
    double UnitsPerInch() const; // 0 for MM_TEXT

    int m_dpiX;
    int m_dpiY;
    bool m_printing;
    int m_mapMode = MM_TEXT;
    CPoint m_viewportOrg;
    CPoint m_position;
    CPen m_stockPen;
    CFont m_stockFont;
    CPen* m_pen;
    CFont* m_font;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
};

// The system font that a fresh surface holds.
LOGFONT SystemLogFont();
