#pragma once
// The main function of a benchmark that draws or drives widgets: the toolkit's application object
// first (its fonts and widgets need one), on the offscreen platform unless another is asked for.
//
//   int main(int argc, char** argv) { return RunBenchmarksWithToolkit<QGuiApplication>(argc, argv);
//   }

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

template <class Application> int RunBenchmarksWithToolkit(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application toolkit(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
