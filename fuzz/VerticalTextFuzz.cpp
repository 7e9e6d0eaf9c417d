// Text from a user's file set in a column (a face named with a leading "@"): arbitrary code page
// 932 bytes, escapement, size and the upright-digits wish, drawn on a small picture. Promises
// checked: no crash or hang; every pixel the drawing changes lies inside the box that the
// surface answers for the text (the sheet leaves labels out by that box, so ink outside it
// would be lost from the screen); what the glyphs spell for a PDF's character map is one text
// per glyph of each run, each a piece of the text set.
#include "platform/gdi/GlyphSpelling.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/gdi/QtFont.h"
#include "platform/text/CodePage.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
[[noreturn]] void Broken(const char* promise) {
    std::fprintf(stderr, "vertical text: %s\n", promise);
    std::abort();
}

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}
} // namespace

// fontconfig keeps what the toolkit's first look-up of a style allocates for the life of the
// process; only that library's own allocations are left out of the leak report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size > 512)
        return 0;
    EnsureApplication();
    LOGFONT lf{};
    std::int16_t escapement = 0;
    std::memcpy(&escapement, data, 2);
    lf.lfEscapement = escapement;
    lf.lfHeight = static_cast<std::int16_t>(-(4 + data[2] % 60));
    lf.lfWeight = (data[3] & 1) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (data[3] & 2) ? 1 : 0;
    lf.lfUnderline = (data[3] & 4) ? 1 : 0;
    const CString face = Sjis((data[3] & 8) ? "@ＭＳ ゴシック" : "@ＭＳ 明朝");
    std::memcpy(lf.lfFaceName, face.c_str(), face.bytes().size());
    const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);

    CImageSurface surface(240, 240, 96);
    CDC* dc = surface.DC();
    CFont font;
    font.CreateFontIndirect(&lf);
    font.SetUprightDigits((data[3] & 16) != 0);
    dc->SelectObject(&font);
    dc->SetBkMode((data[3] & 32) ? OPAQUE : TRANSPARENT);
    dc->TextOut(120, 120, CString(text));
    const CRect box = dc->GetTextBox(120, 120, CString(text));
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.Pixel(x, y) != RGB(255, 255, 255) &&
                (x < box.left || x > box.right || y < box.top || y > box.bottom))
                Broken("ink outside the text's box");
    const QtFontEntry& entry = QtFontForDC(*dc);
    const ShapedText& shaped = entry.Shape(CString(text));
    const QList<QList<QStringView>> spelling = GlyphSpelling(shaped, entry.font);
    if (spelling.size() != shaped.runs.size())
        Broken("a spelling for each run");
    for (qsizetype r = 0; r < shaped.runs.size(); ++r) {
        if (spelling[r].size() != shaped.runs[r].glyphIndexes().size())
            Broken("a spelling for each glyph");
        for (QStringView glyph : spelling[r])
            if (!glyph.isEmpty() && !shaped.text.contains(glyph))
                Broken("a glyph spells a piece of the text");
    }
    return 0;
}
