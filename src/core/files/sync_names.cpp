#include "sync_names.h"

#include <QRegularExpression>

namespace tactivo {

namespace {

// The conflict copies, as each synchroniser names them (the ".dat" already taken off):
//   Syncthing:           NAME.sync-conflict-20261213-221500-ABCDEFG
//   Nextcloud, ownCloud: NAME (conflicted copy 2026-12-13 221500)
//   Dropbox:             NAME (Anna's conflicted copy 2026-12-13), perhaps with " (1)" inside
//   ownCloud (older):    NAME_conflict-20261213-221500
//   this program:        NAME.tactivo-conflict-20261213-221500, perhaps with "-2" after
// A copy of a copy carries the names one inside the other: the innermost NAME
// is the play's.
struct ConflictPattern {
    QRegularExpression re;
    bool compactDate;  // the date as YYYYMMDD, the time as HHMMSS
};

const std::vector<ConflictPattern>& conflictPatterns()
{
    static const std::vector<ConflictPattern> patterns = {
        {QRegularExpression(QStringLiteral(R"(^(.+)\.sync-conflict-(\d{8})-(\d{6})-[0-9A-Za-z]{7}$)")), true},
        {QRegularExpression(QStringLiteral(R"(^(.+) \(conflicted copy (\d{4}-\d{2}-\d{2}) (\d{6})\)$)")), false},
        {QRegularExpression(QStringLiteral(R"(^(.+) \([^()]*conflicted copy (\d{4}-\d{2}-\d{2})(?: \(\d+\))?\)$)")),
         false},
        {QRegularExpression(QStringLiteral(R"(^(.+)_conflict-(\d{8})-(\d{6})$)")), true},
        {QRegularExpression(QStringLiteral(R"(^(.+)\.tactivo-conflict-(\d{8})-(\d{6})(?:-\d+)?$)")), true},
    };
    return patterns;
}

QString stampFrom(const QRegularExpressionMatch& m, bool compactDate)
{
    QString date = m.captured(2);
    if (compactDate)
        date = date.left(4) + '-' + date.mid(4, 2) + '-' + date.mid(6, 2);
    const QString time = m.lastCapturedIndex() >= 3 ? m.captured(3) : QString();
    return time.isEmpty() ? date : date + ' ' + time;
}

// When `stem` is a conflict copy's name, makes it the name it is a copy of
// and gives the copy's stamp.
bool matchConflictCopy(QString& stem, QString& stamp)
{
    for (const ConflictPattern& p : conflictPatterns()) {
        const QRegularExpressionMatch m = p.re.match(stem);
        if (m.hasMatch()) {
            stamp = stampFrom(m, p.compactDate);
            stem = m.captured(1);
            return true;
        }
    }
    return false;
}

const QRegularExpression& conflictSuffix()
{
    static const QRegularExpression re(QStringLiteral(R"( \(conflict [^()]*\)$)"));
    return re;
}

} // namespace

SyncFileName classifySyncFileName(const QString& fileName)
{
    SyncFileName result;
    // Syncthing writes into ".syncthing.NAME.tmp" (or "~syncthing~NAME.tmp" where
    // dot files are awkward) and renames; office programs and some clients hold
    // ".~lock.NAME#"; Nextcloud and ownCloud download into ".NAME.~XXXX".
    if ((fileName.startsWith(QLatin1String(".syncthing.")) || fileName.startsWith(QLatin1String("~syncthing~")))
        && fileName.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive)) {
        result.kind = SyncFileName::Kind::Temporary;
        return result;
    }
    if (fileName.startsWith(QLatin1String(".~lock.")) || fileName.contains(QLatin1String(".dat.~"))) {
        result.kind = SyncFileName::Kind::Temporary;
        return result;
    }
    if (!fileName.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
        return result;
    // The outermost copy gives the stamp; the play is the innermost name.
    QString stem = fileName.chopped(4);
    QString stamp;
    while (matchConflictCopy(stem, stamp)) {
        if (result.kind != SyncFileName::Kind::ConflictCopy) {
            result.kind = SyncFileName::Kind::ConflictCopy;
            result.stamp = stamp;
        }
        result.base = stem;
    }
    return result;
}

bool isSynchroniserFolder(const QString& folderName)
{
    static const QStringList names = {".stfolder", ".stversions", ".stignore", ".dropbox.cache", ".sync"};
    return names.contains(folderName, Qt::CaseInsensitive);
}

bool isConflictCopyFile(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return classifySyncFileName(path.mid(slash + 1)).kind == SyncFileName::Kind::ConflictCopy;
}

QString ownConflictFileName(const QString& playFileBase, const QDateTime& when, int n)
{
    QString name = playFileBase + QStringLiteral(".tactivo-conflict-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (n > 1)
        name += '-' + QString::number(n);
    return name + QStringLiteral(".dat");
}

QString conflictPlayName(const QString& name, const QString& stamp)
{
    const QString suffix = QStringLiteral(" (conflict ") + stamp + ')';
    const qsizetype room = std::max<qsizetype>(1, kPlayNameWidth - suffix.size());
    return name.left(room).trimmed() + suffix;
}

bool isConflictPlayName(const QString& name)
{
    return conflictSuffix().match(name).hasMatch();
}

QString conflictBaseName(const QString& name)
{
    const QRegularExpressionMatch m = conflictSuffix().match(name);
    return m.hasMatch() ? name.left(m.capturedStart()) : name;
}

} // namespace tactivo
