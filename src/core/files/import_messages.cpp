/*
 * Builds the sentences an import reports about a file: each starts "The file " and the path, and
 * the two-argument overloads add ": " and the reason.
 */
#include "import_messages.h"

namespace tactivo::importmessage {

namespace {

QString theFile(const QString& path)
{
    return "The file " + path;
}

} // namespace

QString missing(const QString& path)
{
    return theFile(path) + " does not exist";
}

QString unreadable(const QString& path)
{
    return theFile(path) + " cannot be read";
}

QString unreadable(const QString& path, const QString& why)
{
    return unreadable(path) + ": " + why;
}

QString tooLarge(const QString& path, qint64 limit)
{
    // The byte limit is shifted down to whole megabytes, rounding down: 52428800 gives 50, and any
    // limit under 1048576 shows as 0.
    return theFile(path) + " is larger than " + QString::number(limit >> 20) + " MB; no file of plays is that large";
}

QString notSupported(const QString& path)
{
    return theFile(path) + " is not supported";
}

QString corrupt(const QString& path)
{
    return theFile(path) + " is corrupt";
}

QString corrupt(const QString& path, const QString& fault)
{
    return corrupt(path) + ": " + fault;
}

} // namespace tactivo::importmessage
