#include "desktop_programs.h"

#include <QProcess>

namespace tactivo {

bool pdfReaderInstalled()
{
    // The desktop's file associations name the program; none when it has no
    // answer, or no way to ask.
    QProcess query;
    query.start("xdg-mime", {"query", "default", "application/pdf"});
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace tactivo
