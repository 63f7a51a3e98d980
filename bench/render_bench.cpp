// Painting whole drawings: the render every export uses, and the editor's view.
// Every benchmark first checks that the picture is the one the painters have
// always made (its fingerprint in render_scene.h) and fails when a pixel moved.

#include "render_scene.h"

#include <benchmark/benchmark.h>

using namespace tactivo;
using namespace tactivo::bench;

namespace {

// Paints the scene as often as the benchmark asks; the rate is reported next
// to `target` (drawings per second, 0 when there is none).
void paintRepeatedly(benchmark::State& st, Scene& scene, ScenePainting painting, double scale, double target)
{
    QImage image = sceneImage(scale);
    paintScene(scene, painting, image, scale);
    const QString expected = expectedSceneHash(painting, scale);
    if (pixelHash(image) != expected) {
        st.SkipWithError(("the picture changed: " + pixelHash(image) + " instead of " + expected).toUtf8().constData());
        return;
    }
    for (auto _ : st) {
        paintScene(scene, painting, image, scale);
        benchmark::DoNotOptimize(image.constBits());
    }
    st.counters["drawings/s"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
    if (target > 0)
        st.counters["target/s"] = target;
    st.SetLabel("pixels as before");
}

// Targets: 5,000 drawings per second at scale 1, 1,500 at scale 2.
void BM_GetImage(benchmark::State& st)
{
    Scene scene;
    const double scale = st.range(0);
    paintRepeatedly(st, scene, ScenePainting::Render, scale, scale == 1 ? 5000 : 1500);
    st.counters["parts"] = int(scene.data.DrawingParts(2).size());
}
BENCHMARK(BM_GetImage)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same drawing on a court plug-in's picture, at steps 1 and 2.
void BM_GetImageOnPluginCourt(benchmark::State& st)
{
    Scene scene;
    PluginCourt court(scene);
    paintRepeatedly(st, scene, ScenePainting::RenderOnPluginCourt, st.range(0), 0);
}
BENCHMARK(BM_GetImageOnPluginCourt)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_EditorViewWithPrevious(benchmark::State& st)
{
    Scene scene;
    paintRepeatedly(st, scene, ScenePainting::EditorView, 1, 0);
}
BENCHMARK(BM_EditorViewWithPrevious)->Unit(benchmark::kMicrosecond);

} // namespace
