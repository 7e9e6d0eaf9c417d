#pragma once
// Conversion between code page 932 bytes and UTF-8, through the toolkit's "windows-31j"
// converter (not plain Shift_JIS: the two differ for characters such as the wave dash).

#include "platform/text/String.h"

#include <optional>
#include <string>
#include <string_view>

// The program's literals are written in UTF-8 in the source; this turns one into its stored
// bytes. A literal that code page 932 cannot hold is a programming error and aborts.
CString Sjis(std::string_view utf8);

// UTF-8 text into code page 932 bytes; nullopt when a character has no code page 932 form.
// The wave dash U+301C, U+2212, U+2016, U+2014, U+00A2, U+00A3 and U+00AC are taken as the code
// page 932 characters they stand for (0x8160, 0x817C, 0x8161, 0x815C, 0x8191, 0x8192, 0x81CA).
std::optional<CString> Utf8ToCp932(std::string_view utf8);

// Code page 932 bytes as UTF-8; bytes that are not valid code page 932 become U+FFFD.
std::string Cp932ToUtf8(const CString& bytes);

// The first `limit` bytes at most, never ending inside a double-byte character.
CString CutOnCharBoundary(const CString& bytes, int limit);

// True when byte c starts a double-byte character of code page 932.
constexpr bool IsCp932LeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
