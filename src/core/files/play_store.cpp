// Writing the loaded play back to its file, and the operations that move,
// rename and remove play files.

#include "folder_lock.h"
#include "folders.h"
#include "interface1.h"
#include "../store/names.h"
#include "play_file_format.h"
#include "safe_save.h"
#include "sync_names.h"
#include "text_codec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <charconv>

namespace tactivo {

using namespace playfile;

namespace {

// Text made line by line, each line followed by CR LF as it is added.
struct TextLines {
    QString text;
    TextLines& operator<<(const QString& line)
    {
        text += line;
        text += QLatin1String("\r\n");
        return *this;
    }
    // A number line, written as QString::number writes it, without a string of its own.
    TextLines& operator<<(int number)
    {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        text += QLatin1StringView(digits, end - digits);
        text += QLatin1String("\r\n");
        return *this;
    }
};

} // namespace

// The entry of `dir` named `name`, or the one whose name differs only in letter
// case when `name` itself does not exist.
QString TInterface1::existingEntry(const QString& dir, const QString& name) const
{
    if (bulk_)
        return bulk_->names.entry(dir, name);
    const QDir d(dir);
    if (name.isEmpty() || d.exists(name))
        return name;
    // Names only, unsorted: no file is looked at beyond its directory entry.
    for (QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System); it.hasNext();) {
        it.next();
        if (compareText(it.fileName(), name) == 0)
            return it.fileName();
    }
    return name;
}

void TInterface1::setPlayRoot(const QString& root)
{
    root_ = withSeparator(root);
}

QString TInterface1::playPath(const QString& category, const QString& name) const
{
    if (const auto row = data_.PlayDataset1.find({category, name}); row && !row->File.isEmpty())
        return row->File;
    const QString data = root_ + "data" + QDir::separator();
    const QString folder = data + existingEntry(data, removechars(category)) + QDir::separator();
    return folder + existingEntry(folder, removechars(name) + ".dat");
}

QString TInterface1::previousVersionPath(const QString& datPath)
{
    QString p = datPath;
    if (p.endsWith(".dat", Qt::CaseInsensitive))
        p.chop(4);
    return p + ".~at";
}

QString TInterface1::playFileText(const QString& category, const QString& name, const QDateTime& now) const
{
    PlayInfo_type info;
    info.Category = category;
    info.Drillname = name;
    data_.GetPlayInfo(category, name, info);

    TextLines out;
    const int n = data_.SequenceCount();
    // Room for a part's lines as they usually come out, so the text seldom moves.
    out.text.reserve(1024 + qsizetype(data_.PartsDataset1.count()) * 64);
    out << kVersion7 << kIntro + " ";
    out << info.Intro;
    out << kType + " " + oneLine(info.Type);
    out << kCategory + " " + oneLine(info.Category);
    out << kPlayname + " " + oneLine(info.Drillname);
    out << kNrSeq + " " + QString::number(n);
    for (int v : {info.Quality, info.Nrplayers, info.Nrballs, info.Agegroup, info.Hide})
        out << QString::number(v);
    for (const QString& t : {info.Subcat1, info.Subcat2, info.Subcat3, info.Createdby})
        out << oneLine(t);
    out << (info.Credate.isEmpty() ? timeStamp(now) : oneLine(info.Credate));
    out << timeStamp(now);
    out << oneLine(info.Drilltime) << oneLine(info.Extra1);

    for (int k = 1; k <= n; ++k) {
        out << (data_.IsAnimationOnly(k) ? QStringLiteral("Yes") : QStringLiteral("No"));
        out << kText + " ";
        out << data_.GetSequenceText(k);
        out << kFocus + " ";
        out << data_.GetSequenceFocus(k);
        const std::vector<PartRow> parts = data_.DrawingParts(data_.GetDrawingnr(k));
        out << kNrParts + " " + QString::number(parts.size());
        out << oneLine(data_.GetSequenceExtra(k));
        for (const PartRow& p : parts) {
            out << p.Graphicnr << oneLine(p.Type) << int(p.x1) << int(p.y1) << int(p.x2) << int(p.y2)
                << p.thickness << p.rotation << p.arrow << p.color << p.color2 << barredText(p.tekst)
                << oneLine(p.fontname) << p.tagnr << p.level << p.transparent << oneLine(p.extra3)
                << oneLine(p.extra4);
        }
    }
    return out.text;
}

