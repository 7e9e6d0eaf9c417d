#pragma once
// Pens and fonts as the drawing code creates, selects and deletes them. They hold only their
// description; each surface turns a description into its own device objects (and frees them).

#include "platform/WinTypes.h"

class CGdiObject {
public:
    virtual ~CGdiObject() = default;
    // The object stays usable as an empty one; a surface never keeps a deleted object selected
    // because the program selects the previous object back first.
    BOOL DeleteObject();
    bool IsCreated() const { return m_created; }

protected:
    bool m_created = false;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);

    int Style() const { return m_style; }
    int Width() const { return m_width; } // logical units; 0 is one device pixel
    COLORREF Color() const { return m_color; }

private:
    int m_style = PS_SOLID;
    int m_width = 0;
    COLORREF m_color = RGB(0, 0, 0);
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    const LOGFONT& LogFont() const { return m_logFont; }
    // Beyond the LOGFONT: in a column (a face named with a leading "@"), one or two digits
    // between other characters stand upright side by side (tate-chu-yoko).
    void SetUprightDigits(bool upright) { m_uprightDigits = upright; }
    bool UprightDigits() const { return m_uprightDigits; }

private:
    LOGFONT m_logFont{};
    bool m_uprightDigits = false;
};
