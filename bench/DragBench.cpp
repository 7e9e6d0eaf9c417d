// One mouse move of a drag on the dense 10 x 20 sheet (all nine items and three decoration lines
// on every label) in a real view window, offscreen: the move's handling and the repaint of the
// whole 1000 x 750 client area it asks for, at 100 % and at 200 %, and a move without a button
// (the hit test behind the status bar). The drag must keep up with the screen's frame rate
// (16 ms a move).
#include "bench/DenseSheet.h"
#include "bench/ProfileInTempDir.h"
#include "bench/ToolkitBenchMain.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/text/CodePage.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WndImpl.h"
#include "render/VylcardView.h"
#include "settings/KeySchema.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <filesystem>
#include <random>
#include <string>

namespace {

void Send(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

void DragMove(benchmark::State& state, int zoom) {
    ProfileInTempDir profile;
    WriteDenseSheet(profile.App());
    CVylcardView view;
    view.CreateViewWindow(nullptr);
    view.OnInitialUpdate();
    QWidget* viewport = WidgetOf(&view);
    QWidget* area = viewport->parentWidget();
    area->resize(1000 + (area->width() - viewport->width()),
                 750 + (area->height() - viewport->height()));
    area->show();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    view.SetZoomPercent(zoom, CPoint(0, 0));
    // The window's paint is drawn as the window draws it, on a picture of its size at its
    // resolution (the offscreen platform does not paint windows it never exposes).
    CImageSurface window(1000, 750, view.PaintDpiX());
    // Press on the first label's first title (at 2, 0 from the label origin (15, -5)).
    const CPoint press = view.LogicalToClient(15 + 2 + 5, -5 - 0 - 2);
    const QPoint from(press.x, press.y);
    Send(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    if (view.Selection().kind == CVylcardView::CSheetTarget::Kind::None) {
        state.SkipWithError("the press found no item");
        return;
    }
    if (!viewport->isVisible()) {
        state.SkipWithError("the view's window is not shown");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        Send(viewport, QEvent::MouseMove, from + QPoint(10 + step, 5 + step / 2), Qt::NoButton,
             Qt::LeftButton);
        view.PaintOn(window.DC()); // the paint the move asked for
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(area, &escape);
    Send(viewport, QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
}

// A move of the pointer over the sheet without a button: what lies under it (for the status
// bar), found among the 200 labels' items and lines.
void BM_HoverHitTestDenseSheet(benchmark::State& state) {
    ProfileInTempDir profile;
    WriteDenseSheet(profile.App());
    CVylcardView view;
    view.CreateViewWindow(nullptr);
    view.OnInitialUpdate();
    QWidget* viewport = WidgetOf(&view);
    viewport->parentWidget()->resize(1000, 750);
    viewport->parentWidget()->show();
    CImageSurface window(1000, 750, view.PaintDpiX());
    view.PaintOn(window.DC()); // the geometry of the last draw
    int step = 0;
    for (auto _ : state) {
        step = (step + 7) % 900;
        benchmark::DoNotOptimize(view.HitTest(CPoint(step, step / 2)));
    }
}

void BM_DragMoveDenseSheet100(benchmark::State& state) {
    DragMove(state, 100);
}
void BM_DragMoveDenseSheet200(benchmark::State& state) {
    DragMove(state, 200);
}
} // namespace

BENCHMARK(BM_HoverHitTestDenseSheet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragMoveDenseSheet100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragMoveDenseSheet200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarksWithToolkit<QApplication>(argc, argv);
}
