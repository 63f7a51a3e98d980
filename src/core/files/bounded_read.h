#pragma once
// Reading a file up to a limit. QIODevice::read(n) makes room for all n bytes
// before it reads any, so a generous limit would cost that much memory on every
// read, however small the file: the request is kept to what the file holds.

#include <QByteArray>
#include <QFile>

#include <algorithm>

namespace tactivo {

// At most `limit` bytes of the open file from where it stands.
inline QByteArray readAtMost(QFile& file, qint64 limit)
{
    const qint64 left = std::max<qint64>(file.size() - file.pos(), 0);
    return file.read(std::min(limit, left));
}

} // namespace tactivo
