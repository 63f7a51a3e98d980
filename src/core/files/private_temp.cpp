#include "private_temp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tactivo {

QString privateTemporaryFolder()
{
    // QTemporaryDir makes the folder with mode 0700 and a name nobody can guess;
    // as a function-local static it lives until the program exits and is then removed.
    static QTemporaryDir dir(QDir::tempPath() + "/tactivo-XXXXXX");
    if (!dir.isValid())
        return {};
    static const bool ownerOnly = QFile::setPermissions(
        dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Q_UNUSED(ownerOnly);
    return dir.path() + "/";
}

} // namespace tactivo
