#pragma once
// MD5-crypt password hashes ("$1$salt$hash"), the form SWF movies keep their
// editing password in.

#include <QByteArray>

namespace tactivo {

// The hash of `password` with `salt` (at most 8 characters are used).
QByteArray md5Crypt(const QByteArray& password, const QByteArray& salt);

// The hash of `password` with a fresh random salt of 8 characters.
QByteArray md5Crypt(const QByteArray& password);

} // namespace tactivo
