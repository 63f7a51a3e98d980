#include "court_plugins.h"

#include "bounded_read.h"
#include "program_data.h"
#include "../render/court_pictures.h"
#include "text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace tactivo {

namespace {

// A description is a few lines of text; the rest of a larger file is not read.
constexpr qint64 kMaxDescriptionBytes = 64 * 1024;

// The description files of `folder` that stand beside a folder of their own name.
QStringList descriptionFiles(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    QStringList found;
    for (const QFileInfo& f : dir.entryInfoList({"*.plg"}, QDir::Files | QDir::Readable, QDir::Name)) {
        const QString base = f.fileName().chopped(4);
        if (!base.isEmpty() && QFileInfo(dir.filePath(base)).isDir())
            found << f.filePath();
    }
    return found;
}

bool hasControlCharacters(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// A description line as the list shows it: control characters of a damaged
// file are dropped, not shown raw.
QString shownLine(QString line)
{
    line.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    return line;
}

std::optional<CourtPlugin> readDescription(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = splitLines(decodeText(readAtMost(f, kMaxDescriptionBytes)));
    if (lines.size() < 2 || lines.at(1).trimmed().isEmpty())
        return std::nullopt;
    CourtPlugin p;
    p.identity = lines.at(1).trimmed();
    p.folder = QFileInfo(path).absolutePath() + "/";
    // Only a plug-in the court painter will paint is offered: an identity that
    // names a picture folder beside the description, as the painter looks for it.
    if (!isPluginIdentity(p.identity) || hasControlCharacters(p.identity) ||
        !QFileInfo(QDir(p.folder).filePath(p.identity)).isDir())
        return std::nullopt;
    QStringList shown;
    for (qsizetype i = 2; i < lines.size(); ++i)
        shown << shownLine(lines.at(i));
    p.description = shown.join('\n');
    return p;
}

} // namespace

PluginIdentity splitPluginIdentity(const QString& identity)
{
    qsizetype digits = identity.size();
    while (digits > 0 && identity.at(digits - 1) >= '0' && identity.at(digits - 1) <= '9')
        --digits;
    // Digits past what a number holds read as 0, as no digits do.
    return {identity.left(digits), identity.mid(digits).toInt()};
}

QString CourtPlugin::item() const
{
    const PluginIdentity p = parts();
    return p.name + " - " + QString::number(p.number);
}

QStringList pluginFolders(const Folders& folders)
{
    return QStringList{folders.data.isEmpty() ? QString() : folders.data + "plugins/"}
        + programDataFolders(folders.program);
}

std::vector<CourtPlugin> findPlugins(const QStringList& folders)
{
    std::vector<CourtPlugin> plugins;
    for (const QString& folder : folders)
        for (const QString& file : descriptionFiles(folder)) {
            std::optional<CourtPlugin> p = readDescription(file);
            if (!p)
                continue;
            const bool known = std::any_of(plugins.begin(), plugins.end(),
                                           [&](const CourtPlugin& q) { return q.identity == p->identity; });
            if (!known)
                plugins.push_back(std::move(*p));
        }
    std::stable_sort(plugins.begin(), plugins.end(), [](const CourtPlugin& a, const CourtPlugin& b) {
        const int c = a.item().compare(b.item(), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.item() < b.item();
    });
    return plugins;
}

bool hasPlugin(const QStringList& folders)
{
    return std::any_of(folders.begin(), folders.end(),
                       [](const QString& folder) { return !descriptionFiles(folder).isEmpty(); });
}

} // namespace tactivo
