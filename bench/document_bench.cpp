// The PDF of a play: ten sequences, each a drawing with players, balls, a run
// line and a text, beside a formatted text of a few paragraphs.

#include "files/interface1.h"
#include "publish/category_export.h"
#include "publish/document_request.h"
#include "publish/play_pdf.h"
#include "publish/site_export.h"
#include "render/render_state.h"
#include "render/texts.h"
#include "store/data1.h"
#include "store/param_defaults.h"
#include "store/part_vocabulary.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include "bench_parts.h"

#include <benchmark/benchmark.h>

using namespace tactivo;
using namespace tactivo::bench;

namespace {

QString sequenceText(int s)
{
    QString rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    for (int p = 0; p < 4; ++p)
        rtf += QString("\\b Step %1.%2\\b0  The setter moves to the net while the middle blocker covers the left "
                       "side and the libero stays deep.\\par\r\n")
                   .arg(s)
                   .arg(p + 1);
    return rtf + "}";
}

// The play, stored in a playbook of its own and read back the way documents
// read it; with `copies`, the playbook holds that many plays like it, spread
// over `categories` categories.
struct Play {
    QTemporaryDir dir;
    TData1 data;
    SilentFrontEnd front;
    TInterface1 files{data, front};
    RenderState state;
    explicit Play(int sequences = 10, int copies = 1, int categories = 1)
    {
        AddDefaultParams(data);
        loadcolors(state, data);
        files.setPlayRoot(dir.path());
        const char* players[] = {"Circle", "Dcircle", "Osquare", "Dsquare", "Otriangl", "Triangle"};
        for (int s = 1; s <= sequences; ++s) {
            data.AddSequence(s, s, false);
            SequenceRow row = *data.SequenceDataSet1.find(s);
            row.Text = sequenceText(s);
            data.SequenceDataSet1.upsert(row);
            add(data, s, part("Court", 3, 0, 0));
            for (int i = 0; i < 12; ++i)
                add(data, s, part(players[i % 6], 1 + i, 30 + (i % 6) * 38 + (s * 7 + i * 3) % 20,
                                  60 + (i / 6) * 130 + (s * 11 + i * 5) % 40));
            add(data, s, part("Ball", 1, 100 + s * 9, 200 - s * 6));
            PartRow run = part("ploop", 0, 50, 300);
            run.x2 = 120;
            run.y2 = 250;
            add(data, s, run);
        }
        QDir().mkpath(dir.path() + "/data/Attack");
        files.storeplay(files.playPath("Attack", "Ten steps"), "Attack", "Ten steps");
        for (int c = 2; c <= copies; ++c) {
            const QString name = QString("Play %1").arg(c, 3, 10, QChar('0'));
            const QString category = c % categories == 0 ? QString("Attack") : QString("Drills %1").arg(c % categories);
            QDir().mkpath(dir.path() + "/data/" + category);
            files.storeplay(files.playPath(category, name), category, name);
        }
        files.FillPlayDataset();
    }
};

int pdfPages(const QString& pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return 0;
}

void BM_PlayPdf(benchmark::State& st)
{
    Play play;
    DocumentRequest request;
    request.kind = DocumentRequest::Kind::Pdf;
    request.documentPath = play.dir.path() + "/play.pdf";
    for (auto _ : st) {
        DocumentSource source{play.data, play.files, play.state, "Attack", "Ten steps", ExportOptions{}};
        if (!CreatePDF(request, source).ok)
            st.SkipWithError("the PDF was not written");
    }
    const int pages = pdfPages(request.documentPath);
    const double bytes = double(QFileInfo(request.documentPath).size());
    st.counters["pages"] = pages;
    st.counters["KB_per_page"] = pages > 0 ? bytes / 1024 / pages : 0;
    st.counters["pages_per_s"] = benchmark::Counter(double(pages) * st.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayPdf)->Unit(benchmark::kMillisecond);

// A category of 100 plays of three sequences each, exported as one HTML page
// with its 300 pictures (argument 0) or as the PDF booklet with its contents page (1).
void BM_CategoryExport(benchmark::State& st)
{
    Play play(3, 100);
    PlayExport job;
    job.mode = PlayExport::Mode::Category;
    job.title = "Attack";
    job.plays = playsOfCategory(play.data, play.files, "Attack");
    const bool pdf = st.range(0) == 1;
    job.outputPath = play.dir.path() + (pdf ? "/attack.pdf" : "/attack.html");
    for (auto _ : st) {
        DocumentSource source{play.data, play.files, play.state, QString(), QString(), ExportOptions{}};
        if (!(pdf ? ExportPdf(job, source) : ExportHtml(job, source)).ok)
            st.SkipWithError("the export was not written");
    }
    st.counters["plays"] = double(job.plays.size());
    if (pdf) {
        st.counters["pages"] = pdfPages(job.outputPath);
        st.counters["MB"] = double(QFileInfo(job.outputPath).size()) / (1024 * 1024);
    }
}
BENCHMARK(BM_CategoryExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// A playbook of 200 plays of three sequences each, in four categories, as a
// website: 600 pictures and 200 animated GIFs (target: under 60 s).
void BM_PlaybookSite(benchmark::State& st)
{
    Play play(3, 200, 4);
    SiteRequest request;
    request.folder = play.dir.path() + "/site";
    for (auto _ : st) {
        DocumentSource source{play.data, play.files, play.state, QString(), QString(), ExportOptions{}};
        if (!ExportSite(request, source).ok)
            st.SkipWithError("the site was not written");
    }
    st.counters["plays"] = 200;
    st.counters["pages"] = double(QDir(request.folder).entryList({"*.html"}).size());
}
BENCHMARK(BM_PlaybookSite)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
