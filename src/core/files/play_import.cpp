#include "play_import.h"

#include "bounded_read.h"
#include "../frontend.h"
#include "../store/data1.h"
#include "../store/control_characters.h"
#include "../store/play_management.h"
#include "exchange_play.h"
#include "folders.h"
#include "import_messages.h"
#include "interface1.h"
#include "play_file_format.h"
#include "line_reader.h"
#include "safe_save.h"
#include "text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QHash>
#include <QSet>

namespace tactivo {

namespace {

// Only a plain file: a pipe or a device would never end.
bool readText(const QString& path, QString& text, qint64 limit)
{
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = decodeText(readAtMost(file, limit));
    return true;
}

// Why the file `file` cannot be read at all, naming it `shown`; empty when it can.
QString unreadable(const QString& file, qint64 limit, const QString& shown)
{
    const QFileInfo info(file);
    if (!info.exists())
        return importmessage::missing(shown);
    if (!info.isFile() || !info.isReadable())
        return importmessage::unreadable(shown);
    if (info.size() > limit)
        return importmessage::tooLarge(shown, limit);
    return {};
}

// The files of the playbook's plays as names compare on disk (cleaned, letter
// case ignored), so a play whose file another play has counts as existing; and
// the files themselves, so a play is never written over a file that another
// listed play was read from (a file whose header names another category). Kept
// as sets: a restore of thousands of plays asks for every one.
class PlayFiles {
public:
    PlayFiles(const TInterface1& files, const TData1& data) : files_(files)
    {
        data.PlayDataset1.forEach([&](const PlayRow& r) {
            keys_.insert(playFileKey(r.Category, r.Drillname));
            owners_.insert(fileKey(r.File.isEmpty() ? files.playPath(r.Category, r.Drillname) : r.File),
                           r.Category + " / " + r.Drillname);
        });
    }
    bool contains(const QString& category, const QString& name) const
    {
        return keys_.contains(playFileKey(category, name)) || !owner(category, name).isEmpty();
    }
    // The play listed from the file (category, name) would be written to, when
    // it is another play: "category / name".
    QString owner(const QString& category, const QString& name) const
    {
        const QString found = owners_.value(fileKey(files_.playPath(category, name)));
        return textEquals(found, category + " / " + name) ? QString() : found;
    }
    void add(const QString& category, const QString& name, const QString& path)
    {
        keys_.insert(playFileKey(category, name));
        owners_.insert(fileKey(path), category + " / " + name);
    }
    static QString fileKey(const QString& path) { return QDir::cleanPath(path).toCaseFolded(); }

private:
    const TInterface1& files_;
    QSet<QString> keys_;
    QHash<QString, QString> owners_;
};

// "1 play", "2 plays".
QString plural(qsizetype n, const char* one, const char* many)
{
    return QString::number(n) + ' ' + QLatin1String(n == 1 ? one : many);
}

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
        const ImportAnswer a = frontEnd.resolveImportConflict({head.category, head.name,
                                                               data.PlayNames(head.category), skipOrReplaceOnly,
                                                               existing.owner(head.category, head.name)});
        switch (a.kind) {
        case ImportAnswer::Kind::Rename: {
            const QString name = exchange::importedName(a.name);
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

// Writes the loaded play under the head's names; false with a message when it
// cannot be written. A play listed from the same file under other names (the
// coach chose to replace it) leaves the table. With `keepPrevious` false the
// previous version of the file stays as it is. What the tables cut of the
// play's texts (`bodyCuts`: of its sequences and parts) is told once it is in.
bool storeImported(TInterface1& files, TData1& data, FrontEnd& frontEnd, const exchange::Head& head,
                   PlayInfo_type info, const QStringList& bodyCuts, ImportResult& result, bool keepPrevious = true)
{
    const QString target = PlayFiles::fileKey(files.playPath(head.category, head.name));
    std::vector<PlayRow::Key> others;
    data.PlayDataset1.forEach([&](const PlayRow& r) {
        if (!r.File.isEmpty() && PlayFiles::fileKey(r.File) == target &&
            !(textEquals(r.Category, head.category) && textEquals(r.Drillname, head.name)))
            others.push_back(r.key());
    });
    for (const PlayRow::Key& key : others) {
        data.PlayDataset1.remove(key);
        frontEnd.playRemoved(std::get<0>(key), std::get<1>(key));
    }
    info.Intro = head.intro;
    info.Type = head.type;
    info.Category = head.category;
    info.Drillname = head.name;
    const QStringList cuts = exchange::headerCuts(info) + bodyCuts;
    data.SetPlayInfo(head.category, head.name, info);
    // The play comes from the file being imported, not from the playbook's
    // file: replacing that file is what was asked for.
    files.forgetLoadedFile();
    try {
        if (!files.DBUpdate(head.category, head.name, keepPrevious)) {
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
    if (!cuts.isEmpty()) {
        const QString note = exchange::cutNote(head.category, head.name, cuts);
        frontEnd.information(note);
        result.notes << note;
    }
    return true;
}

// Cuts what the playbook could not list and tells the coach what was cut.
void fitToPlaybook(FrontEnd& frontEnd, exchange::Head& head, ImportResult& result)
{
    for (const QString& note : exchange::fitHead(head)) {
        frontEnd.information(note);
        result.notes << note;
    }
}

// Why a play read whole cannot be brought in, or empty when it can.
QString tooBig(const TData1& data, const exchange::Head& head, const QString& path)
{
    const int n = data.SequenceCount();
    if (n <= playfile::kMaxSequences)
        return {};
    return "The play " + head.category + " / " + head.name + " in " + path + " has " + QString::number(n) +
           " sequences; a play can have at most " + QString::number(playfile::kMaxSequences) +
           ", so it is not imported";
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
    const QString corrupt = importmessage::corrupt(path);
    if (const QString why = unreadable(path, kLargestImportedPlay, path); !why.isEmpty())
        return failed(frontEnd, result, ImportResult::Status::Unsupported, why);
    LineReader in = LineReader::fromFile(path, kLargestImportedPlay);
    const int version = exchange::versionOf(in.next());
    if (version == 0)
        return failed(frontEnd, result, ImportResult::Status::Unsupported, importmessage::notSupported(path));
    exchange::Head head;
    if (exchange::readHead(in, in.next(), head) != exchange::HeadResult::Ok)
        return failed(frontEnd, result, ImportResult::Status::Corrupt, corrupt);
    fitToPlaybook(frontEnd, head, result);
    if (!exchange::safeName(head.category) || !exchange::safeName(head.name))
        return failed(frontEnd, result, ImportResult::Status::Corrupt, corrupt);
    Answers answers;
    if (settle(data, PlayFiles(files, data), frontEnd, head, answers, false) != Settled::Import) {
        result.status = ImportResult::Status::Cancelled;
        return result;
    }
    PlayInfo_type info;
    QStringList cuts;
    if (exchange::readBody(in, version, data, info, &cuts) != exchange::BodyResult::Ok) {
        data.ClearLoadedPlay();
        return failed(frontEnd, result, ImportResult::Status::Corrupt, corrupt);
    }
    if (const QString refused = tooBig(data, head, path); !refused.isEmpty()) {
        data.ClearLoadedPlay();
        return failed(frontEnd, result, ImportResult::Status::Corrupt, refused);
    }
    if (!storeImported(files, data, frontEnd, head, info, cuts, result))
        return failed(frontEnd, result, ImportResult::Status::Corrupt, result.message);
    return result;
}

namespace {

ImportResult restorePlays(TInterface1& files, TData1& data, FrontEnd& frontEnd, const QString& file,
                          bool skipOrReplaceOnly, const std::function<void(const QString&)>& restored,
                          const QString& path)
{
    ImportResult result;
    if (const QString why = unreadable(file, kLargestBackup, path); !why.isEmpty())
        return failed(frontEnd, result, ImportResult::Status::Unsupported, why);
    LineReader in = LineReader::fromFile(file, kLargestBackup);
    const int version = exchange::versionOf(in.next());
    if (version == 0)
        return failed(frontEnd, result, ImportResult::Status::Unsupported, importmessage::notSupported(path));
    const QString count = in.next();
    if (!count.startsWith(QLatin1String("Backup   =")))
        return failed(frontEnd, result, ImportResult::Status::Corrupt, importmessage::corrupt(path));
    // The count is believed only as far as the file goes; one that is no count
    // of plays makes the file corrupt rather than a backup of nothing.
    bool counted = false;
    const int plays = count.mid(11).trimmed().toInt(&counted);
    if (!counted || plays < 0)
        return failed(frontEnd, result, ImportResult::Status::Corrupt,
                      importmessage::corrupt(path, count.mid(11).trimmed() + " is no number of plays"));
    Answers answers;
    PlayFiles existing(files, data);
    QString previous, current;  // the last play read whole and the one being read, to place a fault
    auto tooLarge = [&] {
        const QString which = !current.isEmpty()  ? "The play " + current
                              : !previous.isEmpty() ? "The play after " + previous
                                                    : QStringLiteral("The first play");
        return failed(frontEnd, result, ImportResult::Status::Corrupt,
                      which + " in the file " + path + " is larger than " +
                          QString::number(kLargestImportedPlay >> 20) +
                          " MB; no play is that large, and the restore stops there");
    };
    auto corrupt = [&](const QString& fault) {
        return failed(frontEnd, result, ImportResult::Status::Corrupt, importmessage::corrupt(path, fault));
    };
    // The files this restore wrote, in the order of `result.imported`: a later
    // play of the backup for the same file (the backup holds it twice) takes
    // the earlier one's place, without pushing out the version from before
    // the restore.
    QSet<QString> written;
    QStringList writtenInOrder;
    for (int j = 1; j <= plays; ++j) {
        // Each play is read with a budget of its own: the file may be large,
        // one play of it may not.
        in.setBudget(kLargestImportedPlay);
        current.clear();
        exchange::Head head;
        const QString first = in.next();
        if (in.overBudget())
            return tooLarge();
        switch (in.pastEnd() ? exchange::HeadResult::NoCategory : exchange::readHead(in, first, head)) {
        case exchange::HeadResult::NoCategory:
            // Nothing but the end of the file where a play should start: the
            // count is wrong, not a play.
            if (in.pastEnd() || in.atEnd())
                return corrupt("it announces " + plural(plays, "play", "plays") + " but holds " +
                               QString::number(j - 1));
            return corrupt("play " + QString::number(j) + " has no category");
        case exchange::HeadResult::NoName:
            return corrupt("play " + QString::number(j) + " has no name");
        case exchange::HeadResult::Ok:
            break;
        }
        if (in.overBudget())
            return tooLarge();
        fitToPlaybook(frontEnd, head, result);
        const bool safe = exchange::safeName(head.category) && exchange::safeName(head.name);
        if (!safe) {
            // The name is shown with its control characters written out: they
            // are why it is refused, and they must not act on the message.
            const QString refused = "The play " + withVisibleControls(head.category) + " / " +
                                    withVisibleControls(head.name) + " in the file " + path +
                                    " has a name no play file can have, so it is not imported";
            frontEnd.information(refused);
            result.refused << refused;
        }
        current = withVisibleControls(head.category) + " / " + withVisibleControls(head.name);
        const Settled settled = safe ? settle(data, existing, frontEnd, head, answers, skipOrReplaceOnly) : Settled::Skip;
        if (settled == Settled::Cancel) {
            result.status = ImportResult::Status::Cancelled;
            return result;
        }
        PlayInfo_type info;
        // A skipped play is read all the same, so the next one starts where it should.
        TData1 scratch;
        TData1& target = settled == Settled::Import ? data : scratch;
        QStringList cuts;
        const exchange::BodyResult body = exchange::readBody(in, version, target, info, &cuts);
        if (in.overBudget()) {
            data.ClearLoadedPlay();
            return tooLarge();
        }
        switch (body) {
        case exchange::BodyResult::NoCount:
            data.ClearLoadedPlay();
            return corrupt("the play " + current + " has no number of sequences");
        case exchange::BodyResult::Damaged:
            data.ClearLoadedPlay();
            return corrupt("it ends inside the play " + current);
        case exchange::BodyResult::Ok:
            break;
        }
        previous = current;
        current.clear();
        if (settled != Settled::Import)
            continue;
        // A play too big for the program is left out; the others come in, and
        // the restore ends as a failure that names it.
        if (const QString refused = tooBig(data, head, path); !refused.isEmpty()) {
            data.ClearLoadedPlay();
            frontEnd.information(refused);
            result.refused << refused;
            continue;
        }
        const QString destination = files.playPath(head.category, head.name);
        const QString key = PlayFiles::fileKey(destination);
        const bool again = written.contains(key);
        if (again) {
            const qsizetype earlier = writtenInOrder.indexOf(key);
            writtenInOrder.removeAt(earlier);
            result.imported.removeAt(earlier);
        }
        if (!storeImported(files, data, frontEnd, head, info, cuts, result, !again))
            return failed(frontEnd, result, ImportResult::Status::Corrupt, result.message);
        written.insert(key);
        writtenInOrder << key;
        existing.add(head.category, head.name, destination);
        if (restored)
            restored(head.name);
    }
    if (!result.refused.isEmpty()) {
        result.status = ImportResult::Status::Corrupt;
        result.message = result.refused.join('\n');
    }
    return result;
}

} // namespace

ImportResult RestoreBackup(TInterface1& files, TData1& data, FrontEnd& frontEnd, const QString& path,
                           bool skipOrReplaceOnly, const std::function<void(const QString&)>& restored,
                           const QString& shownPath)
{
    // The plays new to the playbook reach the disk together, once, when the
    // restore ends however it ends, and only then does it report. Until then a
    // crash can cost only such a new play, which the backup, still there, holds.
    // A play file that was there before is replaced as always (written beside,
    // on the disk, then renamed, its previous version kept), so no play that
    // was complete before the restore is ever at stake.
    files.beginBulkWrite();
    ImportResult result = restorePlays(files, data, frontEnd, path, skipOrReplaceOnly, restored,
                                       shownPath.isEmpty() ? path : shownPath);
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
    // A file that no import would take back is not made: the coach hears why
    // now, not the coach it is sent to.
    if (data.SequenceCount() > playfile::kMaxSequences) {
        if (error)
            *error = "The play " + category + " / " + name + " has " + QString::number(data.SequenceCount())
                     + " sequences; a play file can hold at most " + QString::number(playfile::kMaxSequences)
                     + ", so it is not written";
        return false;
    }
    const QByteArray bytes = encodeText(joinLines(exchange::tvoLines(data, info)));
    if (bytes.size() > kLargestImportedPlay) {
        if (error)
            *error = "The play " + category + " / " + name + " would make a file of "
                     + QString::number(bytes.size() >> 20) + " MB; a play file can hold at most "
                     + QString::number(kLargestImportedPlay >> 20) + " MB, so it is not written";
        return false;
    }
    return saveKeepingPrevious(path, bytes, QString(), error);
}

} // namespace tactivo
