/*
 * Checks which installed font family a face name from a user's file ends up in, and whether it is
 * drawn bold. The first two tests expect fixed families, while the last accepts whichever family
 * comes back as long as fontconfig lists Japanese for it. The tables hold UTF-8: KnownFace takes
 * that as it is, but MapFaceName and IsVerticalFace get it after Sjis has converted it. The
 * expected families must be installed where the tests run.
 */
#include "platform/gdi/FontMapper.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <string>
#include <vector>

namespace {

struct FaceCase {
    const char* utf8; // as a user's file holds it, before code page conversion
    const char* family;
    bool bold;
};

TEST(FontMapper, OldFacesMapToTheInstalledCounterparts) {
    const std::vector<FaceCase> cases{
        {"FixedSys", "IPAGothic", false},       {"FIXEDSYS", "IPAGothic", false},
        {"System", "IPAGothic", true},          {"ＭＳ ゴシック", "IPAGothic", false},
        {"ＭＳ　ゴシック", "IPAGothic", false}, // ideographic space
        {"MS Gothic", "IPAGothic", false},      {"ＭＳ Ｐゴシック", "IPAPGothic", false},
        {"MS PGothic", "IPAPGothic", false},    {"ＭＳ 明朝", "IPAMincho", false},
        {"MS Mincho", "IPAMincho", false},      {"ＭＳ Ｐ明朝", "IPAPMincho", false},
        {"ms pmincho", "IPAPMincho", false},
    };
    for (const FaceCase& c : cases) {
        const MappedFace expected{c.family, c.bold};
        EXPECT_EQ(KnownFace(c.utf8), expected) << c.utf8;
        // Asks again by the code page route, so a name the table knows but the conversion spoils
        // fails here and not on the line above.
        EXPECT_EQ(MapFaceName(Sjis(c.utf8)), expected) << c.utf8;
    }
}

// A vertical face ("@" and a face name) draws in the family of the face without the "@".
TEST(FontMapper, VerticalFacesMapToTheFamilyWithoutTheAtSign) {
    const std::vector<FaceCase> cases{
        {"@ＭＳ 明朝", "IPAMincho", false},        {"@MS Mincho", "IPAMincho", false},
        {"@ＭＳ Ｐ明朝", "IPAPMincho", false},     {"@ＭＳ ゴシック", "IPAGothic", false},
        {"@ＭＳ Ｐゴシック", "IPAPGothic", false}, {"@System", "IPAGothic", true},
    };
    for (const FaceCase& c : cases) {
        EXPECT_TRUE(IsVerticalFace(Sjis(c.utf8))) << c.utf8;
        EXPECT_EQ(MapFaceName(Sjis(c.utf8)), (MappedFace{c.family, c.bold})) << c.utf8;
    }
    EXPECT_EQ(MapFaceName(CString("@IPAMincho")).family, "IPAMincho");
    // The "@" counts at the very start alone: one inside the name or behind a space leaves the
    // face horizontal.
    for (const char* horizontal : {"ＭＳ 明朝", "", "Ｍ@Ｓ", " @MS Mincho"})
        EXPECT_FALSE(IsVerticalFace(Sjis(horizontal))) << horizontal;
    // A lone "@" or a pile of them is a damaged name: it still maps to some installed family.
    EXPECT_FALSE(MapFaceName(CString("@")).family.empty());
    // 31 characters fill a LOGFONT's face name, whose 32nd place is the closing zero.
    EXPECT_FALSE(MapFaceName(CString(std::string(31, '@'))).family.empty());
}

// Lists the installed fonts of the family and stops at the first whose language set holds "ja"
// exactly. The language set belongs to its pattern, so it is not freed here; the list, object set
// and pattern are.
bool FamilyHasJapanese(const std::string& family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_LANG, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    bool japanese = false;
    for (int i = 0; fonts && i < fonts->nfont && !japanese; ++i) {
        FcLangSet* langs = nullptr;
        if (FcPatternGetLangSet(fonts->fonts[i], FC_LANG, 0, &langs) == FcResultMatch)
            japanese =
                FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return japanese;
}

TEST(FontMapper, OtherFacesGoToAnInstalledFontWithJapaneseGlyphs) {
    for (const char* face :
         {"IPAMincho", "DejaVu Sans", "Arial", "No Such Face", "", "\xFF\x81\x20"}) {
        const MappedFace mapped = MapFaceName(CString(face));
        EXPECT_FALSE(mapped.bold) << face;
        // Must stop here: an empty family would make a pattern that matches every installed font,
        // and the Japanese check would pass for nothing.
        ASSERT_FALSE(mapped.family.empty()) << face;
        EXPECT_TRUE(FamilyHasJapanese(mapped.family)) << face << " -> " << mapped.family;
    }
    // An installed Japanese family is its own best match.
    EXPECT_EQ(MapFaceName(CString("IPAMincho")).family, "IPAMincho");
    EXPECT_EQ(KnownFace("DejaVu Sans"), std::nullopt);
}

} // namespace
