// Painting whole drawings: the render every export uses, and the editor's view.

#include "render/court_pictures.h"
#include "render/drawing.h"
#include "store/data1.h"
#include "store/param_defaults.h"

#include "render/texts.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tactivo;

namespace {

void add(TData1& data, int drawing, PartRow p)
{
    p.Drawingnr = drawing;
    p.Partnr = int(data.DrawingParts(drawing).size()) + 1;
    data.PartsDataset1.insert(p);
}

PartRow part(const char* type, int x1, int y1, int x2 = 0, int y2 = 0)
{
    PartRow p;
    p.Type = type;
    p.x1 = qint16(x1);
    p.y1 = qint16(y1);
    p.x2 = qint16(x2);
    p.y2 = qint16(y2);
    p.color2 = -1;
    return p;
}

// A drawing of 40 parts, as a busy play has: court, 12 players, 2 balls,
// 10 lines (4 of them curved), 4 texts, 2 ellipses, 2 polygons and equipment.
void buildDrawing(TData1& data, int drawing)
{
    PartRow court = part("Court", 0, 0);
    court.Graphicnr = 3;
    add(data, drawing, court);
    const char* players[] = {"Circle", "Dcircle", "Osquare", "Dsquare", "Otriangl", "Triangle"};
    for (int i = 0; i < 12; ++i) {
        PartRow p = part(players[i % 6], 40 + (i % 6) * 35, 90 + (i / 6) * 120, 0, 100);
        p.Graphicnr = 1 + i;
        add(data, drawing, p);
    }
    add(data, drawing, part("Ball", 120, 200));
    add(data, drawing, part("Ballf", 160, 220));
    const char* straight[] = {"ploop", "ppass", "pdribbel", "pscreen", "ploop", "ppass"};
    for (int i = 0; i < 6; ++i)
        add(data, drawing, part(straight[i], 50 + i * 30, 300, 70 + i * 30, 250));
    for (const char* code : {"loop", "pass", "dribbel", "shot"}) {
        PartRow a = part(code, 60, 100, 120, 140);
        a.rotation = 1;
        add(data, drawing, a);
        PartRow b = a;
        b.Type = QString(code) == "pass" ? "ppass" : QString("p") + code;
        b.x1 = 120, b.y1 = 140, b.x2 = 200, b.y2 = 110;
        add(data, drawing, b);
    }
    for (int i = 0; i < 4; ++i) {
        PartRow t = part("Text", 20 + i * 60, 20);
        t.tekst = "Zone " + QString::number(i) + "\r\nserve";
        t.fontname = "Arial";
        t.thickness = 9;
        t.color2 = i % 2 ? 0 : -1;
        add(data, drawing, t);
    }
    PartRow e1 = part("ellipse", 60, 80, 140, 140);
    e1.transparent = 1;
    e1.extra3 = "1";
    add(data, drawing, e1);
    PartRow e2 = part("ellipse", 150, 250, 230, 300);
    e2.extra4 = "65535";
    add(data, drawing, e2);
    for (int k = 0; k < 2; ++k) {
        const int dx = k * 100;
        add(data, drawing, part("poly", 60 + dx, 320, 100 + dx, 320));
        add(data, drawing, part("poly", 100 + dx, 320, 80 + dx, 350));
        PartRow close = part("ppoly", 80 + dx, 350, 60 + dx, 320);
        close.transparent = k;
        close.extra3 = "1";
        close.extra4 = "12632256";
        add(data, drawing, close);
    }
    PartRow cone = part("Pylon", 250, 60);
    cone.Graphicnr = 1;
    add(data, drawing, cone);
}

struct Scene {
    TData1 data;
    RenderState state;
    Scene()
    {
        AddDefaultParams(data);
        loadcolors(state, data);
        for (int k = 1; k <= 2; ++k) {
            data.AddSequence(k, k, false);
            buildDrawing(data, k);
        }
    }
};

void BM_GetImage(benchmark::State& st)
{
    Scene scene;
    const double scale = st.range(0);
    QImage image(rnd(289 * scale), rnd(361 * scale), QImage::Format_RGB32);
    for (auto _ : st) {
        getimage(image, scene.data, scene.state, 2, scale);
        benchmark::DoNotOptimize(image.constBits());
    }
    st.counters["drawings/s"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
    st.counters["parts"] = int(scene.data.DrawingParts(2).size());
}
BENCHMARK(BM_GetImage)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same drawing on a court plug-in's picture, at steps 1 and 2.
void BM_GetImageOnPluginCourt(benchmark::State& st)
{
    Scene scene;
    QTemporaryDir plugins;
    QDir(plugins.path()).mkpath("Beach2");
    for (int step = 1; step <= 2; ++step) {
        QImage picture(289 * step, 361 * step, QImage::Format_RGB32);
        picture.fill(QColor(0xEE, 0xD9, 0xAA));
        picture.save(plugins.path() + "/Beach2/" + courtPictureName("Beach2", 3, step), "BMP");
    }
    scene.state.pluginFolders = {plugins.path() + "/"};
    for (PartRow p : scene.data.DrawingParts(2))
        if (p.Type == "Court") {
            p.tekst = "Beach2";
            scene.data.PartsDataset1.upsert(p);
        }
    const double scale = st.range(0);
    QImage image(rnd(289 * scale), rnd(361 * scale), QImage::Format_RGB32);
    for (auto _ : st) {
        getimage(image, scene.data, scene.state, 2, scale);
        benchmark::DoNotOptimize(image.constBits());
    }
    st.counters["drawings/s"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetImageOnPluginCourt)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_EditorViewWithPrevious(benchmark::State& st)
{
    Scene scene;
    QImage image(289, 361, QImage::Format_RGB32);
    for (auto _ : st) {
        paintEditorView(image, scene.data, scene.state, 2, 1.0, {true, true});
        benchmark::DoNotOptimize(image.constBits());
    }
    st.counters["drawings/s"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EditorViewWithPrevious)->Unit(benchmark::kMicrosecond);

} // namespace
