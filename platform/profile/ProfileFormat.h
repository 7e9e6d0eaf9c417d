#pragma once
// The profile file's text format, as the old platform's reader understood it, and the stored forms
// this engine writes so that every name and value reads back exactly as it was written.
// Pure functions over bytes (code page 932); no file access.
//
// Reading a line (line ends: LF, CR LF or a lone CR):
//  - blanks are space and tab; the first non-blank byte decides what the line is:
//    ";" a comment; "[" a section header; otherwise a key line when it holds "=", else a line
//    nobody understands (kept, ignored);
//  - header: the name is the text between "[" and the first "]" (found with double-byte characters
//    stepped over, so a trail byte 0x5D is not taken for "]"), blanks around it ignored, the rest
//    of the line ignored; a "[" line without "]" closes the section before it and opens none;
//  - key line: the key is the text before the first "=", the value the text after it, each without
//    the blanks around it; one outer pair of matching quotes (" or ') is taken off the value;
//    a value ends at its first NUL byte, as the old reader's zero-terminated buffer held it.
//
// Names that callers pass are taken as the old reader took them: blanks around a section or key
// name are not part of it, so " Foo" is the section [Foo] and "1   " the key 1= (TrimBlanks).
//
// Nothing an old file holds is read in any other way than the old reader read it: a value is the
// text after "=" (as above), "%i%20" and "[%50%5D]" mean just what they say. The stored forms of
// our own are used only where the old program could never have written, or found again, the
// plain form:
//  - Mend: a value that this reading would change (blanks at either end, an outer pair of
//    matching quotes) is written inside double quotes; the old reader reads it the same way.
//  - Escape: a name or value the plain form cannot carry -- a section name with "]" or a line
//    break, a key with "=" or a line break or starting with "[" or ";", a value with a line break
//    or a NUL, a text that starts with the byte 0xFF -- is written as the byte 0xFF followed by
//    the text in which "%", CR, LF, NUL, "[", "]", "=", ";", a lead byte without its trail byte
//    and blanks at either end appear as "%XX" (two upper-case hexadecimal digits) and every other
//    byte as itself. 0xFF is neither a character nor a trail byte of code page 932, so no text
//    that the old program stored or an editor saved in that code page starts with it: the
//    escape cannot be mistaken for anything plain. Only a text in exactly the shape the escape
//    writes is read as escaped; any other text starting with 0xFF reads as it stands.

#include <cstddef>
#include <string>
#include <string_view>

namespace profile {

enum class TextKind { Section, Key, Value };

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
constexpr bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
constexpr bool IsTrailByte(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// Names compare without regard to the case of ASCII letters; the two bytes of a double-byte
// character are never folded (their trail byte may have a letter's code).
bool EqualNoCase(std::string_view a, std::string_view b);
// Equal under EqualNoCase gives equal hashes. Only A-Z are folded (never other bits, so "@" and
// "`" differ), and the hash is SipHash-1-3 under a random key taken afresh in every run: a file
// of made-up names cannot make its names share hashes and turn the index's lookups into scans,
// whichever bytes (letters, digits, bytes above 0x7F) they differ in.
std::size_t HashNoCase(std::string_view s);

// The first byte of an escaped name or value.
inline constexpr char kEscapeMark = '\xFF';

std::string_view TrimBlanks(std::string_view s);

// The parts of one line (without its line break), as views into it.
struct ParsedLine {
    enum class Type { Other, Comment, Section, BrokenSection, Key };
    Type type = Type::Other;
    std::string_view name;      // section name or key, as stored (still escaped)
    std::size_t valueBegin = 0; // key line: where the stored value starts (after the blanks)
    std::size_t valueEnd = 0;   // key line: where it ends (before the trailing blanks)
};
ParsedLine ParseLine(std::string_view line);

// The stored text without its outer quotes, as the old reader took them off.
std::string_view UnquoteValue(std::string_view stored);

// The value a stored value (its blanks trimmed) reads as: an escaped form's text (into decoded,
// escaped set, the result viewing it), else the old reader's: outer quotes off, cut at NUL.
std::string_view ValueAsRead(std::string_view stored, std::string& decoded, bool& escaped);

// When `stored` is an escaped form, its text into `out` and true; otherwise false.
bool DecodeEscaped(std::string_view stored, std::string& out);

// The bytes to put in the file for a name or value (plain, mended or escaped).
std::string StoredForm(std::string_view text, TextKind kind);

} // namespace profile
