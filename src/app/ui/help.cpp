#include "help.h"

#include <QDesktopServices>
#include <QUrl>

namespace tactivo {

HelpOpener browserHelp(const QString& programFolder)
{
    return [programFolder](const QString& topic) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(programFolder + "help/" + topic + ".html"));
    };
}

} // namespace tactivo
