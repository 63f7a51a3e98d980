/*
 * Reads and writes play list files. Each file starts with a version line, a type line, a title
 * line, one "category TAB name" line per play and a count line. A complete list then carries each
 * play in exchange form. Opening reads the head and names line by line and checks the count
 * against the names. It then either copies a complete list's tail into a temporary backup for
 * RestoreBackup, or asks the coach about each missing play of a short list. Only plays the
 * playbook then holds go into the list, and each only once.
 */
#include "play_list_file.h"

#include "bounded_read.h"
#include "../store/data1.h"
#include "exchange_play.h"
#include "import_messages.h"
#include "interface1.h"
#include "line_reader.h"
#include "play_file_format.h"
#include "play_import.h"
#include "private_temp.h"
#include "safe_save.h"
#include "text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace tactivo {

namespace {

// Reading only matches these prefixes, while writing puts a space after the "=", so the value is
// trimmed when read.
const QString kListName = QStringLiteral("List name=");
const QString kNrPlays = QStringLiteral("Nr plays =");

// A short list holds names only: ten thousand of them fit many times over.
constexpr qint64 kLargestList = qint64(16) << 20;
// How far a complete list is searched for the end of its names.
constexpr int kLongestNameBlock = 10000;

// The count line is what OpenLstFile looks for to find the end of the names; a list of two plays
// ends its head with "Nr plays = 2".
QStringList headLines(const PlayListEntries& list, bool complete)
{
    QStringList lines{playfile::kVersion7, complete ? "Type     = Long" : "Type     = Short",
                      "List name= " + playfile::oneLine(list.title)};
    for (const auto& [category, name] : list.plays)
        lines << playfile::oneLine(category) + '\t' + playfile::oneLine(name);
    lines << "Nr plays = " + QString::number(list.plays.size());
    return lines;
}

// Case-folded, so two names that differ only in letter case count as one entry when a list is
// opened.
QString listKey(const QString& category, const QString& name)
{
    return category.toCaseFolded() + '\t' + name.toCaseFolded();
}

// Writes the plays behind a complete list's names (the file from `bodyStart`
// on, copied piece by piece) as a backup file in the private temporary folder
// and restores it; the file goes again after.
ListOpenResult restoreListedPlays(TInterface1& files, TData1& data, FrontEnd& frontEnd, const QString& path,
                                  int count, qint64 bodyStart)
{
    const QString folder = privateTemporaryFolder();
    // Without a private temporary folder there is nowhere to build the backup, so the list is
    // reported unreadable.
    if (folder.isEmpty()) {
        frontEnd.information(importmessage::unreadable(path, "no temporary folder"));
        return ListOpenResult::Corrupt;
    }
    const QString temporary = folder + "playtemp.bak";
    QFile list(path), backup(temporary);
    // The backup head declares `count` plays, and the bytes after the names follow unchanged, one
    // mebibyte at a time. An empty piece before the end, or a short write, stops the copy.
    bool copied = list.open(QIODevice::ReadOnly) && list.seek(bodyStart) &&
                  backup.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                  backup.write(encodeText(joinLines({playfile::kVersion7, "Backup   = " + QString::number(count)}))) > 0;
    while (copied && !list.atEnd()) {
        const QByteArray piece = list.read(1 << 20);
        copied = !piece.isEmpty() && backup.write(piece) == piece.size();
    }
    copied = copied && backup.flush();
    backup.close();
    if (!copied) {
        QFile::remove(temporary);
        frontEnd.information(importmessage::unreadable(path, backup.errorString()));
        return ListOpenResult::Corrupt;
    }
    // With true, an existing play is skipped or replaced and never renamed, so the list's names
    // still match the restored plays. Passing `path` makes messages name the list file, not the
    // temporary copy.
    const ImportResult restored = RestoreBackup(files, data, frontEnd, temporary, true, {}, path);
    QFile::remove(temporary);
    // The restore can leave a play loaded; the tables are emptied as the header promises.
    data.ClearLoadedPlay();
    // Done opens the list and Cancelled passes through; a corrupt or unsupported backup makes the
    // list corrupt.
    switch (restored.status) {
    case ImportResult::Status::Done:
        return ListOpenResult::Opened;
    case ImportResult::Status::Cancelled:
        return ListOpenResult::Cancelled;
    case ImportResult::Status::Corrupt:
    case ImportResult::Status::Unsupported:
        break;
    }
    return ListOpenResult::Corrupt;
}

} // namespace

bool isCompleteListName(const QString& path)
{
    // Case-sensitive: "plays.CLT" is saved and read as a short list.
    return path.endsWith(QLatin1String(".clt"), Qt::CaseSensitive);
}

bool SaveLstFile(const QString& path, const PlayListEntries& list, QString* error)
{
    return saveKeepingPrevious(path, encodeText(joinLines(headLines(list, false))), QString(), error);
}

