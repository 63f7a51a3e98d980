#include "play_conflicts.h"

#include "../store/names.h"
#include "../store/play_management.h"
#include "folders.h"
#include "sync_names.h"

#include <QFile>

namespace tactivo {

namespace {

// The conflict copy listed as (category, name), if that is one.
std::optional<PlayRow> conflictRow(const TData1& data, const QString& category, const QString& name)
{
    const auto row = data.PlayDataset1.find({category, name});
    if (!row || !isConflictCopyFile(row->File))
        return std::nullopt;
    return row;
}

QString fileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

std::vector<ConflictPlay> conflictPlays(const TData1& data)
{
    std::vector<ConflictPlay> out;
    data.PlayDataset1.forEach([&](const PlayRow& r) {
        if (isConflictCopyFile(r.File))
            out.push_back({r.Category, r.Drillname, conflictOriginal(data, r.Category, r.Drillname).value_or(QString())});
    });
    return out;
}

std::optional<QString> conflictOriginal(const TData1& data, const QString& category, const QString& conflictName)
{
    const auto copy = conflictRow(data, category, conflictName);
    if (!copy)
        return std::nullopt;
    // The play whose file the copy's file name is made from, whatever either
    // play is called and however far a name was cut to fit the table.
    const QString file = classifySyncFileName(fileNameOf(copy->File)).base + QStringLiteral(".dat");
    const QString folder = copy->File.left(copy->File.lastIndexOf(QLatin1Char('/')) + 1);
    std::optional<QString> found;
    data.PlayDataset1.forEach([&](const PlayRow& r) {
        if (!found && textEquals(r.Category, category) && !isConflictCopyFile(r.File)
            && r.File.startsWith(folder) && fileNameOf(r.File).compare(file, Qt::CaseInsensitive) == 0)
            found = r.Drillname;
    });
    return found;
}

std::optional<KeepVersion> keepVersionFromText(const QString& text)
{
    if (text == QLatin1String("mine"))
        return KeepVersion::Mine;
    if (text == QLatin1String("theirs"))
        return KeepVersion::Theirs;
    if (text == QLatin1String("both"))
        return KeepVersion::Both;
    return std::nullopt;
}

namespace {

// A plain name for a conflict play kept beside its play: "NAME 2", "NAME 3" …,
// within the length a play name may have and on a file no play uses.
QString freePlainName(const TData1& data, const QString& category, const QString& base)
{
    for (int n = 2; n < 10000; ++n) {
        const QString suffix = ' ' + QString::number(n);
        const QString name = base.left(kMaxPlayNameLength - suffix.size()).trimmed() + suffix;
        if (!playWithSameFile(data, category, name))
            return name;
    }
    return {};
}

ResolveResult notSettled(const QString& error)
{
    return {false, error, {}};
}

} // namespace

ResolveResult resolveConflict(TData1& data, TInterface1& files, const QString& category, const QString& conflictName,
                              KeepVersion keep)
{
    files.FillPlayDataset();
    const auto row = conflictRow(data, category, conflictName);
    if (!row)
        return notSettled("no conflict play " + category + " / " + conflictName);
    const QString name = row->Drillname;
    const QString cat = row->Category;
    const QString original = conflictOriginal(data, cat, name).value_or(QString());
    ResolveResult result;
    QString changedMeanwhile;  // Mine, when the play changed while it was settled: what to tell
    try {
        switch (keep) {
        case KeepVersion::Theirs:
            if (original.isEmpty())
                return notSettled("the play " + conflictBaseName(name) + " is gone: keep mine or both");
            if (!files.DeletePlay(cat, name))
                return notSettled(files.lastError());
            break;
        case KeepVersion::Mine: {
            // The play's file as the coach chose against it: settling
            // replaces it only if it still holds that.
            const FileIdentity theirs =
                original.isEmpty() ? FileIdentity{} : currentIdentity(files.playPath(cat, original));
            if (files.FillSequenceDataset(cat, name) != LoadResult::Loaded)
                return notSettled("cannot read the conflict play " + name);
            const QString target = original.isEmpty() ? conflictBaseName(name) : original;
            PlayInfo_type header;
            data.GetPlayInfo(cat, name, header);
            data.SetPlayInfo(cat, target, header);
            // Changed since (another coach's store): mine goes beside it as a
            // new conflict play, and the choice is to be made again.
            if (!original.isEmpty())
                files.expectFile(files.playPath(cat, target), theirs);
            if (!files.DBUpdate(cat, target))
                return notSettled("cannot write " + files.playPath(cat, target) + ": " + files.lastError());
            if (!files.DeletePlay(cat, name))
                return notSettled(files.lastError());
            if (files.storedAsName() != target)
                changedMeanwhile = "the play " + target + " changed while it was being settled; your version is kept as "
                                   + files.storedAsName() + ": settle it again";
            else
                result.keptAs = target;
            break;
        }
        case KeepVersion::Both: {
            if (files.FillSequenceDataset(cat, name) != LoadResult::Loaded)
                return notSettled("cannot read the conflict play " + name);
            const QString plain = freePlainName(data, cat, original.isEmpty() ? conflictBaseName(name) : original);
            if (plain.isEmpty())
                return notSettled("no free name for " + name);
            PlayInfo_type header;
            data.GetPlayInfo(cat, name, header);
            data.SetPlayInfo(cat, plain, header);
            if (!files.updateName(cat, name, cat, plain))
                return notSettled("cannot write " + files.playPath(cat, plain) + ": " + files.lastError());
            result.keptAs = plain;
            break;
        }
        }
    } catch (const FolderError& e) {
        return notSettled(e.message);
    }
    data.ClearLoadedPlay();
    files.forgetLoadedFile();
    files.FillPlayDataset();
    if (!changedMeanwhile.isEmpty())
        return notSettled(changedMeanwhile);
    result.ok = true;
    return result;
}

} // namespace tactivo