bool TInterface1::writePlay(const QString& path, const QString& category, const QString& name, bool keepPrevious)
{
    lastError_.clear();
    if (folderOnTheWayIsLink(root_, path, &lastError_))
        return false;
    const QByteArray bytes = encodeText(playFileText(category, name, QDateTime::currentDateTime()));
    const QString previous = keepPrevious ? previousVersionPath(path) : QString();
    if (!bulk_) {
        if (!saveKeepingPrevious(path, bytes, previous, &lastError_))
            return false;
        rememberWritten(path, bytes);
        return true;
    }
    const qsizetype cut = path.lastIndexOf(QDir::separator()) + 1;
    const QString folder = path.left(cut);
    if (!saveKeepingPrevious(path, bytes, previous, &lastError_, DiskSync::Later))
        return false;
    rememberWritten(path, bytes);
    bulk_->names.added(folder, path.mid(cut));
    if (!bulk_->folders.contains(folder))
        bulk_->folders << folder;
    return true;
}

void TInterface1::beginBulkWrite()
{
    bulk_.emplace();
}

bool TInterface1::endBulkWrite()
{
    // Until the sync a crash may cost a new play file, never an old one; the
    // caller counts the plays as kept only after it.
    const bool synced = !bulk_ || syncFileSystems(bulk_->folders, &lastError_);
    bulk_.reset();
    return synced;
}

bool TInterface1::storeplay(const QString& path, const QString& category, const QString& name)
{
    lastError_.clear();
    if (folderOnTheWayIsLink(root_, path, &lastError_))
        return false;
    const QByteArray bytes = encodeText(playFileText(category, name, QDateTime::currentDateTime()));
    if (!saveKeepingPrevious(path, bytes, QString(), &lastError_))
        return false;
    rememberWritten(path, bytes);
    return true;
}

void TInterface1::checkdir(const QString& category)
{
    ensureFolder(root_ + "data");
    const QString data = root_ + "data" + QDir::separator();
    if (removechars(category).isEmpty())
        return;
    const QString folder = existingEntry(data, removechars(category));
    ensureFolder(data + folder);
    if (bulk_)
        bulk_->names.added(data, folder);
}

void TInterface1::rememberWritten(const QString& path, const QByteArray& bytes)
{
    // What is written is the loaded play: from now on its file is this one.
    loaded_ = LoadedFile{path, identityOf(path, bytes)};
}

bool TInterface1::changedSinceLoaded(const QString& path) const
{
    if (!loaded_ || loaded_->path != path)
        return false;
    const FileIdentity now = currentIdentity(path);
    // A file that is gone holds nothing to lose: the play is written back.
    return now.exists && !now.sameContent(loaded_->identity);
}

void TInterface1::expectFile(const QString& path, const FileIdentity& seen)
{
    loaded_ = LoadedFile{path, seen};
}

bool TInterface1::loadedFileChanged() const
{
    return loaded_ && changedSinceLoaded(loaded_->path);
}

