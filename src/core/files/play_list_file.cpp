#include "play_list_file.h"

#include "bounded_read.h"
#include "../store/data1.h"
#include "exchange_play.h"
#include "interface1.h"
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

const QString kListName = QStringLiteral("List name=");
const QString kNrPlays = QStringLiteral("Nr plays =");

// A complete list of a large playbook is big, but never this big; a larger
// file is no list of ours and is not read into memory.
constexpr qint64 kLargestList = qint64(256) << 20;
// How far a complete list is searched for the end of its names.
constexpr int kLongestNameBlock = 10000;

QStringList headLines(const PlayListEntries& list, bool complete)
{
    QStringList lines{playfile::kVersion7, complete ? "Type     = Long" : "Type     = Short",
                      "List name= " + playfile::oneLine(list.title)};
    for (const auto& [category, name] : list.plays)
        lines << playfile::oneLine(category) + '\t' + playfile::oneLine(name);
    lines << "Nr plays = " + QString::number(list.plays.size());
    return lines;
}

QString listKey(const QString& category, const QString& name)
{
    return category.toCaseFolded() + '\t' + name.toCaseFolded();
}

// Writes the plays behind a complete list's names as a backup file in the
// private temporary folder and restores it; the file goes again after.
ListOpenResult restoreListedPlays(TInterface1& files, TData1& data, FrontEnd& frontEnd, const QString& path,
                            const QString& count, const QStringList& body)
{
    const QString folder = privateTemporaryFolder();
    if (folder.isEmpty()) {
        frontEnd.information("Importfile " + path + " is corrupt");
        return ListOpenResult::Corrupt;
    }
    const QString temporary = folder + "playtemp.bak";
    QStringList backup{playfile::kVersion7, "Backup   = " + QString::number(playfile::numberOr0(count))};
    backup << body;
    QString error;
    if (!saveKeepingPrevious(temporary, encodeText(joinLines(backup)), QString(), &error)) {
        frontEnd.information("Cannot write " + temporary + ": " + error);
        return ListOpenResult::Corrupt;
    }
    const ImportResult restored = RestoreBackup(files, data, frontEnd, temporary, true);
    QFile::remove(temporary);
    data.ClearLoadedPlay();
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
    data.ClearLoadedPlay();
    return saveKeepingPrevious(path, encodeText(joinLines(lines)), QString(), error);
}

ListOpenResult OpenLstFile(const QString& path, TInterface1& files, TData1& data, FrontEnd& frontEnd,
                           PlayListEntries& list, bool* restoredPlays)
{
    if (restoredPlays)
        *restoredPlays = false;
    const QString corruptText = "Importfile " + path + " is corrupt";
    auto corrupt = [&] {
        frontEnd.information(corruptText);
        return ListOpenResult::Corrupt;
    };
    // Only a plain file: a pipe or a device would never end.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() > kLargestList)
        return corrupt();
    const QStringList lines = splitLines(decodeText(readAtMost(file, kLargestList)));
    file.close();
    if (lines.size() < 3 || lines[0] != playfile::kVersion7 || !playfile::hasKey(lines[1], playfile::kType)
        || !lines[2].startsWith(kListName))
        return corrupt();
    const bool complete = playfile::valueOf(lines[1]).trimmed() == QLatin1String("Long");

    // The names, up to the count line; a complete list must reach it soon.
    qsizetype end = 3;
    const qsizetype searchEnd = complete ? std::min<qsizetype>(lines.size(), 3 + kLongestNameBlock) : lines.size();
    while (end < searchEnd && !lines[end].startsWith(kNrPlays))
        ++end;
    const bool counted = end < lines.size() && lines[end].startsWith(kNrPlays);
    if (complete && !counted)
        return corrupt();
    const int declared = counted ? playfile::numberOr0(playfile::valueOf(lines[end])) : -1;
    if (declared <= 0 || declared != end - 3)
        return corrupt();

    std::vector<std::pair<QString, QString>> named;
    named.reserve(std::size_t(end - 3));
    for (qsizetype i = 3; i < end; ++i) {
        const QString& line = lines[i];
        const qsizetype tab = line.indexOf('\t');
        named.emplace_back((tab < 0 ? line : line.left(tab)).trimmed(),
                           (tab < 0 ? QString() : line.mid(tab + 1)).trimmed());
    }
    if (complete) {
        if (restoredPlays)
            *restoredPlays = true;
        const ListOpenResult restored =
            restoreListedPlays(files, data, frontEnd, path, playfile::valueOf(lines[end]), lines.mid(end + 1));
        if (restored != ListOpenResult::Opened)
            return restored;
    } else {
        for (const auto& [category, name] : named)
            if (!data.PlayExists(category, name)
                && !frontEnd.ask(MessageKind::Confirmation, "The play " + category + " - " + name +
                                                                " is not part of your database.\rContinue anyway?"))
                return ListOpenResult::Declined;
    }

    list.title = playfile::valueOf(lines[2]).trimmed();
    list.plays.clear();
    QSet<QString> listed;
    for (const auto& [category, name] : named) {
        if (!data.PlayExists(category, name) || listed.contains(listKey(category, name)))
            continue;
        listed.insert(listKey(category, name));
        list.plays.push_back({category, name});
    }
    return ListOpenResult::Opened;
}

} // namespace tactivo
