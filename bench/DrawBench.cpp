// How long one OnDraw of a sheet takes on a letter-size picture at the screen's 96 dpi: the
// default 2 x 3 sheet of a fresh profile, and a dense sheet of 10 x 20 labels with all nine items
// and three decoration lines each (about 13,000 profile reads and 1,800 texts per draw). A
// redraw runs at every keystroke in the item dialog, so the dense sheet must stay well inside
// one frame (16 ms).
#include "bench/ProfileInTempDir.h"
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

// weight: of every text; vertical: every item in a vertical face written down the page (shaped
// by HarfBuzz).
void WriteDenseSheet(CWinApp& app, int weight, bool vertical = false) {
    const char* t = "Default";
    app.WriteProfileString(t, kKeyColumn, "10");
    app.WriteProfileString(t, kKeyLine, "20");
    app.WriteProfileString(t, kKeyWidth, "78");
    app.WriteProfileString(t, kKeyHeight, "48");
    app.WriteProfileString(t, kKeyGap, "2");
    app.WriteProfileString(t, kKeyInitial, "1");
    app.WriteProfileString(t, kKeyMax, "1000");
    for (int item = 0; item < kItemCount; ++item) {
        const CString& name = ItemName(item);
        app.WriteProfileString(t, name, item == kItemSerial ? CString("No.%i") : Sjis("見本ABC"));
        app.WriteProfileString(t, ItemKey(name, kSuffixXPos), FormatString("%d", 2 + item));
        app.WriteProfileString(t, ItemKey(name, kSuffixYPos), FormatString("%d", 4 * item));
        app.WriteProfileString(t, ItemKey(name, kSuffixFont),
                               FormatString("-%d 0 %d 0 %d 0 0 0 128 1 2 1 1 %d", 4 + item % 3,
                                            vertical ? 2700 : 0, weight, item * 40));
        app.WriteProfileString(t, ItemKey(name, kSuffixFontFace),
                               Sjis(vertical ? "@ＭＳ ゴシック" : "ＭＳ ゴシック"));
    }
    for (int line = 1; line <= 3; ++line) {
        app.WriteProfileString(t, LineKey(line, kSuffixLineSx), "1");
        app.WriteProfileString(t, LineKey(line, kSuffixLineSy), FormatString("%d", 10 * line));
        app.WriteProfileString(t, LineKey(line, kSuffixLineEx), "70");
        app.WriteProfileString(t, LineKey(line, kSuffixLineEy), FormatString("%d", 10 * line));
        app.WriteProfileInt(t, LineKey(line, kSuffixLineCol), 255 * line);
    }
}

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
    // The image surface draws text with the toolkit's fonts, which need its application object.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication toolkit(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
