#pragma once
// What an import tells the coach about the file it reads. Each message is a
// sentence that names the file and, where a file of many plays is corrupt,
// says where.

#include <QString>

namespace tactivo::importmessage {

QString missing(const QString& path);                          // "The file P does not exist"
QString unreadable(const QString& path);                       // "The file P cannot be read"
QString unreadable(const QString& path, const QString& why);   // "The file P cannot be read: why"
QString tooLarge(const QString& path, qint64 limit);           // larger than any file of plays
QString notSupported(const QString& path);                     // "The file P is not supported"
QString corrupt(const QString& path);                          // "The file P is corrupt"
QString corrupt(const QString& path, const QString& fault);    // "The file P is corrupt: fault"

} // namespace tactivo::importmessage
