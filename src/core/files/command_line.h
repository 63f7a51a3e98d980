#pragma once
// What the program's command line names besides its options.

#include <QString>
#include <QStringList>

namespace tactivo {

// The file to open at start (a play, list or backup the desktop hands over
// when the coach double-clicks it): the first argument after the program's
// name that is neither an option nor the folder of "-d". After "--" every
// argument is a file. Empty when there is none.
QString fileToOpen(const QStringList& arguments);

} // namespace tactivo