bool TInterface1::storeAsConflict(const QString& category, const QString& name)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    // Stored beside the play's file under a conflict copy's file name, which
    // is what marks it as a version of the play (never its name).
    const QString playFile = playPath(category, name);
    const qsizetype cut = playFile.lastIndexOf(QLatin1Char('/')) + 1;
    const QString folder = playFile.left(cut), fileBase = playFile.mid(cut).chopped(4);
    QString conflictName = conflictPlayName(name, stamp);
    QString path = folder + ownConflictFileName(fileBase, now);
    // Never onto another play, nor onto another play's file.
    for (int n = 2; n < 1000; ++n) {
        if (!data_.PlayDataset1.contains({category, conflictName}) && !somethingAt(path))
            break;
        conflictName = conflictPlayName(name, stamp + ", " + QString::number(n));
        path = folder + ownConflictFileName(fileBase, now, n);
    }
    PlayRow row;
    if (const auto theirs = data_.PlayDataset1.find({category, name}))
        row = *theirs;
    row.Category = category;
    row.Drillname = conflictName;
    row.File = path;
    data_.PlayDataset1.upsert(row);
    if (!writePlay(path, category, conflictName)) {
        data_.PlayDataset1.remove({category, conflictName});
        return false;
    }
    storedAs_ = conflictName;
    // The undo steps belong to the edits, which are ours: they follow our version.
    for (UndoRow step : data_.UndoDataSet1.rows()) {
        if (!textEquals(step.Category, category) || !textEquals(step.Drillname, name))
            continue;
        const UndoRow::Key key = step.key();
        step.Drillname = conflictName;
        data_.UndoDataSet1.update(key, step);
    }
    // The table learns the other coach's header of the play from its file.
    FillPlayDataset();
    front_.playStoredAsConflict(category, name, conflictName);
    return true;
}

bool TInterface1::DBUpdate(const QString& category, const QString& name, bool keepPrevious)
{
    checkdir(category);
    storedAs_ = name;
    const QString path = playPath(category, name);
    const FolderLock turn(QFileInfo(path).path());
    if (changedSinceLoaded(path))
        return storeAsConflict(category, name);
    return writePlay(path, category, name, keepPrevious);
}

bool TInterface1::updateName(const QString& oldCategory, const QString& oldName, const QString& newCategory,
                             const QString& newName)
{
    checkdir(newCategory);
    const QString oldPath = playPath(oldCategory, oldName);
    const QString newPath = playPath(newCategory, newName);
    // Another coach's newer version under the old name stays where it is.
    const bool oldChanged = changedSinceLoaded(oldPath);
    if (oldChanged && oldPath == newPath)
        return storeAsConflict(newCategory, newName);
    // The play is written under its new name before the old file steps aside, so
    // a failed write leaves the play where it was.
    const bool newExisted = somethingAt(newPath);
    if (!writePlay(newPath, newCategory, newName))
        return false;
    if (oldPath != newPath && QFile::exists(oldPath) && !oldChanged
        && !replaceByRename(oldPath, previousVersionPath(oldPath))) {
        // The old file cannot step aside: the play stays under its old name
        // alone rather than twice, and the caller hears of it.
        if (!newExisted)
            QFile::remove(newPath);
        lastError_ = "Cannot move " + oldPath + " aside to " + previousVersionPath(oldPath);
        return false;
    }
    return true;
}

bool TInterface1::DeletePlay(const QString& category, const QString& name)
{
    const QString path = playPath(category, name);
    if (loaded_ && loaded_->path == path)
        loaded_.reset();
    if (!somethingAt(path))
        return true;
    if (replaceByRename(path, previousVersionPath(path)))
        return true;
    lastError_ = "Cannot move " + path + " aside to " + previousVersionPath(path);
    return false;
}

void TInterface1::leaveOutDamaged(const QString& category, const QString& name, const QString& path)
{
    front_.playRemoved(category, name);
    // The file stays where it is, untouched: its writer may still be at work,
    // a synchroniser may bring a whole copy, the coach may want to rescue it.
    // Until it changes the play table leaves it out.
    const QFileInfo info(path);
    damaged_[path] = {info.size(), info.lastModified()};
    refreshdb({}, {});
}

bool TInterface1::knownDamaged(const QString& path) const
{
    const auto found = damaged_.find(path);
    if (found == damaged_.end())
        return false;
    const QFileInfo info(path);
    return info.size() == found->second.size && info.lastModified() == found->second.modified;
}

void TInterface1::refreshdb(const QString& category, const QString& name)
{
    if (!category.isEmpty() && !name.isEmpty()) {
        front_.playRemoved(category, name);
        DeletePlay(category, name);
    }
    FillPlayDataset();
    front_.playTableRebuilt();
}

} // namespace tactivo
