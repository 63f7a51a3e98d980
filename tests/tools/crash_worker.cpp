// Works a playbook without pause until it is killed: plays changed and saved,
// backups written and restored over the playbook, in a random mix. The crash
// test kills it at random moments and looks at what it left.
//
// Usage: crash_worker ROOT SEED

#include "files/interface1.h"
#include "files/play_import.h"
#include "frontend.h"
#include "store/data1.h"
#include "store/param_defaults.h"

#include <QCoreApplication>
#include <QRandomGenerator>

using namespace tactivo;

namespace {

// A restore replaces every play the playbook has already.
class ReplacingFrontEnd : public SilentFrontEnd {
public:
    ImportAnswer resolveImportConflict(const ImportConflict&) override { return {ImportAnswer::Kind::ReplaceAll, {}}; }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString root = QString::fromLocal8Bit(argv[1]);
    QRandomGenerator random(quint32(QByteArray(argv[2]).toUInt()));
    TData1 data;
    ReplacingFrontEnd front;
    TInterface1 files(data, front);
    AddDefaultParams(data);
    files.setPlayRoot(root);
    files.FillPlayDataset();
    QList<std::pair<QString, QString>> plays;
    data.PlayDataset1.forEach([&](const PlayRow& r) { plays.push_back({r.Category, r.Drillname}); });
    if (plays.isEmpty())
        return 3;
    const QString backup = root + "/backup.bak";
    for (;;) {
        const int what = int(random.bounded(10));
        if (what < 7) {
            // A coach's edit: a longer or shorter text, saved.
            const auto& [category, name] = plays[int(random.bounded(qsizetype(plays.size())))];
            data.ClearLoadedPlay();
            if (files.FillSequenceDataset(category, name) != LoadResult::Loaded)
                return 4;
            for (int s = 1; s <= data.SequenceCount(); ++s) {
                const std::optional<SequenceRow> row = data.SequenceDataSet1.find(s);
                if (!row)
                    continue;
                SequenceRow changed = *row;
                changed.Text = QString(int(random.bounded(4000)), QChar('a' + int(random.bounded(26))));
                data.SequenceDataSet1.upsert(changed);
            }
            if (!files.storeplay(files.playPath(category, name), category, name))
                return 5;
        } else if (what < 9) {
            if (!WriteBackup(files, data, backup, QString(), true))
                return 6;
        } else {
            const ImportResult restored = RestoreBackup(files, data, front, backup, true);
            if (restored.status != ImportResult::Status::Done)
                return 7;
        }
    }
}
