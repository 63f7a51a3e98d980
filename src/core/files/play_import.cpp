#include "play_import.h"

#include "bounded_read.h"
#include "../frontend.h"
#include "../store/data1.h"
#include "../store/play_management.h"
#include "exchange_play.h"
#include "folders.h"
#include "interface1.h"
#include "line_reader.h"
#include "safe_save.h"
#include "text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace tactivo {

namespace {

// Larger files are no play, backup or list of this program.
constexpr qint64 kLargestFile = qint64(1) << 30;

bool readText(const QString& path, QString& text, qint64 limit = kLargestFile)
{
    // Only a plain file: a pipe or a device would never end.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile)
        return false;
    text = decodeText(readAtMost(file, limit));
    return true;
}

// The files of the playbook's plays as names compare on disk (cleaned, letter
// case ignored), so a play whose file another play has counts as existing. Kept
// as a set: a restore of thousands of plays asks for every one.
class PlayFiles {
public:
    explicit PlayFiles(const TData1& data)
    {
        data.PlayDataset1.forEach([&](const PlayRow& r) { add(r.Category, r.Drillname); });
    }
    bool contains(const QString& category, const QString& name) const
    {
        return keys_.contains(playFileKey(category, name));
    }
    void add(const QString& category, const QString& name) { keys_.insert(playFileKey(category, name)); }

private:
    QSet<QString> keys_;
};

// How the "all" answers of one file stand.
struct Answers {
    bool skipAll = false, replaceAll = false;
};

enum class Settled { Import, Skip, Cancel };

// Asks until the play has a name of its own or the coach chose to replace or skip it.
Settled settle(const TData1& data, const PlayFiles& existing, FrontEnd& frontEnd, exchange::Head& head,
               Answers& answers, bool skipOrReplaceOnly)
{
    while (data.PlayExists(head.category, head.name) || existing.contains(head.category, head.name)) {
        if (answers.replaceAll)
            return Settled::Import;
        if (answers.skipAll)
            return Settled::Skip;
        const ImportAnswer a = frontEnd.resolveImportConflict(
            {head.category, head.name, data.PlayNames(head.category), skipOrReplaceOnly});
        switch (a.kind) {
        case ImportAnswer::Kind::Rename: {
            const QString name = exchange::cleanName(a.name);
            if (skipOrReplaceOnly || !exchange::safeName(name))
                return Settled::Cancel;
            head.name = name;
            break;
        }
        case ImportAnswer::Kind::Replace:
            return Settled::Import;
        case ImportAnswer::Kind::ReplaceAll:
            answers.replaceAll = true;
            return Settled::Import;
        case ImportAnswer::Kind::Skip:
            return Settled::Skip;
        case ImportAnswer::Kind::SkipAll:
            answers.skipAll = true;
            return Settled::Skip;
        case ImportAnswer::Kind::Cancel:
            return Settled::Cancel;
        }
    }
    return Settled::Import;
}

// Writes the loaded play under the head's names; false with a message when it cannot be written.
bool storeImported(TInterface1& files, TData1& data, const exchange::Head& head, PlayInfo_type info,
                   ImportResult& result)
{
    info.Intro = head.intro;
    info.Type = head.type;
    info.Category = head.category;
    info.Drillname = head.name;
    data.SetPlayInfo(head.category, head.name, info);
    // The play comes from the file being imported, not from the playbook's
    // file: replacing that file is what was asked for.
    files.forgetLoadedFile();
    try {
        if (!files.DBUpdate(head.category, head.name)) {
            result.message = "Cannot write " + files.playPath(head.category, head.name) + ": " + files.lastError();
            return false;
        }
    } catch (const FolderError& e) {
        result.message = e.message;
        return false;
    }
    result.imported << head.category + "/" + head.name;
    result.category = head.category;
    result.name = head.name;
    return true;
}

ImportResult failed(FrontEnd& frontEnd, ImportResult result, ImportResult::Status status, const QString& message)
{
    result.status = status;
    result.message = message;
    frontEnd.information(message);
    return result;
}

} // namespace

