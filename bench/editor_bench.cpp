// One step of dragging in the editor on a drawing of 200 parts: the preview that
// follows the pointer, and the move with the repaint that ends the drag; at the
// normal size (scale 1) and in a large window (scale 2.5; the argument is the scale
// in tenths).

#include "frontend.h"
#include "render/canvas.h"
#include "render/drawing.h"
#include "render/drawing_fit.h"
#include "store/drawing_ops.h"
#include "store/param_defaults.h"
#include "store/selection.h"
#include "store/undo_log.h"

#include "render/texts.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace tactivo;

namespace {

struct Busy {
    TData1 data;
    // Members are built in declaration order, so `data` exists before the undo log that is given
    // it.
    UndoLog undo{data};
    SilentFrontEnd front;
    RenderState state;

    Busy()
    {
        AddDefaultParams(data);
        loadcolors(state, data);
        data.AddSequence(1, 1, false);
        kztype court;
        court.Type = "Court";
        court.Graphicnr = 3;
        AddPart(data, 1, court);
        const char* players[] = {"Circle", "Dcircle", "Osquare", "Triangle", "Ball", "Pylon"};
        for (int i = 0; i < 199; ++i) {
            kztype v;
            if (i % 4 == 3) {
                v.Type = "ppass";
                v.x1 = 20 + (i * 7) % 240;
                v.y1 = 30 + (i * 13) % 300;
                v.x2 = v.x1 + 25;
                v.y2 = v.y1 + 15;
            } else {
                v.Type = players[i % 6];
                v.Graphicnr = 1 + i % 12;
                v.x1 = 10 + (i * 11) % 250;
                v.y1 = 20 + (i * 17) % 320;
                v.y2 = 100;
            }
            v.color2 = -1;
            AddPart(data, 1, v);
        }
        // Gives the drawing a selection; without one, the preview loop below finds no part with
        // Selected == 1 and draws no marks.
        SetSelected(data, 1, 2, 1);
    }
};

QImage pictureAt(double s)
{
    return QImage(rnd(kDrawingWidth * s), rnd(kDrawingHeight * s), QImage::Format_RGB32);
}

void BM_DragPreviewStep(benchmark::State& st)
{
    // The argument is in tenths: 25 gives scale 2.5.
    const double s = st.range(0) / 10.0;
    Busy b;
    QImage base = pictureAt(s);
    // The full drawing is painted once, outside the timed loop, so each step measures only the
    // marks.
    paintEditorView(base, b.data, b.state, 1, s, {});
    int step = 0;
    for (auto _ : st) {
        // Each step inverts the marks on a fresh copy of the painted view; inverting the same
        // image again would undo the previous step's marks.
        QImage shown = base.copy();
        Canvas c(shown);
        std::vector<QRect> marks;
        // Marks shift by (step % 7, step % 5), so each step lands somewhere new as a moving
        // pointer would. Step 8, for example, shifts them by (1, 3).
        for (const PartRow& p : b.data.DrawingParts(1))
            if (p.Selected == 1)
                for (const QRect& r : selectionMarks(p))
                    marks.push_back(scaledRect(r.translated(step % 7, step % 5), s));
        invertRects(c, marks);
        ++step;
        benchmark::DoNotOptimize(shown.constBits());
    }
}
BENCHMARK(BM_DragPreviewStep)->Arg(10)->Arg(25)->Unit(benchmark::kMicrosecond);

void BM_MoveAndRepaint(benchmark::State& st)
{
    const double s = st.range(0) / 10.0;
    Busy b;
    QImage image = pictureAt(s);
    int dx = 1;
    for (auto _ : st) {
        MoveSelection(b.data, b.undo, b.front, "C", "P", false, dx, 0, 1, 20);
        // dx flips between 1 and -1, so the selection moves back and forth rather than drifting
        // across the drawing.
        dx = -dx;
        // The image is reused, so it is cleared before each repaint.
        image.fill(Qt::white);
        paintEditorView(image, b.data, b.state, 1, s, {});
        benchmark::DoNotOptimize(image.constBits());
    }
    st.counters["parts"] = int(b.data.DrawingParts(1).size());
}
BENCHMARK(BM_MoveAndRepaint)->Arg(10)->Arg(25)->Unit(benchmark::kMicrosecond);

} // namespace
