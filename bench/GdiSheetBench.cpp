// A dense sheet on the painter surface: every text item creates, selects and deletes its own
// font, as the sheet drawing does, and a line per label. Figures are per whole sheet.
#include "bench/ToolkitBenchMain.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/text/CodePage.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// distinct: every item's text differs from every other's and from the last draw's (a sheet of
// new serial numbers), so no layout is reused.
void DrawSheet(CDC* dc, int texts, int opaqueMode, const CString* lines, bool distinct, int round) {
    dc->SetMapMode(MM_LOENGLISH);
    dc->SetBkMode(opaqueMode);
    for (int i = 0; i < texts; ++i) {
        LOGFONT lf{};
        lf.lfHeight = static_cast<std::int16_t>(-10 - i % 4);
        lf.lfWeight = (i % 9 == 0) ? FW_BOLD : FW_NORMAL;
        lf.lfCharSet = SHIFTJIS_CHARSET;
        std::strcpy(lf.lfFaceName, (i % 3 == 0) ? "FixedSys" : "MS Mincho");
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* old = dc->SelectObject(&font);
        dc->SetTextColor(RGB(i % 200, 0, 0));
        const int label = i / 9;
        const int x = (label % 3) * 280 + 10;
        const int y = -(label / 3) * 40 - (i % 9) * 4;
        if (distinct) {
            CString text = lines[i % 4];
            text += CString(std::to_string(round * texts + i));
            dc->TextOut(x, y, text);
        } else {
            dc->TextOut(x, y, lines[i % 4]);
        }
        dc->SelectObject(old);
        font.DeleteObject();
        if (i % 9 == 0) {
            CPen pen(PS_SOLID, 1, RGB(0, 128, 0));
            CPen* oldPen = dc->SelectObject(&pen);
            dc->MoveTo(x, y - 30);
            dc->LineTo(x + 250, y - 30);
            dc->SelectObject(oldPen);
        }
    }
}

void BM_DenseSheet(benchmark::State& state) {
    const CString lines[4] = {Sjis("フロッピーディスク 第1巻"), Sjis("株式会社ザダヴィヴィ"),
                              Sjis("No. 12345"), Sjis("MO 230MB バックアップ")};
    CImageSurface surface(816, 1056, 96); // a letter page on a 96 dpi screen
    int round = 0;
    for (auto _ : state)
        DrawSheet(surface.DC(), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                  lines, state.range(2) != 0, round++);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DenseSheet)
    ->ArgNames({"texts", "bkmode", "distinct"})
    ->Args({2000, OPAQUE, 0})
    ->Args({2000, TRANSPARENT, 0})
    ->Args({2000, OPAQUE, 1})
    ->Unit(benchmark::kMillisecond);

void BM_MeasureText(benchmark::State& state) {
    const CString text = Sjis("株式会社ザダヴィヴィ");
    CImageSurface surface(10, 10, 96);
    LOGFONT lf{};
    lf.lfHeight = -13;
    std::strcpy(lf.lfFaceName, "FixedSys");
    CFont font;
    font.CreateFontIndirect(&lf);
    surface.DC()->SelectObject(&font);
    surface.DC()->SetMapMode(MM_LOENGLISH);
    for (auto _ : state) {
        RECT r{};
        benchmark::DoNotOptimize(surface.DC()->DrawText(text, -1, &r, DT_CALCRECT | DT_NOPREFIX));
    }
}
BENCHMARK(BM_MeasureText);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithToolkit<QGuiApplication>(argc, argv);
}
