#include "folder_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tactivo {

FolderLock::FolderLock(const QString& folder)
{
    // The folder itself is locked, not a file in it: a lock file would travel
    // to other coaches through the synchroniser, and the play files are
    // replaced by renames, which a lock on one of them would not survive.
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0)
        return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);  // closing lets the lock go
}

} // namespace tactivo
