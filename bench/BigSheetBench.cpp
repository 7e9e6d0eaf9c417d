// One paint of a big sheet in a window's view: a 1000 x 750 pixel picture at the screen's
// 96 dpi, drawn through OnDraw as the window is. The sheets: 1000 x 1000 and 32767 x 32767
// labels of 0.78 x 0.48 inch, 0.02 inch apart, each with all nine items and three decoration
// lines (numbered up to 32000, and up to 32767, which never runs out); and 32767 x 32767 labels of
// a fresh profile's design (no text, no lines: the sheet's cut lines alone). The picture shows a
// few dozen labels; the paint's cost must follow that, not the label count.
#include "bench/ProfileInTempDir.h"
#include "bench/ToolkitBenchMain.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/text/CodePage.h"
#include "platform/ui/WinApp.h"
#include "render/VylcardView.h"
#include "settings/KeySchema.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {
constexpr int kDpi = 96;
constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 750;

std::string Sheet(int columns, int rows, bool design, int max = 32000) {
    std::string s = "[Default]\r\n";
    auto key = [&s](const std::string& k, const std::string& v) { s += k + "=" + v + "\r\n"; };
    key("Column", std::to_string(columns));
    key("Line", std::to_string(rows));
    if (!design)
        return s;
    key("Width", "78");
    key("Height", "48");
    key("Gap", "2");
    key("Initial", "1");
    key("Max", std::to_string(max));
    for (int item = 0; item < kItemCount; ++item) {
        const std::string name = ItemName(item).bytes();
        key(name, item == kItemSerial ? "No.%i" : Sjis("見本ABC").bytes());
        key(name + "xpos", std::to_string(2 + item));
        key(name + "ypos", std::to_string(4 * item));
        key(name + "Font", "-" + std::to_string(4 + item % 3) + " 0 0 0 400 0 0 0 128 1 2 1 1 " +
                               std::to_string(item * 40));
        key(name + "FontFace", Sjis("ＭＳ ゴシック").bytes());
    }
    for (int line = 1; line <= 3; ++line) {
        const std::string n = "Line" + std::to_string(line);
        key(n + "sx", "1");
        key(n + "sy", std::to_string(10 * line));
        key(n + "ex", "70");
        key(n + "ey", std::to_string(10 * line));
        key(n + "Col", std::to_string(255 * line));
    }
    return s;
}

void Paint(benchmark::State& state, int columns, int rows, bool design, int max = 32000) {
    ProfileInTempDir profile(Sheet(columns, rows, design, max));
    CVylcardView view;
    view.OnInitialUpdate();
    CImageSurface window(kViewWidth, kViewHeight, kDpi);
    for (auto _ : state) {
        view.PaintOn(window.DC());
        benchmark::ClobberMemory();
    }
}

void BM_Paint1000x1000Design(benchmark::State& state) {
    Paint(state, 1000, 1000, true);
}
void BM_Paint32767x32767Design(benchmark::State& state) {
    Paint(state, 32767, 32767, true);
}
void BM_Paint1000x1000DesignAllNumbered(benchmark::State& state) {
    Paint(state, 1000, 1000, true, 32767);
}
// Numbers up to 32767 never run out: the counter wraps and every label in view is drawn, the
// wrapped columns (every 819.2) and rows (every 1310.72) landing in view many times over.
void BM_Paint32767x32767DesignAllNumbered(benchmark::State& state) {
    Paint(state, 32767, 32767, true, 32767);
}
void BM_Paint32767x32767CutLinesOnly(benchmark::State& state) {
    Paint(state, 32767, 32767, false);
}
} // namespace

BENCHMARK(BM_Paint1000x1000Design)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint1000x1000DesignAllNumbered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint32767x32767Design)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint32767x32767DesignAllNumbered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint32767x32767CutLinesOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarksWithToolkit<QGuiApplication>(argc, argv);
}
