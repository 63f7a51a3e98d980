#include "system_mail.h"

#include <QProcess>
#include <QStandardPaths>

namespace tactivo {

bool mailProgramRegistered()
{
    static const bool registered = [] {
        if (QStandardPaths::findExecutable("xdg-email").isEmpty())
            return false;
        QProcess query;
        query.start("xdg-mime", {"query", "default", "x-scheme-handler/mailto"});
        if (!query.waitForFinished(5000))
            return false;
        return !query.readAllStandardOutput().trimmed().isEmpty();
    }();
    return registered;
}

bool handToMailProgram(const QString& subject, const QString& file)
{
    // The arguments go to the program as they are: no shell reads them.
    return QProcess::startDetached("xdg-email", {"--subject", subject, "--attach", file});
}

} // namespace tactivo
