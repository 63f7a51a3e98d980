#include "leftover_files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace tactivo {

bool isLeftoverSaveFile(const QString& fileName)
{
    const auto endsWith = [&](const char* suffix) { return fileName.endsWith(QLatin1String(suffix), Qt::CaseInsensitive); };
    if (endsWith(".~at.tmp") || endsWith(".dat.new"))
        return true;
    // The save file's temporary: the file's name, a dot and six letters or digits.
    const qsizetype dot = fileName.size() - 7;
    if (dot < 5 || fileName.at(dot) != QLatin1Char('.') ||
        !QStringView(fileName).left(dot).endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
        return false;
    for (qsizetype i = dot + 1; i < fileName.size(); ++i) {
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
    for (const QString& category : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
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
