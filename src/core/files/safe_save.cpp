#include "safe_save.h"

#include <QFile>
#include <QSaveFile>
#include <filesystem>
#include <system_error>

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

bool saveKeepingPrevious(const QString& path, const QByteArray& bytes, const QString& previous, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const qint64 room = diskSpace() ? diskSpace()(path) : -1;
    if (room >= 0 && room < bytes.size()) {
        // What a full disk does: part of the file is written, then the write fails.
        file.write(bytes.constData(), room);
        if (error)
            *error = QStringLiteral("No space left on device");
        file.cancelWriting();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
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

} // namespace tactivo
