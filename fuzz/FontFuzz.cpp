// The font record over arbitrary stored values: the value string's parser and CProfileFont::Load
// through the application object's profile. Promises checked: no crash; fields whose number is
// missing keep the caller's value; what Save's format writes parses back to the same font; Load
// refuses an empty value without touching anything and always ends the face name with its zero
// inside the field, never in half a double-byte character.
#include "fuzz/FuzzScratch.h"
#include "platform/text/CodePage.h"
#include "settings/ProfileFont.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
[[noreturn]] void Broken(const char* promise) {
    std::fprintf(stderr, "font record: %s\n", promise);
    std::abort();
}

LOGFONT Sentinel() {
    LOGFONT lf{};
    std::memset(&lf, 0x5A, sizeof lf);
    return lf;
}

bool SameFields(const LOGFONT& a, const LOGFONT& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline &&
           a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily;
}

// The fields in value-string order, as plain numbers, to see which ones a short string set.
void Fields(const LOGFONT& lf, long long out[13]) {
    const long long f[13] = {
        lf.lfHeight,        lf.lfWidth,     lf.lfEscapement,    lf.lfOrientation, lf.lfWeight,
        lf.lfItalic,        lf.lfUnderline, lf.lfStrikeOut,     lf.lfCharSet,     lf.lfOutPrecision,
        lf.lfClipPrecision, lf.lfQuality,   lf.lfPitchAndFamily};
    std::memcpy(out, f, sizeof f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Input: the "Font" value, then after a 0xFF byte the "FontFace" value.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\xFF');
    const std::string value =
        input.substr(0, split).c_str(); // the calls take zero-terminated texts
    const std::string face =
        split == std::string::npos ? std::string() : input.substr(split + 1).c_str();

    // The parser alone.
    LOGFONT lf = Sentinel();
    COLORREF color = 0x5A5A5A5A;
    const int taken = CProfileFont::ParseValue(value.c_str(), lf, color);
    if (taken < 0 || taken > 14)
        Broken("ParseValue took a count outside 0..14");
    long long before[13], after[13];
    Fields(Sentinel(), before);
    Fields(lf, after);
    for (int i = taken; i < 13; ++i)
        if (before[i] != after[i])
            Broken("a field without its number changed");
    if (taken < 14 && color != 0x5A5A5A5A)
        Broken("the colour changed without its number");

    // Save's text parses back to the same font and colour.
    const CString formatted = CProfileFont::FormatValue(lf, color);
    LOGFONT back = Sentinel();
    COLORREF backColor = 0;
    if (CProfileFont::ParseValue(formatted, back, backColor) != 14 || !SameFields(lf, back) ||
        backColor != color)
        Broken("the saved form does not read back");

    // Load, with both keys seen through the store's read override (no disk in the loop).
    CWinApp& app = FuzzApp("font");
    app.Profile().SetReadOverride("T", "ItemFont", value.c_str());
    app.Profile().SetReadOverride("T", "ItemFontFace", face.c_str());
    LOGFONT loaded = Sentinel();
    COLORREF loadedColor = 0x5A5A5A5A;
    const BOOL ok = CProfileFont().Load("T", "Item", loaded, loadedColor);
    if (value.empty()) {
        const LOGFONT untouched = Sentinel();
        if (ok || std::memcmp(&loaded, &untouched, sizeof loaded) != 0 || loadedColor != 0x5A5A5A5A)
            Broken("an empty value was not refused untouched");
        return 0;
    }
    if (!ok)
        Broken("a non-empty value was refused");
    const std::size_t n = ::strnlen(loaded.lfFaceName, sizeof loaded.lfFaceName);
    if (n >= sizeof loaded.lfFaceName)
        Broken("the face name has no zero inside its field");
    const std::string cutFace = CString(face).Left(259).bytes(); // the profile's string read
    if (cutFace.compare(0, n, loaded.lfFaceName, n) != 0)
        Broken("the face name is not the start of the stored one");
    if (CutOnCharBoundary(CString(loaded.lfFaceName), static_cast<int>(n)).GetLength() !=
        static_cast<int>(n))
        Broken("the face name ends in half a character");
    return 0;
}
