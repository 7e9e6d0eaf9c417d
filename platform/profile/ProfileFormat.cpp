#include "platform/profile/ProfileFormat.h"

#include <cstdint>
#include <cstring>
#include <random>

#include <sys/random.h>

namespace profile {
namespace {

constexpr unsigned char FoldAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// Length of the character at s[i]: 2 for a lead byte followed by a valid trail byte, else 1.
std::size_t CharLength(std::string_view s, std::size_t i) {
    return (IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() &&
            IsTrailByte(static_cast<unsigned char>(s[i + 1])))
               ? 2
               : 1;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// A byte that the escaped form writes as %XX wherever it stands.
bool AlwaysEscaped(unsigned char c) {
    return c == '%' || c == '\r' || c == '\n' || c == '\0' || c == '[' || c == ']' || c == '=' ||
           c == ';';
}

constexpr char kHex[] = "0123456789ABCDEF";

// The text after the escaped form's leading mark (kEscapeMark).
std::string EscapeBody(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    std::size_t last = text.size();
    while (last > first && IsBlank(text[last - 1]))
        --last;
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t len = CharLength(text, i);
        if (len == 2) {
            out.append(text.substr(i, 2));
        } else if (AlwaysEscaped(c) || IsLeadByte(c) ||
                   (IsBlank(static_cast<char>(c)) && (i < first || i >= last))) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
        i += len;
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The name a stored name stands for.
std::string ReadName(std::string_view stored) {
    std::string decoded;
    return DecodeEscaped(stored, decoded) ? decoded : std::string(stored);
}

std::string ReadValue(std::string_view storedValue) {
    std::string decoded;
    bool escaped = false;
    return std::string(ValueAsRead(TrimBlanks(storedValue), decoded, escaped));
}

bool PlainNameReadsBack(std::string_view text, TextKind kind) {
    if (HasLineBreak(text))
        return false;
    const std::string line =
        kind == TextKind::Section ? "[" + std::string(text) + "]" : std::string(text) + "=";
    const ParsedLine parsed = ParseLine(line);
    const auto wanted =
        kind == TextKind::Section ? ParsedLine::Type::Section : ParsedLine::Type::Key;
    return parsed.type == wanted && ReadName(parsed.name) == text;
}

bool ValueReadsBack(std::string_view stored, std::string_view text) {
    return !HasLineBreak(stored) && ReadValue(stored) == text;
}

} // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    if (a == b)
        return true; // the usual case: the program spells names as the file does
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t len = CharLength(a, i);
        if (len == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1])
                return false;
        } else if (FoldAscii(static_cast<unsigned char>(a[i])) !=
                   FoldAscii(static_cast<unsigned char>(b[i]))) {
            return false;
        }
        i += len;
    }
    return true;
}

namespace {
// A fresh 128-bit key per run, so nobody can prepare names that collide in any run. Taken once at
// the first hash (thread-safe static), so a profile read by a static object before main() hashes
// with the same key as every later lookup.
struct HashKey {
    std::uint64_t k0 = 0, k1 = 0;
};

const HashKey& TheHashKey() {
    static const HashKey key = [] {
        HashKey k;
        std::uint64_t words[2] = {};
        if (::getrandom(words, sizeof words, 0) != static_cast<ssize_t>(sizeof words)) {
            std::random_device device;
            words[0] = (static_cast<std::uint64_t>(device()) << 32) ^ device();
            words[1] = (static_cast<std::uint64_t>(device()) << 32) ^ device();
        }
        k.k0 = words[0];
        k.k1 = words[1];
        return k;
    }();
    return key;
}

constexpr std::uint64_t Rotl(std::uint64_t x, int b) {
    return (x << b) | (x >> (64 - b));
}

// SipHash-1-3: a keyed hash made for keys chosen by an adversary; without the key, names cannot
// be made to share a hash, whatever bytes they differ in.
struct SipState {
    std::uint64_t v0, v1, v2, v3;
    SipState(std::uint64_t k0, std::uint64_t k1)
        : v0(k0 ^ 0x736f6d6570736575ull), v1(k1 ^ 0x646f72616e646f6dull),
          v2(k0 ^ 0x6c7967656e657261ull), v3(k1 ^ 0x7465646279746573ull) {}
    void Round() {
        v0 += v1;
        v1 = Rotl(v1, 13);
        v1 ^= v0;
        v0 = Rotl(v0, 32);
        v2 += v3;
        v3 = Rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = Rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = Rotl(v1, 17);
        v1 ^= v2;
        v2 = Rotl(v2, 32);
    }
    void Absorb(std::uint64_t m) {
        v3 ^= m;
        Round();
        v0 ^= m;
    }
    std::uint64_t Finish() {
        v2 ^= 0xff;
        Round();
        Round();
        Round();
        return v0 ^ v1 ^ v2 ^ v3;
    }
};

// The eight bytes of w with A-Z turned to a-z and every other byte as it was. A byte's low seven
// bits plus 0x3F (or 0x25) stay below 0x100, so no carry crosses into the next byte.
constexpr std::uint64_t FoldUpperAscii(std::uint64_t w) {
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t low = w & kLow7;
    const std::uint64_t atLeastA = low + 0x3F3F3F3F3F3F3F3Full;  // bit 7 set: low >= 'A'
    const std::uint64_t aboveZ = low + 0x2525252525252525ull;    // bit 7 set: low > 'Z'
    const std::uint64_t upper = atLeastA & ~aboveZ & ~w & kHigh; // and the byte itself < 0x80
    return w | (upper >> 2);                                     // 0x80 >> 2 is the 0x20 of case
}
static_assert(FoldUpperAscii(0x405A415B60617A7Bull) == 0x407A615B60617A7Bull);
static_assert(FoldUpperAscii(0xC1DAC0DBE0FA41DAull) == 0xC1DAC0DBE0FA61DAull);
} // namespace

