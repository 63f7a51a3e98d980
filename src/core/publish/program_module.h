#pragma once
// Parts of the program kept in libraries of their own (the video encoder, the
// mail client) because of the many libraries they bring with them: loaded on
// first use, so a start that never writes a video or sends a mail does not
// pay for loading them.

#include <QString>
#include <QStringList>

namespace tactivo {

// Where the modules of the program at `programPath` may be, in the order they
// are looked for: the installation's private library folder, found relative
// to the program (`../lib/…/tactivo` beside `bin/`) wherever the
// installation's prefix is; then, for a program inside the build, the build's
// module folder.
QStringList programModuleFolders(const QString& programPath);

// Every module tells the program version it was built with; a module of
// another version is not used.
inline constexpr char kModuleVersionEntry[] = "tactivo_module_version";

// The entry `symbol` of the program's module `library` (a file name such as
// "libtactivo_video.so") from the first of the running program's module
// folders that has it. Null with the reason in `error` when the module is
// missing, damaged or of another version. A module once loaded stays loaded.
void* programModuleEntry(const char* library, const char* symbol, QString* error);

} // namespace tactivo
