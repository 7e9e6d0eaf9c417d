#pragma once
// CString: a string of bytes in code page 932 (the Windows form of Shift-JIS), as the program's
// texts are stored in the profile and handled by its code. Lengths, limits and cuts count bytes.
// Unicode appears only where the bytes meet the toolkit (see text/CodePage.h).

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* bytes) : m_bytes(bytes ? bytes : "") {}
    CString(const char* bytes, int length) : m_bytes(bytes ? bytes : "", bytes ? length : 0) {}
    // Explicit: with the conversion to const char* below, an int would otherwise pass silently
    // as a one-byte string.
    explicit CString(char ch, int repeat = 1) : m_bytes(static_cast<std::size_t>(repeat), ch) {}
    explicit CString(std::string bytes) : m_bytes(std::move(bytes)) {}
    explicit CString(std::string_view bytes) : m_bytes(bytes) {}

    int GetLength() const { return static_cast<int>(m_bytes.size()); }
    bool IsEmpty() const { return m_bytes.empty(); }
    void Empty() { m_bytes.clear(); }

    // The zero-terminated bytes, as the old platform's LPCSTR conversion gave them.
    operator const char*() const { return m_bytes.c_str(); }
    const char* c_str() const { return m_bytes.c_str(); }
    const std::string& bytes() const { return m_bytes; }
    std::string_view view() const { return m_bytes; }

    char GetAt(int index) const { return m_bytes.at(static_cast<std::size_t>(index)); }
    char operator[](int index) const { return GetAt(index); }

    // Position of the first occurrence at or after start, or -1. A byte is found as a character
    // of its own only, never as the trail byte of a double-byte character (start is taken to be
    // a character boundary).
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // Byte-wise comparison (the C library's strcmp); CompareNoCase folds ASCII letters only.
    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;

    CString& operator+=(const CString& other) {
        m_bytes += other.m_bytes;
        return *this;
    }
    CString& operator+=(const char* other) {
        if (other)
            m_bytes += other;
        return *this;
    }
    CString& operator+=(char ch) {
        m_bytes += ch;
        return *this;
    }

    // Formats with the C library's rules; the result replaces the contents.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    friend CString operator+(const CString& a, const CString& b) {
        return CString(a.m_bytes + b.m_bytes);
    }
    friend CString operator+(const CString& a, const char* b) {
        return CString(a.m_bytes + (b ? b : ""));
    }
    friend CString operator+(const char* a, const CString& b) {
        return CString((a ? a : "") + b.m_bytes);
    }
    friend bool operator==(const CString& a, const CString& b) { return a.m_bytes == b.m_bytes; }
    friend bool operator==(const CString& a, const char* b) { return a.m_bytes == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) {
        return a.m_bytes <=> b.m_bytes;
    }

private:
    std::string m_bytes;
};

// A CString formatted with the C library's rules.
CString FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
