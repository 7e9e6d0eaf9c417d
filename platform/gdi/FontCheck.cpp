/*
 * Asks fontconfig two separate questions: which of the program's own families are absent, and
 * whether any installed font covers Japanese. Only the second decides Usable(); missing families
 * merely feed the message.
 */
#include "platform/gdi/FontCheck.h"

#include <fontconfig/fontconfig.h>

namespace {
// True when fontconfig lists at least one font matching the pattern's properties.
bool AnyFont(FcPattern* pattern) {
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    // FcFontList returns real matches only, while a best-match query would offer a substitute and
    // hide a missing family.
    FcFontSet* fonts = objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    const bool any = fonts != nullptr && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    if (objects)
        FcObjectSetDestroy(objects);
    return any;
}
} // namespace

// FontMapper.cpp maps faces to these same four names, so change both together.
const std::vector<std::string>& ProgramFontFamilies() {
    static const std::vector<std::string> families{"IPAGothic", "IPAPGothic", "IPAMincho",
                                                   "IPAPMincho"};
    return families;
}

FontCheck CheckProgramFonts() {
    FontCheck check;
    // Without fontconfig every family counts as missing and anyJapanese stays false.
    if (!FcInit()) {
        check.missingFamilies = ProgramFontFamilies();
        return check;
    }
    for (const std::string& family : ProgramFontFamilies()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        if (!AnyFont(pattern))
            check.missingFamilies.push_back(family);
        FcPatternDestroy(pattern);
    }
    FcPattern* japanese = FcPatternCreate();
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ja"));
    // The pattern takes its own copy of the language set, so both are destroyed here.
    FcPatternAddLangSet(japanese, FC_LANG, langs);
    check.anyJapanese = AnyFont(japanese);
    FcLangSetDestroy(langs);
    FcPatternDestroy(japanese);
    return check;
}

std::string FontCheck::MissingList() const {
    std::string missing;
    for (const std::string& family : missingFamilies)
        missing += (missing.empty() ? "" : ", ") + family;
    return missing;
}

// The wording does not look at anyJapanese, so it fits only when Usable() is false.
std::string FontCheck::Message() const {
    return "no font with Japanese glyphs is installed (missing: " + MissingList() +
           "): install them with '" + kFontInstallCommand + "'";
}
