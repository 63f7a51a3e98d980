// A playbook survives its program being killed at any moment: a worker saves
// plays, writes backups and restores them in a loop and is killed with SIGKILL
// at random moments, a few hundred times; after every kill each play loads,
// no play is gone, and the backup restores whole.

#include "files/interface1.h"
#include "files/play_import.h"
#include "store/data1.h"
#include "store/param_defaults.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

QList<std::pair<QString, QString>> playsOf(const QString& root)
{
    TData1 data;
    SilentFrontEnd front;
    TInterface1 files(data, front);
    files.setPlayRoot(root);
    files.FillPlayDataset();
    QList<std::pair<QString, QString>> plays;
    data.PlayDataset1.forEach([&](const PlayRow& r) { plays.push_back({r.Category, r.Drillname}); });
    return plays;
}

// Why the playbook or its backup is not whole, or nothing when it is.
QString damage(const QString& root, const QList<std::pair<QString, QString>>& expected, const QString& scratch)
{
    TData1 data;
    SilentFrontEnd front;
    TInterface1 files(data, front);
    AddDefaultParams(data);
    files.setPlayRoot(root);
    files.FillPlayDataset();
    for (const auto& [category, name] : expected) {
        data.ClearLoadedPlay();
        if (files.FillSequenceDataset(category, name) != LoadResult::Loaded)
            return "the play " + category + "/" + name + " does not load";
    }
    // The backup (and the one before it) restores every play into an empty playbook.
    for (const QString& backup : {root + "/backup.bak", root + "/backup.bk2"}) {
        if (!QFile::exists(backup))
            continue;
        QDir(scratch).removeRecursively();
        QDir().mkpath(scratch + "/data");
        TData1 other;
        TInterface1 otherFiles(other, front);
        AddDefaultParams(other);
        otherFiles.setPlayRoot(scratch);
        otherFiles.FillPlayDataset();
        const ImportResult restored = RestoreBackup(otherFiles, other, front, backup, true);
        if (restored.status != ImportResult::Status::Done || restored.imported.size() != expected.size())
            return backup + " restores " + QString::number(restored.imported.size()) + " plays";
    }
    return {};
}

} // namespace

TEST(CrashConsistency, KilledAtAnyMomentThePlaybookStaysWhole)
{
    ScratchDir dir;
    const QString root = dir.file("book");
    copyFixture("playbook", root);
    QDir(root + "/data/Broken").removeRecursively();  // plays that never loaded
    const QList<std::pair<QString, QString>> plays = playsOf(root);
    ASSERT_GE(plays.size(), 4);
    {
        TData1 data;
        SilentFrontEnd front;
        TInterface1 files(data, front);
        AddDefaultParams(data);
        files.setPlayRoot(root);
        files.FillPlayDataset();
        ASSERT_TRUE(WriteBackup(files, data, root + "/backup.bak", QString(), true));
    }
    QRandomGenerator random(20261213);
    QElapsedTimer clock;
    clock.start();
    int kills = 0;
    // A few hundred kills, but never more than a minute of the suite.
    while (kills < 300 && clock.elapsed() < 60000) {
        QProcess worker;
        worker.start(TACTIVO_CRASH_WORKER, {root, QString::number(random.generate())});
        ASSERT_TRUE(worker.waitForStarted(10000));
        QThread::msleep(random.bounded(5, 120));
        const bool stillWorking = worker.state() == QProcess::Running;
        worker.kill();  // SIGKILL: no clean-up of any kind
        worker.waitForFinished(10000);
        ASSERT_TRUE(stillWorking) << "the worker stopped by itself with " << worker.exitCode();
        ++kills;
        const QString why = damage(root, plays, dir.file("scratch"));
        ASSERT_TRUE(why.isEmpty()) << "after kill " << kills << ": " << why.toStdString();
    }
    EXPECT_GE(kills, 50);
}
