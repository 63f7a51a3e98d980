#include "program_module.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <mutex>
#include <unistd.h>

#ifndef TACTIVO_MODULES_FROM_PROGRAM
#define TACTIVO_MODULES_FROM_PROGRAM "../lib/tactivo"
#endif
#ifndef TACTIVO_VERSION
#define TACTIVO_VERSION "unknown"
#endif

namespace tactivo {

namespace {

// The running program's file, as an absolute path; empty when it cannot be
// told. The link names the file the program was started from even when an
// upgrade has replaced it since (the kernel then adds " (deleted)").
QString runningProgram()
{
    char link[4096];
    const ssize_t n = ::readlink("/proc/self/exe", link, sizeof link - 1);
    if (n <= 0)
        return {};
    QString path = QFile::decodeName(QByteArray(link, n));
    const QLatin1String deleted(" (deleted)");
    if (path.endsWith(deleted))
        path.chop(deleted.size());
    return QDir::isAbsolutePath(path) ? path : QString();
}

} // namespace

QStringList programModuleFolders(const QString& programPath)
{
    if (!QDir::isAbsolutePath(programPath))
        return {};
    QStringList folders{
        QDir::cleanPath(QFileInfo(programPath).dir().filePath(QStringLiteral(TACTIVO_MODULES_FROM_PROGRAM)))};
#if defined(TACTIVO_BUILD_ROOT) && defined(TACTIVO_MODULE_BUILD_DIR)
    // Compared as the file system names them, whatever links lead to the build.
    const QString buildRoot = QFileInfo(QStringLiteral(TACTIVO_BUILD_ROOT)).canonicalFilePath();
    const QString program = QFileInfo(programPath).canonicalFilePath();
    if (!buildRoot.isEmpty() && program.startsWith(buildRoot + '/'))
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
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return nullptr;
    };
    // A whole path, always: nothing is looked for along a search path or in
    // the current folder.
    const QString name = QString::fromLatin1(library);
    const QStringList folders = programModuleFolders(runningProgram());
    if (folders.isEmpty())
        return fail(QStringLiteral("A part of the program is missing: the program cannot tell where it is installed"));
    QString path = folders.first() + '/' + name;
    for (const QString& folder : folders)
        if (QFileInfo::exists(folder + '/' + name)) {
            path = folder + '/' + name;
            break;
        }
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return fail(QStringLiteral("A part of the program is missing or damaged: %1")
                        .arg(QString::fromLocal8Bit(dlerror())));
    // A module of another version (the program upgraded while it runs) may
    // not fit this program: it is refused, not called.
    using Version = const char* (*)();
    const auto version = reinterpret_cast<Version>(dlsym(handle, kModuleVersionEntry));
    if (!version || qstrcmp(version(), TACTIVO_VERSION) != 0)
        return fail(QStringLiteral("A part of the program belongs to another version of it: %1. "
                                   "Start the program again.")
                        .arg(path));
    void* entry = dlsym(handle, symbol);
    if (!entry)
        return fail(QStringLiteral("A part of the program is damaged: %1 has no %2").arg(path, QString::fromLatin1(symbol)));
    return entry;
}

} // namespace tactivo
