/*
 * Lists the folders that may hold the program's shipped files, program folder first, and returns
 * the first path in them where a name exists; findProgramData passes over empty entries in the
 * list.
 */
#include "program_data.h"

#include "folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef TACTIVO_DATA_FROM_PROGRAM
#define TACTIVO_DATA_FROM_PROGRAM "../share/tactivo"
#endif

namespace tactivo {

QStringList programDataFolders(const QString& programFolder)
{
    if (programFolder.isEmpty())
        return {};
    const QString beside = withSeparator(programFolder);
    const QString installed = withSeparator(
        QDir::toNativeSeparators(QDir::cleanPath(QDir(programFolder).filePath(TACTIVO_DATA_FROM_PROGRAM))));
    // When the relative data path resolves back onto the program folder itself, that folder is
    // listed once, so no lookup tests it twice.
    if (installed == beside)
        return {beside};
    return {beside, installed};
}

QStringList programDataFolders()
{
    return programDataFolders(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

QString findProgramData(const QStringList& folders, const QString& name)
{
    for (const QString& folder : folders)
        if (!folder.isEmpty() && QFileInfo::exists(folder + name))
            return folder + name;
    return {};
}

} // namespace tactivo
