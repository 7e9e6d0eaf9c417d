/*
 * Searches, cuts, compares and formats strings of code page 932 bytes, with positions and counts
 * in bytes. A start out of range gives -1 and a cut with nothing to take gives an empty string, so
 * callers need no range checks of their own. The cuts return new strings; only Format replaces the
 * contents, and it shares VFormat with FormatString.
 */
#include "platform/text/String.h"

#include "platform/text/CodePage.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Measures in a first pass and writes in a second. A va_list can be walked only once, so the
// measuring pass uses a copy and leaves args fresh for the writing one.
std::string VFormat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Zero is an empty result, a negative value a formatting error; both give an empty string.
    if (needed <= 0)
        return {};
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(needed));
}
} // namespace

// Whole characters, as the old platform's multi-byte string search did: the trail byte of a
// double-byte character is never found, though "|" and "\\" (0x7C, 0x5C) are trail bytes of
// common characters ("ポ" is 0x83 0x7C, "表" 0x95 0x5C).
int CString::Find(char ch, int start) const {
    if (start < 0 || start > GetLength())
        return -1;
    for (std::size_t i = static_cast<std::size_t>(start); i < m_bytes.size(); ++i) {
        if (m_bytes[i] == ch)
            return static_cast<int>(i);
        // Steps over the trail byte: in 0x83 0x7C 0x7C a search for 0x7C from 0 passes index 1 and
        // returns 2.
        if (IsCp932LeadByte(static_cast<unsigned char>(m_bytes[i])) && i + 1 < m_bytes.size())
            ++i;
    }
    return -1;
}

int CString::Find(const char* sub, int start) const {
    if (sub == nullptr || start < 0 || start > GetLength())
        return -1;
    const auto pos = m_bytes.find(sub, static_cast<std::size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int count) const {
    if (count <= 0)
        return {};
    return CString(m_bytes.substr(0, static_cast<std::size_t>(count)));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

// A negative first moves to 0 without shortening count: Mid(-2, 3) of "abcde" is "abc".
CString CString::Mid(int first, int count) const {
    if (first < 0)
        first = 0;
    // substr throws when first is past the end, but cuts an oversized count to what is left.
    if (count <= 0 || first >= GetLength())
        return {};
    return CString(
        m_bytes.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const {
    if (count <= 0)
        return {};
    // Keeps the unsigned subtraction below from wrapping when count exceeds the length.
    if (count >= GetLength())
        return *this;
    return CString(m_bytes.substr(m_bytes.size() - static_cast<std::size_t>(count)));
}

int CString::Compare(const char* other) const {
    return std::strcmp(m_bytes.c_str(), other ? other : "");
}

// ASCII letters fold; the two bytes of a double-byte character compare as they are, so that a
// trail byte in the letter range never makes two different characters equal.
int CString::CompareNoCase(const char* other) const {
    const auto* a = reinterpret_cast<const unsigned char*>(m_bytes.c_str());
    const auto* b = reinterpret_cast<const unsigned char*>(other ? other : "");
    for (;;) {
        const bool leadA = IsCp932LeadByte(*a) && a[1] != 0;
        const bool leadB = IsCp932LeadByte(*b) && b[1] != 0;
        if (leadA || leadB) {
            if (a[0] != b[0])
                return a[0] < b[0] ? -1 : 1;
            if (a[1] != b[1])
                return a[1] < b[1] ? -1 : 1;
            // Both bytes matched and neither is 0, so neither pointer can pass its terminator.
            a += 2;
            b += 2;
            continue;
        }
        const auto ca = static_cast<unsigned char>(FoldAscii(static_cast<char>(*a)));
        const auto cb = static_cast<unsigned char>(FoldAscii(static_cast<char>(*b)));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
        ++a;
        ++b;
    }
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The text is complete before m_bytes is replaced, so an argument may point into this string's
    // own bytes.
    m_bytes = VFormat(format, args);
    va_end(args);
}

CString FormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    CString result(VFormat(format, args));
    va_end(args);
    return result;
}
