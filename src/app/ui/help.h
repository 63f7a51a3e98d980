#pragma once
// Help topics: HTML pages in the "help" folder that comes with the program,
// opened in the browser by topic name.

#include <QString>
#include <QStringList>
#include <functional>

namespace tactivo {

using HelpOpener = std::function<void(const QString& topic)>;

// Opens "help/" + topic + ".html" in the first of `dataFolders` that has it.
HelpOpener browserHelp(const QStringList& dataFolders);

} // namespace tactivo
