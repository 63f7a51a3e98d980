#include "safe_save.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tactivo {

namespace {

DiskSpace& diskSpace()
{
    static DiskSpace space;
    return space;
}

std::filesystem::path fsPath(const QString& p)
{
    return std::filesystem::path(p.toStdU16String());
}

// Makes `previous` a copy of `path` without touching `path`: a hard link where
// the file system has them, else a copy; either is renamed into place at once.
bool keepCopyAs(const QString& path, const QString& previous)
{
    namespace fs = std::filesystem;
    const fs::path staged = fsPath(previous + ".tmp");
    std::error_code ec;
    fs::remove(staged, ec);
    fs::create_hard_link(fsPath(path), staged, ec);
    if (ec) {
        ec.clear();
        fs::copy_file(fsPath(path), staged, fs::copy_options::overwrite_existing, ec);
        if (ec)
            return false;
    }
    fs::rename(staged, fsPath(previous), ec);
    if (ec) {
        fs::remove(staged, ec);
        return false;
    }
    return true;
}

// Writes all of `bytes` to the open `file` (made for `path`), failing as a
// full disk does when the disk set for tests has no room for them.
bool writeAll(QFileDevice& file, const QString& path, const QByteArray& bytes, QString* error)
{
    const qint64 room = diskSpace() ? diskSpace()(path) : -1;
    if (room >= 0 && room < bytes.size()) {
        // What a full disk does: part of the file is written, then the write fails.
        file.write(bytes.constData(), room);
        if (error)
            *error = QStringLiteral("No space left on device");
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// A file that does not exist yet, written beside under a name of its own and
// renamed into place without waiting for the disk. A crash before the disk
// catches up may cost the new file, never a file that was there before; a
// program that dies half way leaves at most the file beside.
bool saveNew(QFile& beside, const QString& path, const QByteArray& bytes, QString* error)
{
    bool saved = writeAll(beside, path, bytes, error);
    if (saved && !beside.flush()) {
        saved = false;
        if (error)
            *error = beside.errorString();
    }
    beside.close();
    if (saved && !replaceByRename(beside.fileName(), path)) {
        saved = false;
        if (error)
            *error = "Cannot rename " + beside.fileName() + " to " + path;
    }
    if (!saved)
        beside.remove();
    return saved;
}

} // namespace

void setDiskSpaceForTesting(DiskSpace space)
{
    diskSpace() = std::move(space);
}

bool replaceByRename(const QString& from, const QString& to)
{
    std::error_code ec;
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    return !ec;
}

bool saveKeepingPrevious(const QString& path, const QByteArray& bytes, const QString& previous, QString* error,
                         DiskSync sync)
{
    const QFileInfo target(path);
    if (sync == DiskSync::Later && !target.exists() && !target.isSymLink()) {
        // A file left beside by a run that died is not touched: the save then
        // goes the usual way, which also tells why a folder takes no file.
        QFile beside(path + QStringLiteral(".new"));
        if (beside.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return saveNew(beside, path, bytes, error);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!writeAll(file, path, bytes, error)) {
        file.cancelWriting();
        return false;
    }
    // The previous version is taken only once the new one is complete, so a
    // failed write above leaves both files as they were.
    if (!previous.isEmpty() && QFile::exists(path) && !keepCopyAs(path, previous)) {
        if (error)
            *error = "Cannot keep the previous version as " + previous;
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool syncFileSystems(const QStringList& folders, QString* error)
{
    std::set<dev_t> synced;
    for (const QString& folder : folders) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && synced.count(st.st_dev)) {
            ::close(fd);
            continue;
        }
        const bool ok = fd >= 0 && ::syncfs(fd) == 0;
        const int failure = errno;
        if (fd >= 0)
            ::close(fd);
        if (!ok) {
            if (error)
                *error = "Cannot sync " + folder + ": " + QString::fromStdString(std::generic_category().message(failure));
            return false;
        }
        synced.insert(st.st_dev);
    }
    return true;
}

} // namespace tactivo
