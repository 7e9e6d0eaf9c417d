// How long one OnDraw of a sheet takes on a letter-size picture at the screen's 96 dpi: the
// default 2 x 3 sheet of a fresh profile, and a dense sheet of 10 x 20 labels with all nine items
// and three decoration lines each (about 13,000 profile reads and 1,800 texts per draw). A
// redraw runs at every keystroke in the item dialog, so the dense sheet must stay well inside
// one frame (16 ms).
#include "bench/DenseSheet.h"
#include "bench/ProfileInTempDir.h"
#include "bench/ToolkitBenchMain.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/text/CodePage.h"
#include "platform/ui/WinApp.h"
#include "render/VylcardView.h"
#include "settings/KeySchema.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {
constexpr int kDpi = 96;
constexpr int kLetterWidth = 816;   // 8.5 inch
constexpr int kLetterHeight = 1056; // 11 inch

// weight 0: the fresh profile's default sheet; else the dense sheet in that weight.
template <typename Surface>
void DrawSheet(benchmark::State& state, int weight, bool vertical = false) {
    ProfileInTempDir profile;
    if (weight > 0)
        WriteDenseSheet(profile.App(), weight, vertical);
    CVylcardView view;
    view.OnInitialUpdate();
    Surface surface;
    for (auto _ : state) {
        view.PaintOn(surface.DC());
        benchmark::ClobberMemory();
        surface.Reset();
    }
}

struct ImageSurface {
    CImageSurface image{kLetterWidth, kLetterHeight, kDpi};
    CDC* DC() { return image.DC(); }
    void Reset() {}
};
struct RecordingSurface {
    CRecordingDC dc{false, kDpi};
    CDC* DC() { return &dc; }
    void Reset() { dc.Clear(); }
};

void BM_DefaultSheetOnImage(benchmark::State& state) {
    DrawSheet<ImageSurface>(state, 0);
}
void BM_DenseSheetOnImage(benchmark::State& state) {
    DrawSheet<ImageSurface>(state, 400);
}
// Every text in a weight the face lacks: the surface makes it bold (QtFont.h).
void BM_DenseBoldSheetOnImage(benchmark::State& state) {
    DrawSheet<ImageSurface>(state, 700);
}
// The dense sheet with every text written down the page in a vertical face.
void BM_DenseVerticalSheetOnImage(benchmark::State& state) {
    DrawSheet<ImageSurface>(state, 400, true);
}
// The same draws without pixels: what the profile reads and the drawing's own work cost.
void BM_DefaultSheetRecorded(benchmark::State& state) {
    DrawSheet<RecordingSurface>(state, 0);
}
void BM_DenseSheetRecorded(benchmark::State& state) {
    DrawSheet<RecordingSurface>(state, 400);
}
} // namespace

BENCHMARK(BM_DefaultSheetOnImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseSheetOnImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseVerticalSheetOnImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseBoldSheetOnImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultSheetRecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseSheetRecorded)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarksWithToolkit<QGuiApplication>(argc, argv);
}
