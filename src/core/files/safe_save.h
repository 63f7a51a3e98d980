#pragma once
// Saving a file so that a crash or a failed write never costs its content.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace tactivo {

// When a save reaches the disk.
enum class DiskSync {
    Now,    // before the save returns
    // A file that did not exist yet is only renamed into place; the caller
    // calls syncFileSystems before it counts the file as kept. A file that
    // exists is saved as with Now: what it held is never at stake.
    Later,
};

// Who may read a saved file.
enum class FileAccess {
    // A replaced file keeps its permissions; a new one gets what any new
    // file gets (0666 less the umask).
    AsBefore,
    // Read and written by its owner alone (0600), also when the file it
    // replaces was open to others: for what belongs to one person, such as
    // the address book and the mail settings.
    OwnerOnly,
};

// Every file a save makes beside its target on the way starts with this, and
// nothing else does: a leftover of a killed run is known by it alone.
inline constexpr char kSaveFilePrefix[] = ".tactivo-save-";

// Writes `bytes` to `path` atomically: the new content is written completely
// beside the old file and then swapped in. When `previous` is not empty and
// `path` already exists, the old content ends up at `previous` (replacing what
// stood there) without `path` ever missing or being half written.
// A link at `path` is replaced by the new file, never written through.
// On failure returns false with a reason in `error`; `path` is then unchanged.
bool saveKeepingPrevious(const QString& path, const QByteArray& bytes, const QString& previous,
                         QString* error = nullptr, DiskSync sync = DiskSync::Now,
                         FileAccess access = FileAccess::AsBefore);

// Whether writing `path` would go through a link: a folder between `root`
// and `path` that is a link may lead anywhere, so a file of the playbook is
// never written through one. `error` then names the folder.
bool folderOnTheWayIsLink(const QString& root, const QString& path, QString* error = nullptr);

// Brings everything written to the file systems that hold `folders` onto the
// disk; false with a reason in `error` when one cannot be synced.
bool syncFileSystems(const QStringList& folders, QString* error = nullptr);

// A disk that fills up, for tests: asked before every save with the file's path,
// it answers how many bytes the disk still takes (negative: as many as needed).
// A save that needs more fails as on a full disk. Empty: no limit.
using DiskSpace = std::function<qint64(const QString& path)>;
void setDiskSpaceForTesting(DiskSpace space);

// Whether anything stands at `path`, a link that leads nowhere included.
bool somethingAt(const QString& path);

// Renames `from` to `to`, replacing `to` when it exists.
bool replaceByRename(const QString& from, const QString& to);

} // namespace tactivo
