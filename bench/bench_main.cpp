// The entry point of the benchmarks that paint: painting needs a GUI
// application (no window is shown), and texts are measured by the painters.

#include "render/texts.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    tactivo::installTextMeasure();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
