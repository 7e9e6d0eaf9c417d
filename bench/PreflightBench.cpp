// The check before printing, which the main window runs at every repaint to keep its status
// bar current: all nine items measured in their fonts on a 300 dpi measuring surface, and the
// sheet against its paper. It must stay a small part of one frame (16 ms).
#include "bench/ToolkitBenchMain.h"
#include "platform/gdi/MeasureSurface.h"
#include "platform/text/CodePage.h"
#include "platform/ui/WinApp.h"
#include "render/VylcardView.h"
#include "settings/KeySchema.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <filesystem>
#include <random>
#include <string>

namespace {
void BM_PreflightNineItems(benchmark::State& state) {
    std::random_device seed;
    const auto dir =
        std::filesystem::temp_directory_path() / ("zadavivi-bench-" + std::to_string(seed()));
    std::filesystem::create_directories(dir);
    {
        CWinApp app("zadavivi");
        app.SetProfilePath((dir / "ZADAVIVI.INI").string());
        const char* t = "Default";
        app.WriteProfileString(t, kKeyInitial, "1");
        app.WriteProfileString(t, kKeyMax, "1000");
        for (int item = 0; item < kItemCount; ++item) {
            const CString& name = ItemName(item);
            app.WriteProfileString(t, name,
                                   item == kItemSerial ? CString("No.%i") : Sjis("見本ABC"));
            app.WriteProfileString(t, ItemKey(name, kSuffixXPos), FormatString("%d", 2 + item));
            app.WriteProfileString(t, ItemKey(name, kSuffixYPos), FormatString("%d", 20 * item));
            app.WriteProfileString(t, ItemKey(name, kSuffixFontFace), Sjis("ＭＳ ゴシック"));
        }
        CVylcardView view;
        const std::unique_ptr<CDC> measure = CreateMeasureDC(300);
        CPreflightRun run;
        for (auto _ : state)
            benchmark::DoNotOptimize(view.Preflight(measure.get(), run));
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_PreflightNineItems)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithToolkit<QGuiApplication>(argc, argv);
}
