/*
 * Decides whether an export may write to a path. checkOutputFile asks before overwriting and
 * probes the path with canWrite. When the probe fails, it warns or offers the documents folder,
 * returning what to do next and any new path.
 */
#include "output_file.h"

#include "../frontend.h"

#include <QFile>
#include <QFileInfo>

namespace tactivo {

namespace {

// Whether `path` can be written: an existing file opens for appending (and is
// left as it was), a new one is created and removed again.
bool canWrite(const QString& path)
{
    QFile file(path);
    const bool existed = file.exists();
    // Append leaves an existing file's contents as they were, where opening for writing would
    // empty it.
    if (!file.open(QIODevice::Append))
        return false;
    file.close();
    if (!existed)
        file.remove();
    return true;
}

} // namespace

OutputCheck checkOutputFile(const QString& path, const QString& documentsFolder, FrontEnd& frontEnd, bool mayBeInUse)
{
    const QString name = QFileInfo(path).fileName();
    // Confirmation comes before the probe; declining ends with Cancel.
    if (QFileInfo::exists(path) && !frontEnd.ask(MessageKind::Confirmation, "OK to overwrite " + name + "?"))
        return {OutputCheck::Cancel, {}};
    if (canWrite(path))
        return {OutputCheck::Write, {}};
    const QString inUse = QStringLiteral("Or the file is in use by another process");
    // With no documents folder there is only a warning, and the coach chooses again.
    if (documentsFolder.isEmpty()) {
        frontEnd.message(MessageKind::Warning, name + "\rYou do not have permission to save in this directory.\r" +
                                                   (mayBeInUse ? inUse + "\r" : QString()) +
                                                   "Please change to another folder or see the administrator to "
                                                   "obtain permission");
        return {OutputCheck::ChooseAgain, {}};
    }
    const bool documents = frontEnd.ask(MessageKind::Confirmation,
                                        name + "\rYou do not have permission to save in this directory.\r" +
                                            "See the administrator to obtain permission\r\r" +
                                            (mayBeInUse ? inUse + "\r\r" : QString()) +
                                            "Would you like to save in the My Documents folder instead?");
    // Either answer means choosing again; a yes carries the documents folder followed by the file
    // name.
    return {OutputCheck::ChooseAgain, documents ? documentsFolder + name : QString()};
}

} // namespace tactivo
