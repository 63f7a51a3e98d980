#pragma once
// Reading a file up to a limit. QIODevice::read(n) makes room for all n bytes
// before it reads any, so a generous limit would cost that much memory on every
// read, however small the file: the request is kept to what the file holds.

#include <QByteArray>
#include <QFile>

#include <algorithm>

namespace tactivo {

// The largest play or settings file read: a play of a hundred sequences full of
// parts and texts stays under a megabyte, so anything near this is no file of
// ours, and reading it whole would cost several times its size in memory.
constexpr qint64 kLargestPlayFile = qint64(64) << 20;

// The largest play brought in from outside (a single-play file, or one play of
// a backup or a complete list): eight times the largest real play. Reading
// it, keeping it and writing it into the playbook costs about six times its
// size at the peak; with this bound that stays under three times the file's
// size and 50 MB for any file, however large a backup or list holds it.
constexpr qint64 kLargestImportedPlay = qint64(8) << 20;

// The largest backup or complete play list: thousands of plays. Its plays are
// read one at a time, so its size costs reading time, not memory.
constexpr qint64 kLargestBackup = qint64(512) << 20;

// At most `limit` bytes of the open file from where it stands.
inline QByteArray readAtMost(QFile& file, qint64 limit)
{
    const qint64 left = std::max<qint64>(file.size() - file.pos(), 0);
    return file.read(std::min(limit, left));
}

} // namespace tactivo
