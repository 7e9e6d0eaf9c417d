// The stored title list over arbitrary bytes: every name comes back whole, without "|" and never
// empty, in order; storing names of whole characters again ("name|" each) and splitting gives the
// same names.
#include "platform/text/CodePage.h"
#include "settings/TitleList.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
[[noreturn]] void Broken(const char* promise) {
    std::fprintf(stderr, "title list: %s\n", promise);
    std::abort();
}

// The bytes of text without its separators, character by character (a trail byte 0x7C is kept).
std::string WithoutSeparators(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsCp932LeadByte(c) && i + 1 < text.size()) {
            out += text.substr(i, 2);
            ++i;
        } else if (c != '|') {
            out += text[i];
        }
    }
    return out;
}

// True when text ends in the lead byte of a double-byte character without its trail byte: the
// program never makes such a name (the edit holds whole characters), only a damaged file can.
bool EndsInHalfACharacter(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsCp932LeadByte(static_cast<unsigned char>(text[i])) && ++i == text.size())
            return true;
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CString list(std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<CString> names = SplitTitleList(list);
    std::string joined;
    std::string stored;
    bool whole = true;
    for (const CString& name : names) {
        if (name.IsEmpty())
            Broken("an empty name");
        if (name.Find('|') >= 0)
            Broken("a name holds a separator");
        whole = whole && !EndsInHalfACharacter(name.bytes());
        joined += name.bytes();
        stored += name.bytes() + "|";
    }
    if (joined != WithoutSeparators(list.bytes()))
        Broken("bytes other than separators were lost or added");
    if (whole && SplitTitleList(CString(stored)) != names)
        Broken("the stored form does not split back into the same names");
    return 0;
}
