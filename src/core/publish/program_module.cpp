#include "program_module.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <mutex>

#ifndef TACTIVO_MODULES_FROM_PROGRAM
#define TACTIVO_MODULES_FROM_PROGRAM "../lib/tactivo"
#endif

namespace tactivo {

QStringList programModuleFolders(const QString& programPath)
{
    QStringList folders{
        QDir::cleanPath(QFileInfo(programPath).dir().filePath(QStringLiteral(TACTIVO_MODULES_FROM_PROGRAM)))};
#if defined(TACTIVO_BUILD_ROOT) && defined(TACTIVO_MODULE_BUILD_DIR)
    // Compared as the file system names them, whatever links lead to the build.
    const QString buildRoot = QFileInfo(QStringLiteral(TACTIVO_BUILD_ROOT)).canonicalFilePath();
    if (!buildRoot.isEmpty() && programPath.startsWith(buildRoot + '/'))
        folders << QStringLiteral(TACTIVO_MODULE_BUILD_DIR);
#endif
    return folders;
}

void* programModuleEntry(const char* library, const char* symbol, QString* error)
{
    // dlopen() and dlerror() keep state per process; one caller at a time keeps
    // the reason given with the call that failed.
    static std::mutex loading;
    const std::lock_guard<std::mutex> lock(loading);
    // The whole path: nothing is looked for along a search path or in the
    // current folder.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString name = QString::fromLatin1(library);
    const QStringList folders = programModuleFolders(program);
    QString path = folders.first() + '/' + name;
    for (const QString& folder : folders)
        if (QFileInfo::exists(folder + '/' + name)) {
            path = folder + '/' + name;
            break;
        }
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error)
            *error = QStringLiteral("A part of the program is missing or damaged: %1")
                         .arg(QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    void* entry = dlsym(handle, symbol);
    if (!entry && error)
        *error = QStringLiteral("A part of the program is damaged: %1 has no %2").arg(path, QString::fromLatin1(symbol));
    return entry;
}

} // namespace tactivo