ExchangeKind exchangeKindOf(const QString& path)
{
    QString text;
    if (!readText(path, text, 64 * 1024))
        return ExchangeKind::None;
    LineReader in(text);
    const QString first = in.next(), second = in.next();
    if (in.pastEnd() || exchange::versionOf(first) == 0)
        return ExchangeKind::None;
    if (second.startsWith(QLatin1String("Backup   =")))
        return ExchangeKind::Backup;
    if (second.startsWith(QLatin1String("Type     =")) && in.next().startsWith(QLatin1String("List name=")))
        return ExchangeKind::List;
    return ExchangeKind::Play;
}

ImportResult ImportTvoFile(TInterface1& files, TData1& data, FrontEnd& frontEnd, const QString& path)
{
    ImportResult result;
    const QString corrupt = "Importfile " + path + " is corrupt";
    QString text;
    if (!readText(path, text))
        return failed(frontEnd, result, ImportResult::Status::Unsupported, "Importfile " + path + " is not supported");
    LineReader in(text);
    const int version = exchange::versionOf(in.next());
    if (version == 0)
        return failed(frontEnd, result, ImportResult::Status::Unsupported, "Importfile " + path + " is not supported");
    exchange::Head head;
    if (exchange::readHead(in, in.next(), head) != exchange::HeadResult::Ok || !exchange::safeName(head.category) ||
        !exchange::safeName(head.name))
        return failed(frontEnd, result, ImportResult::Status::Corrupt, corrupt);
    Answers answers;
    if (settle(data, PlayFiles(data), frontEnd, head, answers, false) != Settled::Import) {
        result.status = ImportResult::Status::Cancelled;
        return result;
    }
    PlayInfo_type info;
    if (exchange::readBody(in, version, data, info) != exchange::BodyResult::Ok) {
        data.ClearLoadedPlay();
        return failed(frontEnd, result, ImportResult::Status::Corrupt, corrupt);
    }
    if (!storeImported(files, data, head, info, result))
        return failed(frontEnd, result, ImportResult::Status::Corrupt, result.message);
    return result;
}

namespace {

ImportResult restorePlays(TInterface1& files, TData1& data, FrontEnd& frontEnd, const QString& path,
                          bool skipOrReplaceOnly, const std::function<void(const QString&)>& restored)
{
    ImportResult result;
    QString text;
    if (!readText(path, text)) {
        result.status = ImportResult::Status::Unsupported;
        return result;
    }
    LineReader in(text);
    const int version = exchange::versionOf(in.next());
    if (version == 0) {
        result.status = ImportResult::Status::Unsupported;
        return result;
    }
    const QString count = in.next();
    if (!count.startsWith(QLatin1String("Backup   =")))
        return failed(frontEnd, result, ImportResult::Status::Corrupt, "Importfile " + path + " is corrupt");
    // The count is believed only as far as the file goes.
    const int plays = count.mid(11).trimmed().toInt();
    Answers answers;
    PlayFiles existing(data);
    for (int j = 1; j <= plays; ++j) {
        exchange::Head head;
        const QString first = in.next();
        switch (in.pastEnd() ? exchange::HeadResult::NoCategory : exchange::readHead(in, first, head)) {
        case exchange::HeadResult::NoCategory:
            return failed(frontEnd, result, ImportResult::Status::Corrupt, "Importfile 7" + path + " is corrupt");
        case exchange::HeadResult::NoName:
            return failed(frontEnd, result, ImportResult::Status::Corrupt, "Importfile " + path + " is corrupt");
        case exchange::HeadResult::Ok:
            break;
        }
        const bool safe = exchange::safeName(head.category) && exchange::safeName(head.name);
        if (!safe)
            frontEnd.information("Importfile " + path + " is corrupt");
        const Settled settled = safe ? settle(data, existing, frontEnd, head, answers, skipOrReplaceOnly) : Settled::Skip;
        if (settled == Settled::Cancel) {
            result.status = ImportResult::Status::Cancelled;
            return result;
        }
        PlayInfo_type info;
        // A skipped play is read all the same, so the next one starts where it should.
        TData1 scratch;
        TData1& target = settled == Settled::Import ? data : scratch;
        switch (exchange::readBody(in, version, target, info)) {
        case exchange::BodyResult::NoCount:
            data.ClearLoadedPlay();
            return failed(frontEnd, result, ImportResult::Status::Corrupt, "Importfile 9" + path + " is corrupt");
        case exchange::BodyResult::Damaged:
            data.ClearLoadedPlay();
            return failed(frontEnd, result, ImportResult::Status::Corrupt, "Importfile " + path + " is corrupt");
        case exchange::BodyResult::Ok:
            break;
        }
        if (settled != Settled::Import)
            continue;
        if (!storeImported(files, data, head, info, result))
            return failed(frontEnd, result, ImportResult::Status::Corrupt, result.message);
        existing.add(head.category, head.name);
        if (restored)
            restored(head.name);
    }
    return result;
}

} // namespace

