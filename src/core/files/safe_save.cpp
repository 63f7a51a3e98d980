#include "safe_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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

// A free name beside `target` for a file a save makes on its way; see
// kSaveFilePrefix. Random letters keep two programs saving at once apart.
QString besideName(const QString& target)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = QFileInfo(target).path() + QLatin1Char('/') + QLatin1String(kSaveFilePrefix);
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    return name;
}

// The permissions a file made now gets: the process's umask read without
// changing it (changing it, even for a moment, would reach other threads).
mode_t newFileMode()
{
    static const mode_t mode = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        mode_t mask = 022;
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("Umask:")) {
                    bool ok = false;
                    const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                    if (ok)
                        mask = mode_t(value & 0777);
                }
        return mode_t(0666 & ~mask);
    }();
    return mode;
}

// Makes `previous` a copy of `path` without touching `path`: a hard link where
// the file system has them, else a copy; either is renamed into place at once.
// A link at `path` is not a version of the play: what it leads to is copied,
// when that is a plain file, and nothing is kept otherwise.
bool keepCopyAs(const QString& path, const QString& previous)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool isLink = fs::is_symlink(fsPath(path), ec);
    if (isLink && !fs::is_regular_file(fsPath(path), ec))
        return true;
    const fs::path staged = fsPath(besideName(previous));
    if (!isLink)
        fs::create_hard_link(fsPath(path), staged, ec);
    if (isLink || ec) {
        ec.clear();
        fs::copy_file(fsPath(path), staged, fs::copy_options::none, ec);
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

} // namespace

void setDiskSpaceForTesting(DiskSpace space)
{
    diskSpace() = std::move(space);
}

bool somethingAt(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool replaceByRename(const QString& from, const QString& to)
{
    std::error_code ec;
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    return !ec;
}

bool saveKeepingPrevious(const QString& path, const QByteArray& bytes, const QString& previous, QString* error,
                         DiskSync sync, FileAccess access)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo target(path);
    if (target.isDir() && !target.isSymLink())
        return fail(path + QStringLiteral(" is a folder"));
    const bool replacing = somethingAt(path);
    // The new content goes into a file of its own beside, which is renamed
    // over `path` when complete. A rename replaces a link at `path` itself,
    // never the file it leads to: nothing is written outside the folder.
    QString besidePath;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        besidePath = besideName(path);
        fd = ::open(QFile::encodeName(besidePath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(QStringLiteral("Cannot write in ") + target.path() + QStringLiteral(": ")
                    + QString::fromStdString(std::generic_category().message(errno)));
    // A replaced file keeps who may read it; a new one gets what any new file
    // gets. The file beside was made 0600, so owner-only needs no change.
    if (access == FileAccess::AsBefore) {
        struct stat old {};
        const mode_t mode = replacing && !target.isSymLink() && ::stat(QFile::encodeName(path).constData(), &old) == 0
                                ? (old.st_mode & 07777)
                                : newFileMode();
        ::fchmod(fd, mode);
    }
    QFile beside;
    beside.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    bool saved = writeAll(beside, path, bytes, error);
    if (saved && !beside.flush())
        saved = fail(beside.errorString());
    // A file that did not exist yet may wait for the caller's sync: what is
    // at stake then is the new file only, never one that was there before.
    if (saved && (sync == DiskSync::Now || replacing) && ::fsync(beside.handle()) != 0)
        saved = fail(QStringLiteral("Cannot write ") + path + QStringLiteral(" to the disk"));
    beside.close();
    // The previous version is taken only once the new one is complete, so a
    // failed write above leaves both files as they were.
    if (saved && !previous.isEmpty() && replacing && !keepCopyAs(path, previous))
        saved = fail("Cannot keep the previous version as " + previous);
    if (saved && !replaceByRename(besidePath, path))
        saved = fail("Cannot rename " + besidePath + " to " + path);
    if (!saved)
        QFile::remove(besidePath);
    return saved;
}

bool folderOnTheWayIsLink(const QString& root, const QString& path, QString* error)
{
    const QString top = QDir::cleanPath(root);
    for (QString folder = QFileInfo(QDir::cleanPath(path)).path(); folder.size() > top.size() && folder.startsWith(top);
         folder = QFileInfo(folder).path()) {
        if (QFileInfo(folder).isSymLink()) {
            if (error)
                *error = folder + QStringLiteral(" is a link to another place; plays are not written through links");
            return true;
        }
    }
    return false;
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
