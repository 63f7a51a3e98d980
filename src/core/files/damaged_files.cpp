#include "damaged_files.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tactivo {

namespace {

// How many set-aside files are kept side by side at most.
constexpr int kMostKept = 999;

// Renames `from` to `to` unless `to` exists: 0, or the errno of the failure.
int renameUnlessTaken(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot rename without replacing: a second name that
    // cannot replace anything, then the first name goes.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

void makeOwnerOnly(const QByteArray& path)
{
    // Opened without following a link and without waiting, so only a plain
    // file of our own is changed, never what a link leads to.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
}

} // namespace

QString setAsideDamaged(const QString& path)
{
    const QByteArray from = QFile::encodeName(path);
    for (int n = 1; n <= kMostKept; ++n) {
        const QString name = path + QStringLiteral(".damaged") + (n == 1 ? QString() : "-" + QString::number(n));
        const QByteArray to = QFile::encodeName(name);
        const int failure = renameUnlessTaken(from, to);
        if (failure == EEXIST)
            continue;
        if (failure != 0)
            return {};
        makeOwnerOnly(to);
        return name;
    }
    return {};
}

} // namespace tactivo
