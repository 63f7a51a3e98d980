// Scanning a large playbook, loading a long play, and backing a playbook up and restoring it.

#include "files/interface1.h"
#include "files/play_import.h"
#include "files/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tactivo;

namespace {

// A drawing of the kind coaches make: a court, players, balls and lines.
void addDrawing(TData1& data, int sequence)
{
    data.AddSequence(sequence, sequence, sequence % 5 == 0);
    auto s = *data.SequenceDataSet1.find(sequence);
    s.Text = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Step " + QString::number(sequence) +
             ": the setter moves to the net.\\par\r\n}";
    s.Focus = "Quick feet";
    data.SequenceDataSet1.upsert(s);
    const char* types[] = {"Court", "Circle", "Circle", "Circle", "Dcircle", "Dcircle", "Dcircle", "Ball", "pass",
                           "ppass", "loop", "ploop", "Text", "ellipse"};
    int n = 0;
    for (const char* type : types) {
        PartRow p;
        p.Drawingnr = sequence;
        p.Partnr = ++n;
        p.Type = type;
        p.x1 = qint16(10 + n * 13);
        p.y1 = qint16(20 + n * 17);
        p.x2 = qint16(40 + n * 11);
        p.y2 = 100;
        p.tagnr = n;
        p.color2 = -1;
        p.tekst = p.Type == "Text" ? "Serve|receive" : "";
        data.PartsDataset1.insert(p);
    }
}

struct Playbook {
    QTemporaryDir dir;
    TData1 data;
    SilentFrontEnd front;
    TInterface1 files{data, front};

    Playbook() { files.setPlayRoot(dir.path()); }

