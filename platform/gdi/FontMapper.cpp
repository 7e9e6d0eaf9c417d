#include "platform/gdi/FontMapper.h"

#include "platform/text/CodePage.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <map>
#include <string>

namespace {

constexpr const char* kGothic = "IPAGothic";
constexpr const char* kPGothic = "IPAPGothic";
constexpr const char* kMincho = "IPAMincho";
constexpr const char* kPMincho = "IPAPMincho";

struct FaceRow {
    const char* key; // normalised: ASCII lower case, half-width letters, no spaces
    MappedFace face;
};

// FixedSys was the old platform's fixed-pitch screen font; on a Japanese system it carried the
// Japanese glyphs of the system's gothic, so IPAGothic (fixed pitch, same glyphs) stands in.
// The MS faces have metric-compatible IPA counterparts. System is the stock font of a fresh
// surface, a bold gothic.
const std::array<FaceRow, 10> kFaces{{
    {"fixedsys", {kGothic, false}},
    {"system", {kGothic, true}},
    {"msゴシック", {kGothic, false}},
    {"msgothic", {kGothic, false}},
    {"mspゴシック", {kPGothic, false}},
    {"mspgothic", {kPGothic, false}},
    {"ms明朝", {kMincho, false}},
    {"msmincho", {kMincho, false}},
    {"msp明朝", {kPMincho, false}},
    {"mspmincho", {kPMincho, false}},
}};

// Full-width ASCII (U+FF01..U+FF5E) becomes its half-width form, ASCII letters lower case,
// spaces (also the ideographic space U+3000) are dropped: "ＭＳ Ｐゴシック" and "MS PGothic"
// style spellings meet in one key.
std::string Normalise(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xEF && i + 2 < utf8.size()) {
            const auto c1 = static_cast<unsigned char>(utf8[i + 1]);
            const auto c2 = static_cast<unsigned char>(utf8[i + 2]);
            const unsigned code = ((c & 0x0Fu) << 12) | ((c1 & 0x3Fu) << 6) | (c2 & 0x3Fu);
            if (code >= 0xFF01 && code <= 0xFF5E) {
                char ascii = static_cast<char>(code - 0xFF01 + 0x21);
                if (ascii >= 'A' && ascii <= 'Z')
                    ascii = static_cast<char>(ascii - 'A' + 'a');
                out += ascii;
                i += 3;
                continue;
            }
        }
        if (c == 0xE3 && utf8.substr(i, 3) == "\xE3\x80\x80") { // U+3000
            i += 3;
            continue;
        }
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
        ++i;
    }
    return out;
}

bool HasJapanese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch || langs == nullptr)
        return false;
    return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

std::string FamilyOf(FcPattern* font) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch || family == nullptr)
        return {};
    return reinterpret_cast<const char*>(family);
}

// fontconfig's ordering for the family, asking for Japanese; the first font of that ordering that
// really covers Japanese wins, since a Latin-only family would draw the program's kanji through
// the toolkit's fallback in a font nobody chose.
std::string FontconfigFamily(const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        return kGothic;
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    std::string chosen;
    if (sorted != nullptr) {
        for (int i = 0; i < sorted->nfont && chosen.empty(); ++i)
            if (HasJapanese(sorted->fonts[i]))
                chosen = FamilyOf(sorted->fonts[i]);
        FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(pattern);
    return chosen.empty() ? std::string(kGothic) : chosen;
}

} // namespace

std::optional<MappedFace> KnownFace(std::string_view utf8Name) {
    const std::string key = Normalise(utf8Name);
    for (const FaceRow& row : kFaces)
        if (key == row.key)
            return row.face;
    return std::nullopt;
}

bool IsVerticalFace(const CString& faceName) {
    return !faceName.IsEmpty() && faceName.bytes()[0] == '@';
}

MappedFace MapFaceName(const CString& faceName) {
    if (IsVerticalFace(faceName))
        return MapFaceName(faceName.Mid(1));
    static std::map<std::string, MappedFace> cache; // the UI thread alone draws
    auto found = cache.find(faceName.bytes());
    if (found != cache.end())
        return found->second;
    const std::string utf8 = Cp932ToUtf8(faceName);
    MappedFace face;
    if (auto known = KnownFace(utf8))
        face = *known;
    else
        face.family = FontconfigFamily(utf8);
    if (cache.size() > 256) // garbage names in many files must not grow it without bound
        cache.clear();
    cache.emplace(faceName.bytes(), face);
    return face;
}