bool SaveLstFile(TInterface1& files, TData1& data, const QString& path, const PlayListEntries& list, QString* error)
{
    if (!isCompleteListName(path))
        return SaveLstFile(path, list, error);
    QStringList lines = headLines(list, true);
    for (const auto& [category, name] : list.plays) {
        PlayInfo_type info;
        info.Category = category;
        info.Drillname = name;
        data.GetPlayInfo(category, name, info);
        // A play that cannot be read travels without its sequences.
        if (files.FillSequenceDataset(category, name) != LoadResult::Loaded)
            data.ClearLoadedPlay();
        lines << exchange::playLines(data, info);
    }
    // Clearing after the last play leaves the loaded-play tables empty for the caller, whatever
    // the last load gave.
    data.ClearLoadedPlay();
    return saveKeepingPrevious(path, encodeText(joinLines(lines)), QString(), error);
}

ListOpenResult OpenLstFile(const QString& path, TInterface1& files, TData1& data, FrontEnd& frontEnd,
                           PlayListEntries& list, bool* restoredPlays)
{
    if (restoredPlays)
        *restoredPlays = false;
    const QString corruptText = importmessage::corrupt(path);
    auto corrupt = [&] {
        frontEnd.information(corruptText);
        return ListOpenResult::Corrupt;
    };
    // Read line by line: a complete list is as large as a backup, and only
    // its names are kept here.
    LineReader in = LineReader::fromFile(path, kLargestBackup);
    if (!in.isOpen())
        return corrupt();
    const QString version = in.next(), type = in.next(), title = in.next();
    if (in.pastEnd() || version != playfile::kVersion7 || !playfile::hasKey(type, playfile::kType) ||
        !title.startsWith(kListName))
        return corrupt();
    // Any type value other than "Long", after trimming, is a short list.
    const bool complete = playfile::valueOf(type).trimmed() == QLatin1String("Long");
    // A short list larger than 16 MiB is refused before any name is read.
    if (!complete && QFileInfo(path).size() > kLargestList)
        return corrupt();

    // The names, up to the count line; a complete list must reach it soon.
    QStringList lines;
    QString countLine;
    for (;;) {
        // Without a count line within kLongestNameBlock lines, a complete list stops here and is
        // then reported corrupt.
        if (complete && lines.size() >= kLongestNameBlock)
            break;
        QString line = in.next();
        if (in.pastEnd())
            break;
        if (line.startsWith(kNrPlays)) {
            countLine = line;
            break;
        }
        lines << line;
    }
    const bool counted = !countLine.isEmpty();
    if (complete && !counted)
        return corrupt();
    // A short list read to its end without a count line gives -1, and a count that is not a number
    // gives 0; both fail. A count that differs from the names read also fails, e.g. "Nr plays = 3"
    // after two names.
    const int declared = counted ? playfile::numberOr0(playfile::valueOf(countLine)) : -1;
    if (declared <= 0 || declared != lines.size())
        return corrupt();
    const qsizetype end = lines.size();

    std::vector<std::pair<QString, QString>> named;
    named.reserve(std::size_t(end));
    for (qsizetype i = 0; i < end; ++i) {
        const QString& line = lines[i];
        const qsizetype tab = line.indexOf('\t');
        // A line with no tab is taken as a category with an empty name.
        QString category = (tab < 0 ? line : line.left(tab)).trimmed();
        QString name = (tab < 0 ? QString() : line.mid(tab + 1)).trimmed();
        // The names as the playbook holds them: the plays of a complete list
        // are imported cleaned and cut, and no play has a longer name.
        if (complete) {
            category = exchange::importedCategory(category);
            name = exchange::importedName(name);
        } else {
            fitKeyText(category, kCategoryWidth);
            fitKeyText(name, kPlayNameWidth);
        }
        named.emplace_back(category, name);
    }
    if (complete) {
        if (restoredPlays)
            *restoredPlays = true;
        // The reader stands just after the count line, where the plays' data begins.
        const ListOpenResult restored = restoreListedPlays(files, data, frontEnd, path, declared, in.position());
        if (restored != ListOpenResult::Opened)
            return restored;
    } else {
        for (const auto& [category, name] : named)
            if (!data.PlayExists(category, name)
                && !frontEnd.ask(MessageKind::Confirmation, "The play " + category + " - " + name +
                                                                " is not part of your database.\rContinue anyway?"))
                return ListOpenResult::Declined;
    }

    list.title = playfile::valueOf(title).trimmed();
    list.plays.clear();
    QSet<QString> listed;
    // Plays still missing after the restore or the question are left out, and a repeated name
    // (ignoring case) keeps only its first place.
    for (const auto& [category, name] : named) {
        if (!data.PlayExists(category, name) || listed.contains(listKey(category, name)))
            continue;
        listed.insert(listKey(category, name));
        list.plays.push_back({category, name});
    }
    return ListOpenResult::Opened;
}

} // namespace tactivo
