/*
 * Locates, reads and writes the logo printed on page heads. currentLogoPicture takes the first
 * existing file among an active plug-in's logo, the "Logopath" preference and the program's own
 * logo, with the working folder's "logo.bmp" as the last answer. readLogoPicture checks a
 * picture's size before reading it. saveLogoPicture stretches a chosen picture and writes it as a
 * BMP, then writes its 256-colour companion, whose name logoCompanion derives. deleteLogo removes
 * the same pair.
 */
#include "logo_picture.h"

#include "bmp_palette.h"

#include "../files/program_data.h"
#include "../files/safe_save.h"
#include "../store/data1.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace tactivo {

namespace {

// BMP bytes encoded in memory; empty when Qt cannot encode the picture.
QByteArray bitmapBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        return {};
    return bytes;
}

} // namespace

QImage readLogoPicture(const QString& path)
{
    constexpr int kMaxSide = 8192;
    constexpr qint64 kMaxFileBytes = qint64(64) << 20;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() > kMaxFileBytes)
        return {};
    // QImageReader reports the size from the header alone, so an oversized picture is refused
    // before read() allocates its pixels; a reader that cannot tell the size gives an invalid one,
    // which is refused too.
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() < 1 || size.height() < 1 || size.width() > kMaxSide || size.height() > kMaxSide)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

QString programLogo(const Folders& folders)
{
    const QString found = findProgramData(programDataFolders(folders.program), "logo.bmp");
    return found.isEmpty() ? folders.program + "logo.bmp" : found;
}

QString currentLogoPicture(const TData1& data, const Folders& folders, const QStringList& pluginFolders)
{
    const QString plugin = data.ActivePluginText();
    if (!plugin.isEmpty())
        for (const QString& folder : pluginFolders)
            if (!folder.isEmpty() && QFileInfo::exists(folder + plugin + "/logo.bmp"))
                return folder + plugin + "/logo.bmp";
    const QString chosen = data.GetParam("Logopath").text;
    if (!chosen.isEmpty() && QFileInfo::exists(chosen))
        return chosen;
    if (QFileInfo::exists(programLogo(folders)))
        return programLogo(folders);
    // Returned whether or not it exists, so a caller may get a path to no file.
    return QDir::current().absoluteFilePath("logo.bmp");
}

QString logoCompanion(const QString& logo)
{
    // Only a final ".bmp" in any letter case is replaced: "Club.BMP" -> "Club256.bmp", but
    // "club.png" -> "club.png256.bmp".
    QString companion = logo;
    if (companion.endsWith(".bmp", Qt::CaseInsensitive))
        companion.chop(4);
    return companion + "256.bmp";
}

QString logoDisplayName(const QString& logo)
{
    // completeBaseName drops only the last suffix: "MY.Club.bmp" -> "my.club" -> "My.club".
    const QString base = QFileInfo(logo).completeBaseName().toLower();
    return base.isEmpty() ? base : base.front().toUpper() + base.mid(1);
}

QString saveLogoPicture(const QImage& picture, const QString& sourceName, const QString& folder, QString* error)
{
    const QImage logo = picture.convertToFormat(QImage::Format_RGB32)
                            .scaled(kLogoWidth, kLogoHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString path = withSeparator(folder) + QFileInfo(sourceName).completeBaseName().toLower() + ".bmp";
    const QByteArray full = bitmapBytes(logo);
    // The companion keeps 8 bits per pixel whatever few colours the logo has;
    // its palette is the one Qt picks for the picture.
    std::vector<int> palette;
    for (const QRgb c : logo.convertToFormat(QImage::Format_Indexed8).colorTable())
        palette.push_back(qRed(c) | qGreen(c) << 8 | qBlue(c) << 16);
    const QByteArray reduced = ReduceBmpPalette(full, palette, 8);
    if (full.isEmpty() || reduced.isEmpty()) {
        if (error)
            *error = "Cannot make a bitmap of " + sourceName;
        return {};
    }
    if (!saveKeepingPrevious(path, full, QString(), error))
        return {};
    // The new logo is removed again when its companion cannot be written, so no logo is left
    // without one.
    if (!saveKeepingPrevious(logoCompanion(path), reduced, QString(), error)) {
        QFile::remove(path);
        return {};
    }
    return path;
}

void deleteLogo(const QString& logo)
{
    // Without this guard the companion of an empty name, "256.bmp", would be removed from the
    // working folder.
    if (logo.isEmpty())
        return;
    QFile::remove(logo);
    QFile::remove(logoCompanion(logo));
}

} // namespace tactivo
