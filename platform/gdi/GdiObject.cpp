/*
 * Fills in pens and fonts as plain descriptions with a created flag; DeleteObject clears only the
 * flag and reports whether it was set.
 */
#include "platform/gdi/GdiObject.h"

BOOL CGdiObject::DeleteObject() {
    const bool was = m_created;
    m_created = false;
    return was ? TRUE : FALSE;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    m_style = style;
    m_width = width;
    m_color = color;
    m_created = true;
    return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
    if (logFont == nullptr)
        return FALSE;
    m_logFont = *logFont;
    // A name that fills the whole array would otherwise have no terminator.
    m_logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_created = true;
    return TRUE;
}
