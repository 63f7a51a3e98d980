#include "court_pictures.h"

#include "canvas.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

namespace tactivo {

namespace {

// A court picture is a few hundred pixels a side at scale 1; a print at the
// largest scale needs a few thousand. Anything larger is no court picture.
constexpr int kMaxSide = 8192;
constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;
// What the kept pictures may take together before they are read afresh.
constexpr qint64 kMaxCachedBytes = 256LL * 1024 * 1024;

} // namespace

bool isPluginIdentity(const QString& identity)
{
    return !identity.isEmpty() && identity != QLatin1String(".") && identity != QLatin1String("..")
           && !identity.contains('/') && !identity.contains('\\') && !identity.contains(QChar(0));
}

QString courtPictureName(const QString& identity, int court, int step)
{
    return identity + "-" + QString::number(court).rightJustified(2, '0') + "-" + QString::number(step) + ".bmp";
}

QImage readCourtPicture(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxFileBytes)
        return {};
    QImageReader reader(path, "bmp");
    reader.setAutoDetectImageFormat(false);
    // The header tells the size before any pixel is read.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() < 1 || size.height() < 1 || size.width() > kMaxSide
        || size.height() > kMaxSide)
        return {};
    QImage image;
    if (!reader.read(&image) || image.isNull() || image.size() != size)
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage CourtPictures::cached(const QString& path)
{
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    const auto it = entries_.constFind(path);
    if (it != entries_.constEnd() && it->modified == modified && it->size == size)
        return it->image;
    const QImage image = readCourtPicture(path);
    if (it != entries_.constEnd())
        bytes_ -= it->image.sizeInBytes();
    if (bytes_ + image.sizeInBytes() > kMaxCachedBytes) {
        entries_.clear();
        bytes_ = 0;
    }
    entries_.insert(path, Entry{modified, size, image});
    bytes_ += image.sizeInBytes();
    return image;
}

QImage CourtPictures::find(const QStringList& folders, const QString& identity, int court, double scale)
{
    if (!isPluginIdentity(identity))
        return {};
    QString pictures;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QString candidate = QDir(folder).filePath(identity);
        if (QFileInfo(candidate).isDir()) {
            pictures = candidate + "/";
            break;
        }
    }
    if (pictures.isEmpty())
        return {};
    // No plug-in ships steps beyond a hundred; a wild scale must not mean a wild search.
    for (int step = std::clamp(rnd(scale), 1, 100); step >= 1; --step) {
        const QString path = pictures + courtPictureName(identity, court, step);
        if (!QFileInfo::exists(path))
            continue;
        const QImage image = cached(path);
        if (!image.isNull())
            return image;
    }
    return {};
}

} // namespace tactivo
