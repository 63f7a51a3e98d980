#pragma once
// Where the files that come with the program are found: the help pages, the
// sample plays, the court plug-ins and the logo.

#include <QString>
#include <QStringList>

namespace tactivo {

// The folders that may hold the program's own files, each ending with a
// separator: the program's folder first (a build folder keeps them there),
// then the data folder of an installed program, found relative to the
// program's folder (`../share/tactivo` beside `bin/`), so an installation
// works wherever its prefix is.
QStringList programDataFolders(const QString& programFolder);

// The same for the running executable.
QStringList programDataFolders();

// The first of `folders` that holds `name` (a file or a folder), as a path;
// empty when none does.
QString findProgramData(const QStringList& folders, const QString& name);

} // namespace tactivo