// Folding A-Z in trail bytes too keeps names equal under EqualNoCase hashing alike, and lets the
// hash take eight bytes at a time. Lookups run at every draw; a name of some twenty bytes costs
// three rounds of the hash and the finish.
std::size_t HashNoCase(std::string_view s) {
    const HashKey& key = TheHashKey();
    SipState state(key.k0, key.k1);
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        state.Absorb(FoldUpperAscii(w));
    }
    std::uint64_t last = 0;
    for (std::size_t k = 0; i + k < s.size(); ++k)
        last |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[i + k])) << (8 * k);
    // The length in the top byte, as SipHash has it; the fold leaves that byte alone only when it
    // is not a letter's code, so the tail is folded before the length goes in.
    last = FoldUpperAscii(last) | (static_cast<std::uint64_t>(s.size()) << 56);
    state.Absorb(last);
    return static_cast<std::size_t>(state.Finish());
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

ParsedLine ParseLine(std::string_view line) {
    ParsedLine result;
    std::size_t p = 0;
    while (p < line.size() && IsBlank(line[p]))
        ++p;
    if (p == line.size())
        return result;
    if (line[p] == ';') {
        result.type = ParsedLine::Type::Comment;
        return result;
    }
    if (line[p] == '[') {
        for (std::size_t i = p + 1; i < line.size(); i += CharLength(line, i)) {
            if (line[i] == ']' && CharLength(line, i) == 1) {
                result.type = ParsedLine::Type::Section;
                result.name = TrimBlanks(line.substr(p + 1, i - p - 1));
                return result;
            }
        }
        result.type = ParsedLine::Type::BrokenSection;
        return result;
    }
    // "=" (0x3D) is never a trail byte, so a plain search cannot stop inside a character.
    const std::size_t eq = line.find('=', p);
    if (eq == std::string_view::npos)
        return result;
    result.type = ParsedLine::Type::Key;
    result.name = TrimBlanks(line.substr(p, eq - p));
    std::size_t vb = eq + 1;
    while (vb < line.size() && IsBlank(line[vb]))
        ++vb;
    std::size_t ve = line.size();
    while (ve > vb && IsBlank(line[ve - 1]))
        --ve;
    result.valueBegin = vb;
    result.valueEnd = ve;
    return result;
}

std::string_view UnquoteValue(std::string_view stored) {
    if (stored.size() >= 2 && (stored.front() == '"' || stored.front() == '\'') &&
        stored.back() == stored.front())
        stored = stored.substr(1, stored.size() - 2);
    return stored;
}

std::string_view ValueAsRead(std::string_view stored, std::string& decoded, bool& escaped) {
    escaped = DecodeEscaped(stored, decoded);
    if (escaped)
        return decoded;
    const std::string_view v = UnquoteValue(stored);
    return v.substr(0, v.find('\0'));
}

bool DecodeEscaped(std::string_view stored, std::string& out) {
    if (stored.empty() || stored.front() != kEscapeMark)
        return false;
    const std::string_view body = stored.substr(1);
    std::string text;
    text.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '%') {
            text += body[i];
            continue;
        }
        if (i + 2 >= body.size())
            return false;
        const int hi = HexDigit(body[i + 1]);
        const int lo = HexDigit(body[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        text += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    // Only the exact shape the escape writes counts.
    if (EscapeBody(text) != body)
        return false;
    out = std::move(text);
    return true;
}

std::string StoredForm(std::string_view text, TextKind kind) {
    if (kind == TextKind::Value) {
        if (ValueReadsBack(text, text))
            return std::string(text);
        std::string quoted = "\"" + std::string(text) + "\"";
        if (ValueReadsBack(quoted, text))
            return quoted;
    } else if (PlainNameReadsBack(text, kind)) {
        return std::string(text);
    }
    return kEscapeMark + EscapeBody(text);
}

} // namespace profile
