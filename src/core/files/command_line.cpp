/*
 * Picks the file to open out of the program's arguments, passing over options and the value of -d.
 */
#include "command_line.h"

namespace tactivo {

QString fileToOpen(const QStringList& arguments)
{
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (options && a == QLatin1String("--")) {
            options = false;
            continue;
        }
        // The folder after -d is skipped even if it looks like a file name.
        if (options && a == QLatin1String("-d")) {
            ++i;  // the playbook folder of this run
            continue;
        }
        if (options && a.startsWith('-'))
            continue;
        if (!a.isEmpty())
            return a;
    }
    return {};
}

} // namespace tactivo
