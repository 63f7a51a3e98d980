/*
 * Returns a closure holding its own copy of the folder list; each call looks the page up and hands
 * it to the desktop's URL handler.
 */
#include "help.h"

#include "files/program_data.h"

#include <QDesktopServices>
#include <QUrl>

namespace tactivo {

HelpOpener browserHelp(const QStringList& dataFolders)
{
    return [dataFolders](const QString& topic) {
        const QString page = "help/" + topic + ".html";
        const QString found = findProgramData(dataFolders, page);
        // A page no folder has is still opened under the first folder; with no folders at all,
        // value(0) is empty and only the relative path remains.
        QDesktopServices::openUrl(QUrl::fromLocalFile(found.isEmpty() ? dataFolders.value(0) + page : found));
    };
}

} // namespace tactivo
