#include "leftover_files.h"

#include "safe_save.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace tactivo {

bool isLeftoverSaveFile(const QString& fileName)
{
    // The prefix and the six letters or digits that follow it, nothing more.
    const QLatin1String prefix(kSaveFilePrefix);
    if (fileName.size() != prefix.size() + 6 || !fileName.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < fileName.size(); ++i) {
        const char16_t c = fileName.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

int removeLeftoverSaveFiles(const QString& dataFolder, int minimumAgeSeconds)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-minimumAgeSeconds);
    int removed = 0;
    const QDir data(dataFolder);
    // A category folder that is a link may lead anywhere: it is not walked.
    for (const QString& category :
         data.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks)) {
        const QDir folder(data.filePath(category));
        // Plain files only: a link or a folder of that name is no file of ours.
        for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
            if (isLeftoverSaveFile(file.fileName()) && file.lastModified() <= before &&
                QFile::remove(file.filePath()))
                ++removed;
        }
    }
    return removed;
}

} // namespace tactivo
