/*
 * Reads numbers from the start of C strings, ignoring whatever follows the digits. Two readers
 * reduce the result to 16 bits: one is built on the cursor-based scanner and accepts leading
 * blanks and either sign, the other takes only a minus sign. The third gives 32 unsigned bits,
 * picks the base from the prefix and saturates where the others wrap. The terminating NUL is what
 * stops the loops.
 */
#include "platform/text/Int16.h"

namespace {
bool IsCBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

// On failure cursor and value both stay untouched, even when blanks or a sign were passed. Unlike
// the readers below, it needs a non-null pointer.
bool ScanInt(const char*& cursor, long long& value) {
    const char* p = cursor;
    while (IsCBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = (*p++ == '-');
    if (!IsDigit(*p))
        return false;
    // Accumulate modulo 2^32 so arbitrarily long digit strings neither overflow nor hang.
    std::uint32_t acc = 0;
    while (IsDigit(*p))
        acc = acc * 10u + static_cast<std::uint32_t>(*p++ - '0');
    value = negative ? -static_cast<long long>(acc) : static_cast<long long>(acc);
    cursor = p;
    return true;
}

std::int16_t Atoi16(const char* text) {
    if (text == nullptr)
        return 0;
    long long value = 0;
    return ScanInt(text, value) ? Wrap16(value) : std::int16_t{0};
}

std::int16_t ProfileInt16(const char* text) {
    if (text == nullptr)
        return 0;
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    // Modulo 2^32, so long digit strings neither overflow nor hang; 16 bits are kept.
    std::uint32_t acc = 0;
    while (IsDigit(*p))
        acc = acc * 10u + static_cast<std::uint32_t>(*p++ - '0');
    const long long value = negative ? -static_cast<long long>(acc) : static_cast<long long>(acc);
    return Wrap16(value);
}

std::uint32_t StrToUL0(const char* text) {
    if (text == nullptr)
        return 0;
    const char* p = text;
    while (IsCBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = (*p++ == '-');
    unsigned base = 10;
    // A hex digit must follow the x: a bare "0x" falls to octal and reads just its 0.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
        ((p[2] >= '0' && p[2] <= '9') || (p[2] >= 'a' && p[2] <= 'f') ||
         (p[2] >= 'A' && p[2] <= 'F'))) {
        base = 16;
        p += 2;
    } else if (p[0] == '0') {
        // The 0 stays as the first digit, so "08" reads 0 instead of failing.
        base = 8;
    }
    auto digit = [base](char c) -> int {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'z')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'Z')
            d = c - 'A' + 10;
        return d >= 0 && static_cast<unsigned>(d) < base ? d : -1;
    };
    if (digit(*p) < 0)
        return 0;
    std::uint64_t acc = 0;
    bool overflow = false;
    for (int d; (d = digit(*p)) >= 0; ++p) {
        acc = acc * base + static_cast<unsigned>(d);
        if (acc > 0xFFFFFFFFull) {
            overflow = true;
            // Clamping keeps the next multiplication within 64 bits, however many digits remain.
            acc = 0xFFFFFFFFull;
        }
    }
    // Overflow ignores the sign; "-1" does not overflow and reaches 0xFFFFFFFF by the negation
    // below.
    if (overflow)
        return 0xFFFFFFFFu;
    auto v = static_cast<std::uint32_t>(acc);
    return negative ? static_cast<std::uint32_t>(0u - v) : v;
}
