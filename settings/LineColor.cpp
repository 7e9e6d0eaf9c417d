#include "settings/LineColor.h"

#include "platform/text/Int16.h"
#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"

namespace {
constexpr long long kWholeColorMax = 0xFFFFFF;

// The leading number (blanks, an optional sign, digits) while it stays within reach of a
// colour; false when there is none or it goes past every colour.
bool LeadingNumber(const char* text, long long& value) {
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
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
} // namespace

COLORREF CLineColor::FromStored(const char* text) {
    if (!text)
        return 0;
    long long n = 0;
    if (LeadingNumber(text, n) && n >= 0)
        return static_cast<COLORREF>(n);
    // The old form: the 16 bits the old integer read gave.
    return static_cast<std::uint16_t>(Atoi16(text));
}

CString CLineColor::ToStored(COLORREF color) {
    return FormatString("%lu", static_cast<unsigned long>(color & kWholeColorMax));
}

COLORREF CLineColor::Load(const char* section, const char* key) {
    // A missing key is the old reader's default 0, black.
    return FromStored(
        AfxGetApp()->GetProfileString(section, key, FormatString("%d", kDefaultLineCol)));
}

void CLineColor::Save(const char* section, const char* key, COLORREF color) {
    AfxGetApp()->WriteProfileString(section, key, ToStored(color));
}
