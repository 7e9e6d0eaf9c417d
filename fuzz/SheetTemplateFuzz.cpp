// The label template reader over arbitrary bytes, read both as a maker's file and as the paper
// sizes: it never crashes or hangs, and every sheet it keeps is one the drawing can use (a
// label of some size, at least one layout of sane counts, a paper of some size).
#include "settings/SheetCatalogue.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
[[noreturn]] void Broken(const char* promise) {
    std::fprintf(stderr, "sheet templates: %s\n", promise);
    std::abort();
}

constexpr std::string_view kPapers = R"(<P><Paper-size id="A4" width="210mm" height="297mm"/></P>)";

void Check(const CSheetCatalogue& cat) {
    for (const CSheet& s : cat.Sheets()) {
        if (s.layouts.empty())
            Broken("a sheet without a layout");
        if (!(s.labelWidth > 0) || !(s.labelHeight > 0) || !std::isfinite(s.labelWidth) ||
            !std::isfinite(s.labelHeight))
            Broken("a label without a size");
        if (!(s.paperWidth > 0) || !(s.paperHeight > 0))
            Broken("a paper without a size");
        for (const CSheetLayout& l : s.layouts)
            if (l.nx < 1 || l.ny < 1 || l.nx > 1000 || l.ny > 1000)
                Broken("a layout of no labels or of too many");
        if (cat.Find(s.Name()) == nullptr)
            Broken("a sheet that cannot be found by its name");
    }
    (void)cat.Search({"a", "4"});
    (void)cat.Nearest("Avery 5196");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(CSheetCatalogue::FromTexts(kPapers, {text}));
    Check(CSheetCatalogue::FromTexts(text, {text}));
    return 0;
}
