#pragma once
// What a play file was when it was read: in a playbook that other coaches'
// synchronisers change, a store first makes sure the file is still the one
// that was loaded, so a newer version saved elsewhere is never overwritten.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tactivo {

struct FileIdentity {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash;  // of the content

    // Whether two identities name the same content. The time alone does not
    // count: a synchroniser that touches a file without changing it changes nothing.
    bool sameContent(const FileIdentity& other) const
    {
        return exists == other.exists && size == other.size && hash == other.hash;
    }
};

// The identity of `bytes` as they stand in the file at `path`.
FileIdentity identityOf(const QString& path, const QByteArray& bytes);

// The identity of the file at `path` as it is now; `exists` false when there is
// no plain file there (or it cannot be read).
FileIdentity currentIdentity(const QString& path);

} // namespace tactivo
