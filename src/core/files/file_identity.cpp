#include "file_identity.h"

#include "bounded_read.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace tactivo {

FileIdentity identityOf(const QString& path, const QByteArray& bytes)
{
    FileIdentity id;
    const QFileInfo info(path);
    id.exists = info.isFile();
    id.size = bytes.size();
    id.modified = info.lastModified().toUTC();
    id.hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return id;
}

FileIdentity currentIdentity(const QString& path)
{
    // Only a plain file: a pipe in a play's place is never waited for.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = readAtMost(file, kLargestPlayFile + 1);
    return identityOf(path, bytes);
}

} // namespace tactivo