ImportResult RestoreBackup(TInterface1& files, TData1& data, FrontEnd& frontEnd, const QString& path,
                           bool skipOrReplaceOnly, const std::function<void(const QString&)>& restored)
{
    // The plays new to the playbook reach the disk together, once, when the
    // restore ends however it ends, and only then does it report. Until then a
    // crash can cost only such a new play, which the backup, still there, holds.
    // A play file that was there before is replaced as always (written beside,
    // on the disk, then renamed, its previous version kept), so no play that
    // was complete before the restore is ever at stake.
    files.beginBulkWrite();
    ImportResult result = restorePlays(files, data, frontEnd, path, skipOrReplaceOnly, restored);
    if (!files.endBulkWrite() && result.status == ImportResult::Status::Done)
        return failed(frontEnd, result, ImportResult::Status::Corrupt, files.lastError());
    return result;
}

bool WriteBackup(TInterface1& files, TData1& data, const QString& path, const QString& category, bool keepPrevious,
                 QString* error, const std::function<void(int, int)>& progress)
{
    files.FillPlayDataset();
    std::vector<PlayRow> plays;
    data.PlayDataset1.forEach([&](const PlayRow& r) {
        if (category.isEmpty() || textEquals(r.Category, category))
            plays.push_back(r);
    });
    QStringList out{QStringLiteral("Version  = Tactivo 0.7"), "Backup   = " + QString::number(plays.size())};
    int done = 0;
    for (const PlayRow& play : plays) {
        PlayInfo_type info;
        info.Category = play.Category;
        info.Drillname = play.Drillname;
        data.GetPlayInfo(play.Category, play.Drillname, info);
        // A play that cannot be read is kept without its sequences.
        if (files.FillSequenceDataset(play.Category, play.Drillname) != LoadResult::Loaded)
            data.ClearLoadedPlay();
        out << exchange::playLines(data, info);
        if (progress)
            progress(++done, int(plays.size()));
    }
    data.ClearLoadedPlay();
    const QString previous =
        keepPrevious ? QFileInfo(path).path() + "/" + QFileInfo(path).completeBaseName() + ".bk2" : QString();
    return saveKeepingPrevious(path, encodeText(joinLines(out)), previous, error);
}

bool SaveTvoFile(const TData1& data, const QString& path, const QString& category, const QString& name,
                 QString* error)
{
    PlayInfo_type info;
    info.Category = category;
    info.Drillname = name;
    data.GetPlayInfo(category, name, info);
    return saveKeepingPrevious(path, encodeText(joinLines(exchange::tvoLines(data, info))), QString(), error);
}

} // namespace tactivo
