#include "settings/LineColor.h"

#include "platform/text/Int16.h"
#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"

namespace {
constexpr long long kWholeColorMax = 0xFFFFFF;

// The integer read's number (an optional minus sign, digits) while it stays within reach of a
// colour; false when there is none or it goes past every colour.
bool LeadingNumber(const char* text, long long& value) {
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    if (*p < '0' || *p > '9')
        return false;
    long long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        if (n > kWholeColorMax)
            return false;
    }
    value = negative ? -n : n;
    return true;
}

// The old key's colour, by the rule in the header.
COLORREF FromOldKey(const char* text) {
    long long n = 0;
    if (LeadingNumber(text, n) && n >= 0)
        return static_cast<COLORREF>(n);
    return static_cast<std::uint16_t>(ProfileInt16(text));
}

// The new key's whole colour: digits only, at most 0xFFFFFF; false for anything else.
bool WholeColor(const char* text, COLORREF& color) {
    if (!text || !*text)
        return false;
    long long n = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        n = n * 10 + (*p - '0');
        if (n > kWholeColorMax)
            return false;
    }
    color = static_cast<COLORREF>(n);
    return true;
}
} // namespace

COLORREF CLineColor::FromStored(const char* col, const char* rgb) {
    const COLORREF old = col ? FromOldKey(col) : 0;
    COLORREF whole = 0;
    // The old program keeps the old key's 16 bits; the new key counts only while it agrees.
    if (WholeColor(rgb, whole) &&
        (whole & 0xFFFF) == static_cast<std::uint16_t>(col ? ProfileInt16(col) : 0))
        return whole;
    return old;
}

CString CLineColor::OldForm(COLORREF color) {
    return FormatString("%d", static_cast<int>(Wrap16(static_cast<long long>(color & 0xFFFF))));
}

CString CLineColor::WholeForm(COLORREF color) {
    return FormatString("%lu", static_cast<unsigned long>(color & kWholeColorMax));
}

CString CLineColor::WholeKey(const char* key) {
    return CString(key) + "RGB";
}

COLORREF CLineColor::Load(const char* section, const char* key) {
    CWinApp* app = AfxGetApp();
    // A missing key is the old reader's default 0, black.
    const CString col = app->GetProfileString(section, key, FormatString("%d", kDefaultLineCol));
    const CString wholeKey = WholeKey(key);
    constexpr const char* kMissing = "\x01";
    const CString rgb = app->GetProfileString(section, wholeKey, kMissing);
    return FromStored(col, rgb == kMissing ? nullptr : rgb.c_str());
}

bool CLineColor::Save(const char* section, const char* key, COLORREF color) {
    CWinApp* app = AfxGetApp();
    // The old key first: it is the one the old program reads, and it wins while they disagree.
    const bool old = app->WriteProfileString(section, key, OldForm(color)) != FALSE;
    const bool whole = app->WriteProfileString(section, WholeKey(key), WholeForm(color)) != FALSE;
    return old && whole;
}
