// The animation engine: building the model of a play, and painting its frames.

#include "animation/animation_model.h"
#include "animation/gif_frames.h"
#include "publish/animated_gif.h"
#include "publish/flash_movie.h"
#include "publish/video_export.h"
#include "frontend.h"
#include "render/drawing.h"
#include "render/texts.h"
#include "store/data1.h"
#include "store/param_defaults.h"
#include "store/part_vocabulary.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <ctime>
#include "bench_parts.h"

#include <benchmark/benchmark.h>

using namespace tactivo;
using namespace tactivo::bench;

namespace {

// Ten sequences on a coloured court; in each, 12 players and 2 balls move on
// from where they stood, and a run line and a text come along for the stills.
struct Play {
    TData1 data;
    RenderState state;
    SilentFrontEnd front;
    AnimationModel model;
    Play()
    {
        AddDefaultParams(data);
        loadcolors(state, data);
        const char* players[] = {"Circle", "Dcircle", "Osquare", "Dsquare", "Otriangl", "Triangle"};
        for (int s = 1; s <= 10; ++s) {
            data.AddSequence(s, s, s % 3 == 2);
            add(data, s, part("Court", 3, 0, 0));
            for (int i = 0; i < 12; ++i) {
                PartRow p = part(players[i % 6], 1 + i, 30 + (i % 6) * 38 + (s * 7 + i * 3) % 20,
                                 60 + (i / 6) * 130 + (s * 11 + i * 5) % 40);
                p.rotation = (i * 30) % 360;
                p.arrow = i % 4 == 0 ? 2 : 0;
                add(data, s, p);
            }
            add(data, s, part("Ball", 1, 100 + s * 9, 200 - s * 6));
            add(data, s, part("Ballf", 1, 200 - s * 8, 120 + s * 10));
            PartRow run = part("ploop", 0, 50, 300);
            run.x2 = 120;
            run.y2 = 250;
            add(data, s, run);
            PartRow text = part("Text", 0, 20, 20);
            text.tekst = "Step " + QString::number(s);
            text.fontname = "Arial";
            text.thickness = 10;
            add(data, s, text);
        }
        model.build(data, front);
    }
};

void BM_BuildModel(benchmark::State& st)
{
    Play play;
    for (auto _ : st) {
        AnimationModel model;
        model.build(play.data, play.front);
        benchmark::DoNotOptimize(model.framesOf(1));
    }
}
BENCHMARK(BM_BuildModel)->Unit(benchmark::kMicrosecond);

// Every frame the animation paints, round and round the play.
void BM_PaintFrames(benchmark::State& st)
{
    Play play;
    const double scale = st.range(0);
    QImage image(rnd(289 * scale), rnd(361 * scale), QImage::Format_RGB32);
    int s = 1, step = 2;
    for (auto _ : st) {
        play.model.paintFrame(image, play.data, play.state, s, step, scale);
        benchmark::DoNotOptimize(image.constBits());
        if (++step > play.model.framesOf(s)) {
            step = 2;
            s = s % (play.model.sequenceCount() - 1) + 1;
        }
    }
    st.counters["frames/s"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PaintFrames)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_PaintSketchStill(benchmark::State& st)
{
    Play play;
    QImage image(289, 361, QImage::Format_RGB32);
    for (auto _ : st) {
        play.model.paintStill(image, play.data, play.state, 1, 1.0, true);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintSketchStill)->Unit(benchmark::kMicrosecond);

// The whole animated GIF of the play: frames painted, then encoded.
void BM_AnimatedGif(benchmark::State& st)
{
    Play play;
    std::size_t frames = 0, bytes = 0;
    for (auto _ : st) {
        const std::vector<AnimationFrame> all = animationFrames(play.data, play.state, play.model);
        const QByteArray gif = animatedGif(all, GifSettings{});
        frames = all.size();
        bytes = std::size_t(gif.size());
        benchmark::DoNotOptimize(gif.constData());
    }
    st.counters["frames"] = double(frames);
    st.counters["KB"] = double(bytes) / 1024;
    // Our file against what gifsicle's strongest optimisation makes of it.
    const QString gifsicle = QStandardPaths::findExecutable("gifsicle");
    QTemporaryDir dir;
    if (!gifsicle.isEmpty() && dir.isValid()) {
        const QString ours = dir.filePath("ours.gif"), theirs = dir.filePath("theirs.gif");
        QFile file(ours);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(animatedGif(animationFrames(play.data, play.state, play.model), GifSettings{}));
            file.close();
            QProcess::execute(gifsicle, {"-O3", ours, "-o", theirs});
            if (QFileInfo(theirs).size() > 0)
                st.counters["vs_gifsicle"] = double(QFileInfo(ours).size()) / double(QFileInfo(theirs).size());
        }
    }
    st.counters["frames/s"] = benchmark::Counter(double(st.iterations() * frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AnimatedGif)->Unit(benchmark::kMillisecond);

// The whole Flash movie of the play with its button bar: frames painted
// (smoothed at factor 8 with the argument 1, plainly with 0), then written.
void BM_FlashMovie(benchmark::State& st)
{
    Play play;
    MovieSettings settings;
    settings.antiAlias = st.range(0) != 0;
    std::size_t bytes = 0;
    for (auto _ : st) {
        QString error;
        const QByteArray movie = flashMovie(play.data, play.state, play.model, settings, &error);
        if (movie.isEmpty()) {
            st.SkipWithError(error.toStdString().c_str());
            break;
        }
        bytes = std::size_t(movie.size());
        benchmark::DoNotOptimize(movie.constData());
    }
    st.counters["KB"] = double(bytes) / 1024;
}
BENCHMARK(BM_FlashMovie)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The play's video, MP4 at 1080p and 30 frames a second, against its own running
// time: with the key frames held as usual (argument 0), and with no holds at all
// so every frame is a move that is painted anew (argument 1). The target is at
// least real time (realtime_cpu >= 1) on one core; the encoder uses one thread.
void BM_PlayVideo(benchmark::State& st)
{
    Play play;
    VideoSettings settings;
    if (st.range(0) == 1)
        settings.firstDelay = settings.sketchDelay = settings.lastDelay = 0;
    QTemporaryDir dir;
    const QString path = dir.filePath("play.mp4");
    double videoSeconds = 0, wall = 0, cpu = 0;
    int frames = 0;
    for (auto _ : st) {
        QElapsedTimer timer;
        timer.start();
        const std::clock_t started = std::clock();
        QString error;
        int total = 0;
        if (!writePlayVideo(path, play.data, play.state, play.model, settings, &error, [&](int, int all) {
                total = all;
                return true;
            })) {
            st.SkipWithError(error.toStdString().c_str());
            break;
        }
        cpu += double(std::clock() - started) / CLOCKS_PER_SEC;
        wall += timer.nsecsElapsed() / 1e9;
        frames = total;
        videoSeconds = double(total) / settings.fps;
    }
    const double n = double(std::max<benchmark::IterationCount>(1, st.iterations()));
    st.counters["frames"] = frames;
    st.counters["video_s"] = videoSeconds;
    st.counters["encode_s"] = wall / n;
    st.counters["realtime_wall"] = videoSeconds / (wall / n);
    st.counters["realtime_cpu"] = videoSeconds / (cpu / n);
    st.counters["MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
}
BENCHMARK(BM_PlayVideo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
