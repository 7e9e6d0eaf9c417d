#pragma once
// CFontDialog: the platform's font dialog ("フォント"). The user picks a face, a style, a size
// and, with CF_EFFECTS, strike-out, underline and one of the 16 colours of the old effects list;
// a sample shows the choice.
//
// What callers rely on, as on the old platform:
//  - The dialog starts from the LOGFONT it is given (CF_INITTOLOGFONTSTRUCT is added when one is
//    given) and from m_cf.rgbColors; OK writes the chosen font into that same LOGFONT and into
//    m_lf, and the colour into m_cf.rgbColors. Cancel changes nothing.
//  - The LOGFONT is in the old platform's screen units: lfHeight = -round(points * 96 / 72),
//    lfWidth, lfEscapement and lfOrientation 0, lfWeight 400 or 700, lfItalic, lfUnderline and
//    lfStrikeOut 0 or 1, lfCharSet SHIFTJIS_CHARSET for a face with Japanese glyphs (else
//    ANSI_CHARSET), lfOutPrecision 3, lfClipPrecision 2, lfQuality 1, lfPitchAndFamily the face's
//    pitch and family, lfFaceName the face in code page 932 (at most 31 bytes).
//  - A starting colour that is none of the 16 stays offered as a seventeenth entry, so OK without
//    touching the colour gives it back unchanged.
//  - The list offers every Japanese face also as its vertical face, "@" and its name, first in
//    the list as on the old platform. Choosing one gives lfEscapement and lfOrientation 2700, so
//    that the text writes down the page in columns.
//  - Beyond the old dialog, with CF_EFFECTS: m_bUprightDigits, the "uprightDigits" check box
//    (offered for a vertical face), stands one or two digits upright side by side in a column.
//  - A face the given LOGFONT names but this platform lacks (FixedSys, the old Japanese faces)
//    stays offered under that name, drawn by the font that stands in for it (gdi/FontMapper.h).
//
// Tests drive it like any modal dialog: the modal hook of ui/TestSeam.h runs inside its loop, and
// WidgetOf(&dialog) is its window, whose widgets carry the object names "faceList", "face",
// "styleList", "style", "sizeList", "size", "strikeOut", "underline", "uprightDigits", "color",
// "sample", "ok" and "cancel".

#include "platform/WinTypes.h"
#include "platform/text/String.h"
#include "platform/ui/Dialog.h"

inline constexpr DWORD CF_SCREENFONTS = 0x00000001u;
inline constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040u;
inline constexpr DWORD CF_EFFECTS = 0x00000100u;

inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr std::int16_t kVerticalEscapement = 2700; // tenths of a degree
inline constexpr BYTE OUT_STROKE_PRECIS = 3;
inline constexpr BYTE CLIP_STROKE_PRECIS = 2;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;

// The colours of the old effects list, in its order.
inline constexpr COLORREF kFontDialogColors[16] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(128, 128, 128),
    RGB(192, 192, 192), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

class CFontDialog : public CDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    // The old platform's CHOOSEFONT, as far as callers use it.
    struct ChooseFont {
        DWORD Flags = 0;
        LOGFONT* lpLogFont = nullptr;
        int iPointSize = 0; // tenths of a point, set by OK
        COLORREF rgbColors = 0;
    };

    explicit CFontDialog(LOGFONT* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* printerDC = nullptr, CWnd* parent = nullptr);
    ~CFontDialog() override;

    // IDOK with the choice stored, else IDCANCEL.
    int DoModal() override;

    void GetCurrentFont(LOGFONT* logFont) const { *logFont = m_lf; }
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }

    ChooseFont m_cf;
    LOGFONT m_lf{};
    BOOL m_bUprightDigits = FALSE; // in and out; set by OK with CF_EFFECTS

private:
    CWnd* m_parent;
};
