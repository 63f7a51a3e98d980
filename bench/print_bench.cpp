// Printing a category of 100 plays to PDF, contents page included.

#include "bench_parts.h"
#include "files/interface1.h"
#include "frontend.h"
#include "publish/play_print.h"
#include "render/render_state.h"
#include "render/texts.h"
#include "store/param_defaults.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tactivo;
using namespace tactivo::bench;

namespace {

// A playbook of 100 plays of three sequences each, written to a scratch folder.
struct Playbook {
    // The scratch folder is the play root for all 100 stored plays and is removed with the object.
    QTemporaryDir dir;
    TData1 data;
    SilentFrontEnd front;
    TInterface1 files{data, front};
    RenderState state;

    // The three sequences are built once in `data`. Each DBUpdate then stores them under another
    // play name, so all 100 plays share the same drawings.
    Playbook()
    {
        AddDefaultParams(data);
        loadcolors(state, data);
        // This must come before any store, so that every play file lands in the scratch folder.
        files.setPlayRoot(dir.path());
        for (int s = 1; s <= 3; ++s) {
            data.AddSequence(s, s, false);
            auto row = *data.SequenceDataSet1.find(s);
            row.Text = "{\\rtf1\\ansi\\pard Step " + QString::number(s) +
                       ": the setter runs to the net while the hitters cover the middle.\\par\r\n}";
            data.SequenceDataSet1.upsert(row);
            add(data, s, part("Court", 3, 0, 0));
            for (int i = 0; i < 6; ++i)
                add(data, s, part(i % 2 ? "Circle" : "Triangle", i + 1, 40 + i * 35, 80 + s * 30));
        }
        for (int k = 1; k <= 100; ++k) {
            PlayInfo_type info;
            info.Type = "Drill";
            data.SetPlayInfo("Bench", "Play " + QString::number(k), info);
            files.DBUpdate("Bench", "Play " + QString::number(k));
        }
        // This reads the stored files back, so the category selection sees all 100 plays.
        files.FillPlayDataset();
    }
};

void BM_PrintCategory(benchmark::State& st)
{
    Playbook book;
    PrintOptions options;
    options.selection = PrintOptions::Selection::Category;
    options.category = "Bench";
    // The arguments 0, 1 and 2 select the layouts by their numeric value.
    options.layout = PrintOptions::Layout(st.range(0));
    options.contents = true;
    int pages = 0;
    qint64 bytes = 0;
    // The page a PDF writer starts with, as the print window's PDF has it.
    QBuffer scratch;
    // The writer only supplies its default page layout; the buffer keeps any output out of the
    // file system.
    const QPageLayout page = QPdfWriter(&scratch).pageLayout();
    for (auto _ : st) {
        QByteArray pdf;
        // Pages and bytes come from the last run; with Iterations(1) there is only one.
        const PrintResult r = PrintPlaysToPdf(book.data, book.files, book.state, options, page, pdf);
        pages = r.pages;
        bytes = pdf.size();
    }
    st.counters["pages"] = pages;
    st.counters["MB"] = double(bytes) / (1024 * 1024);
}
BENCHMARK(BM_PrintCategory)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
