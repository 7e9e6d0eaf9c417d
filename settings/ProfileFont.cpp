/*
 * Turns a font and its text colour into two profile strings and back. Load reads both keys, parses
 * the numbers into the caller's LOGFONT and then replaces the face name whole; Save formats and
 * writes the same pair. ParseValue and FormatValue share one field order, so a change to one needs
 * the same change in the other, or stored fonts come back with shifted fields.
 */
#include "settings/ProfileFont.h"

#include "platform/text/CodePage.h"
#include "platform/text/Int16.h"
#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"

#include <cstring>

namespace {
constexpr int kFaceLimit = LF_FACESIZE - 1; // the field holds 31 bytes and its zero

// 300 gives 44, and -1 gives 255.
BYTE LowByte(long long value) {
    return static_cast<BYTE>(static_cast<std::uint16_t>(Wrap16(value)) & 0xFF);
}
} // namespace

// Each number goes straight into its field, so "-16 0 x" sets the height and width, returns 2 and
// leaves the other fields and the colour as the caller had them.
int CProfileFont::ParseValue(const char* value, LOGFONT& logFont, COLORREF& color) {
    if (value == nullptr)
        return 0;
    std::int16_t* const words[] = {&logFont.lfHeight, &logFont.lfWidth, &logFont.lfEscapement,
                                   &logFont.lfOrientation, &logFont.lfWeight};
    BYTE* const bytes[] = {&logFont.lfItalic,  &logFont.lfUnderline,     &logFont.lfStrikeOut,
                           &logFont.lfCharSet, &logFont.lfOutPrecision,  &logFont.lfClipPrecision,
                           &logFont.lfQuality, &logFont.lfPitchAndFamily};
    const char* cursor = value;
    long long number = 0;
    int taken = 0;
    for (std::int16_t* word : words) {
        if (!ScanInt(cursor, number))
            return taken;
        *word = Wrap16(number); // %d with a 16-bit int
        ++taken;
    }
    for (BYTE* byte : bytes) {
        if (!ScanInt(cursor, number))
            return taken;
        *byte = LowByte(number); // read as a 16-bit int, its low byte kept
        ++taken;
    }
    // Reached only after all thirteen font fields are set, so the colour changes only with a
    // complete record.
    if (!ScanInt(cursor, number))
        return taken;
    color = static_cast<COLORREF>(static_cast<unsigned long long>(number)); // %ld: 32 bits
    return taken + 1;
}

CString CProfileFont::FormatValue(const LOGFONT& lf, COLORREF color) {
    return FormatString("%d %d %d %d %d %d %d %d %d %d %d %d %d %ld", lf.lfHeight, lf.lfWidth,
                        lf.lfEscapement, lf.lfOrientation, lf.lfWeight, lf.lfItalic, lf.lfUnderline,
                        lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision, lf.lfClipPrecision,
                        lf.lfQuality, lf.lfPitchAndFamily,
                        static_cast<long>(static_cast<std::int32_t>(color)));
}

BOOL CProfileFont::Load(CString strSection, CString strItem, LOGFONT& logFont, COLORREF& color) {
    CWinApp* app = AfxGetApp();
    const CString value =
        app->GetProfileString(strSection, ItemKey(strItem, kSuffixFont), kDefaultFontValue);
    if (value.IsEmpty())
        return FALSE;
    const CString face =
        app->GetProfileString(strSection, ItemKey(strItem, kSuffixFontFace), kDefaultFontFace);
    ParseValue(value, logFont, color);
    // Cut on a character boundary, so the face never ends in half a double-byte character.
    const CString cut = CutOnCharBoundary(face, kFaceLimit);
    // Clearing the whole field first supplies the zero after the name, as the copy fills at most
    // 31 bytes.
    std::memset(logFont.lfFaceName, 0, sizeof logFont.lfFaceName);
    std::memcpy(logFont.lfFaceName, cut.c_str(), static_cast<std::size_t>(cut.GetLength()));
    return TRUE;
}

BOOL CProfileFont::Save(CString strSection, CString strItem, const LOGFONT& logFont,
                        COLORREF color) {
    CWinApp* app = AfxGetApp();
    // Both results are kept and joined at the end; joining the calls themselves with && would skip
    // the face after a failed first write.
    const BOOL value = app->WriteProfileString(strSection, ItemKey(strItem, kSuffixFont),
                                               FormatValue(logFont, color));
    // The face field may arrive without its zero; never read past it.
    const CString face(logFont.lfFaceName,
                       static_cast<int>(strnlen(logFont.lfFaceName, sizeof logFont.lfFaceName)));
    const BOOL faceName =
        app->WriteProfileString(strSection, ItemKey(strItem, kSuffixFontFace), face);
    return value && faceName ? TRUE : FALSE;
}
