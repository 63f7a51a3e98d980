#include "play_list_file.h"

#include "../store/data1.h"
#include "line_reader.h"
#include "play_file_format.h"
#include "safe_save.h"
#include "text_codec.h"

#include <QFile>

namespace tactivo {

bool SaveLstFile(const QString& path, const PlayListEntries& list, QString* error)
{
    QStringList lines{playfile::kVersion7, "Type     = Short", "List name= " + list.title};
    for (const auto& [category, name] : list.plays)
        lines << category + '\t' + name;
    lines << "Nr plays = " + QString::number(list.plays.size());
    return saveKeepingPrevious(path, encodeText(joinLines(lines)), QString(), error);
}

bool OpenLstFile(const QString& path, const TData1& data, FrontEnd& frontEnd, PlayListEntries& list)
{
    const QString corrupt = "Importfile " + path + " is corrupt";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        frontEnd.information(corrupt);
        return false;
    }
    LineReader in(splitLines(decodeText(file.readAll())));
    if (in.next() != playfile::kVersion7 || !playfile::hasKey(in.next(), playfile::kType)) {
        frontEnd.information(corrupt);
        return false;
    }
    const QString titleLine = in.next();
    if (!titleLine.startsWith(QLatin1String("List name="))) {
        frontEnd.information(corrupt);
        return false;
    }
    PlayListEntries read;
    read.title = playfile::valueOf(titleLine).trimmed();
    int declared = -1;
    while (!in.atEnd()) {
        const QString line = in.next();
        if (line.startsWith(QLatin1String("Nr plays ="))) {
            declared = playfile::numberOr0(playfile::valueOf(line));
            break;
        }
        const qsizetype tab = line.indexOf('\t');
        const QString category = (tab < 0 ? line : line.left(tab)).trimmed();
        const QString name = (tab < 0 ? QString() : line.mid(tab + 1)).trimmed();
        if (!data.PlayExists(category, name)
            && !frontEnd.ask(MessageKind::Confirmation, "The play " + category + " - " + name +
                                                            " is not part of your database.\rContinue anyway?"))
            return false;
        read.plays.push_back({category, name});
    }
    if (declared == 0 || declared != int(read.plays.size())) {
        frontEnd.information(corrupt);
        return false;
    }
    list.title = read.title;
    list.plays.clear();
    for (const auto& entry : read.plays) {
        const bool listed = std::any_of(list.plays.begin(), list.plays.end(), [&](const auto& e) {
            return textEquals(e.first, entry.first) && textEquals(e.second, entry.second);
        });
        if (data.PlayExists(entry.first, entry.second) && !listed)
            list.plays.push_back(entry);
    }
    return true;
}

} // namespace tactivo