    void writePlay(const QString& category, const QString& name, int sequences)
    {
        data.ClearLoadedPlay();
        for (int k = 1; k <= sequences; ++k)
            addDrawing(data, k);
        PlayInfo_type info;
        info.Type = "Drill";
        info.Createdby = "Bench";
        data.SetPlayInfo(category, name, info);
        files.DBUpdate(category, name);
    }
};

// Fills the playbook with 10,000 plays of `sequences` sequences in 40
// categories: one play file written once and copied under other names.
// Returns the size of one play file.
qint64 fillWith10000Plays(Playbook& pb, int sequences = 3)
{
    pb.writePlay("Cat0", "Play 0", sequences);
    const QByteArray bytes = [&] {
        QFile f(pb.files.playPath("Cat0", "Play 0"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    for (int i = 0; i < 10000; ++i) {
        const QString category = "Cat" + QString::number(i % 40);
        const QString name = "Play " + QString::number(i);
        QByteArray content = bytes;
        content.replace("Category = Cat0", ("Category = " + category).toLatin1());
        content.replace("Playname = Play 0", ("Playname = " + name).toLatin1());
        QDir().mkpath(pb.dir.path() + "/data/" + category);
        QFile f(pb.dir.path() + "/data/" + category + "/" + name + ".dat");
        f.open(QIODevice::WriteOnly);
        f.write(content);
    }
    return bytes.size();
}

void BM_ScanPlaybookOf10000Plays(benchmark::State& state)
{
    Playbook pb;
    fillWith10000Plays(pb);
    for (auto _ : state) {
        pb.files.FillPlayDataset();
        benchmark::DoNotOptimize(pb.data.PlayDataset1.count());
    }
    state.counters["plays"] = pb.data.PlayDataset1.count();
    state.counters["s/play"] = benchmark::Counter(double(state.iterations()) * 10000,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScanPlaybookOf10000Plays)->Unit(benchmark::kMillisecond);

void BM_LoadPlayOf75Sequences(benchmark::State& state)
{
    Playbook pb;
    pb.writePlay("Long", "Seventy five", 75);
    for (auto _ : state) {
        pb.files.FillSequenceDataset("Long", "Seventy five");
        benchmark::DoNotOptimize(pb.data.PartsDataset1.count());
    }
    state.counters["parts"] = pb.data.PartsDataset1.count();
    state.counters["target_ms"] = 1;
}
BENCHMARK(BM_LoadPlayOf75Sequences)->Unit(benchmark::kMillisecond);

void BM_StorePlayOf75Sequences(benchmark::State& state)
{
    Playbook pb;
    pb.writePlay("Long", "Seventy five", 75);
    for (auto _ : state)
        pb.files.DBUpdate("Long", "Seventy five");
    state.counters["target_ms"] = 2;
}
BENCHMARK(BM_StorePlayOf75Sequences)->Unit(benchmark::kMillisecond);

// The program's own share of a store: the file's text and its bytes, without
// the file system's work of writing beside, syncing and renaming.
void BM_StoreTextOfPlayOf75Sequences(benchmark::State& state)
{
    Playbook pb;
    pb.writePlay("Long", "Seventy five", 75);
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeText(pb.files.playFileText("Long", "Seventy five", now)));
}
BENCHMARK(BM_StoreTextOfPlayOf75Sequences)->Unit(benchmark::kMillisecond);

// A single-play file of `sequences` empty sequences, as a hostile or careless
// file brings them: reading it must cost time in proportion to its size.
QString manySequencesFile(const QString& folder, int sequences)
{
    QStringList lines{"Version  = Tactivo 0.7", "Intro    = ", "", "Type     = Drill", "Category = Many",
                      "Playname = Sequences", "Nr_seq   = " + QString::number(sequences)};
    for (const char* key : {"Quality  = 0", "Nrplayers= 0", "Nrballs  = 0", "Agegroup = 0", "Hide     = 0",
                            "Subcat1  = ", "Subcat2  = ", "Subcat3  = ", "Createdby= ", "Credate  = ",
                            "Moddate  = ", "Drilltime= ", "Extra1   = "})
        lines << key;
    for (int k = 0; k < sequences; ++k)
        lines << "Animation= No" << "Text     = " << "" << "Focus    = " << "" << "Nr_parts = 0" << "Extra2   = ";
    const QString path = folder + "/many.tvo";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(encodeText(joinLines(lines)));
    return path;
}

// Imports a file of N empty sequences. Up to the cap the play is written; past
// it the file is read whole and refused. Either way the time per sequence
// stays the same as N grows (it grew with N before).
void BM_ImportOfManySequences(benchmark::State& state)
{
    Playbook pb;
    const int n = int(state.range(0));
    const QString path = manySequencesFile(pb.dir.path(), n);
    for (auto _ : state) {
        pb.data.PlayDataset1.clear();
        benchmark::DoNotOptimize(ImportTvoFile(pb.files, pb.data, pb.front, path).status);
    }
    state.counters["us/sequence"] = benchmark::Counter(double(state.iterations()) * n / 1e6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_ImportOfManySequences)->Arg(500)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond);

// Shows (loads) a play file of N empty sequences, as one put in the playbook by hand.
void BM_LoadPlayOfManySequences(benchmark::State& state)
{
    Playbook pb;
    const int n = int(state.range(0));
    pb.data.ClearLoadedPlay();
    for (int k = 1; k <= n; ++k)
        pb.data.AddSequence(k, k, false);
    PlayInfo_type info;
    pb.data.SetPlayInfo("Many", "Sequences", info);
    pb.files.DBUpdate("Many", "Sequences");
    pb.files.FillPlayDataset();
    for (auto _ : state)
        benchmark::DoNotOptimize(pb.files.FillSequenceDataset("Many", "Sequences"));
    state.counters["us/sequence"] = benchmark::Counter(double(state.iterations()) * n / 1e6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadPlayOfManySequences)->Arg(500)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

// Target: a backup and a restore of 10,000 plays each under 3 s. The argument
// is the number of sequences of each play: 1 makes plays of about 1.2 KB.
void BM_BackupOf10000Plays(benchmark::State& state)
{
    Playbook pb;
    state.counters["KB/play"] = double(fillWith10000Plays(pb, int(state.range(0)))) / 1e3;
    const QString backup = pb.dir.path() + "/plays.bak";
    for (auto _ : state)
        WriteBackup(pb.files, pb.data, backup, {}, true);
    state.counters["MB"] = double(QFileInfo(backup).size()) / 1e6;
}
BENCHMARK(BM_BackupOf10000Plays)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_RestoreOf10000Plays(benchmark::State& state)
{
    Playbook source;
    state.counters["KB/play"] = double(fillWith10000Plays(source, int(state.range(0)))) / 1e3;
    const QString backup = source.dir.path() + "/plays.bak";
    WriteBackup(source.files, source.data, backup, {}, false);
    int restored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Playbook target;
            state.ResumeTiming();
            restored = int(RestoreBackup(target.files, target.data, target.front, backup).imported.size());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["plays"] = restored;
}
BENCHMARK(BM_RestoreOf10000Plays)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
