#include "folders.h"

#include "private_temp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace tactivo {

namespace {

const QString kCompany = QStringLiteral("Korvex");
const QString kShared = QStringLiteral("Plays and Drills");
const QString kProduct = QStringLiteral("Tactivo 010");

QString sep()
{
    return QString(QDir::separator());
}

QString standardFolder(QStandardPaths::StandardLocation where)
{
    const QString path = QStandardPaths::writableLocation(where);
    return path.isEmpty() ? QString() : withSeparator(QDir::toNativeSeparators(path));
}

bool opensForAppend(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::Append);
}

// A settings file an earlier version kept in the data folder becomes the
// coach's own: copied once, when the coach has none yet. The original stays
// where it was, so an earlier version started on the playbook still finds it.
void adoptOnce(const QString& old, const QString& own)
{
    if (QFile::exists(own) || !QFile::exists(old))
        return;
    const QString staged = own + ".part";
    QFile::remove(staged);
    // Copied under a name of its own first: a copy cut short is never taken for the settings.
    if (QFile::copy(old, staged) && QFile::rename(staged, own))
        QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner);
    else
        QFile::remove(staged);
}

} // namespace

QString withSeparator(const QString& path)
{
    if (path.isEmpty() || path.endsWith('/') || path.endsWith(QDir::separator()))
        return path;
    return path + sep();
}

SystemFolders SystemFolders::fromSystem()
{
    SystemFolders s;
    s.program = withSeparator(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    // A folder of our own for this run rather than the shared system folder.
    const QString own = privateTemporaryFolder();
    s.temporary = own.isEmpty() ? QString() : withSeparator(QDir::toNativeSeparators(own));
    s.documents = standardFolder(QStandardPaths::DocumentsLocation);
    s.localAppData = standardFolder(QStandardPaths::GenericDataLocation);
    // The shared data folder is the last of the system-wide data folders (/usr/share on
    // most systems); it is rarely writable, so the user's own folder usually wins.
    const QStringList shared = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    if (shared.size() > 1)
        s.commonAppData = withSeparator(QDir::toNativeSeparators(shared.last()));
    s.commonDocuments = standardFolder(QStandardPaths::PublicShareLocation);
    s.config = standardFolder(QStandardPaths::GenericConfigLocation);
    return s;
}

bool isWritable(const QString& folder)
{
    if (folder.isEmpty() || !QDir(folder).exists())
        return false;
    QString scratch;
    for (int i = 1; i <= 9999; ++i) {
        const QString name = folder + "pb" + QString::number(i) + ".tmp";
        if (!QFile::exists(name)) {
            scratch = name;
            break;
        }
    }
    if (scratch.isEmpty())
        return false;
    {
        QFile f(scratch);
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    if (!QFile::remove(scratch))
        return false;
    const QString settings = folder + kShared + sep() + kProduct + sep() + "vparam.xml";
    if (QFile::exists(settings) && !opensForAppend(settings))
        return false;
    return true;
}

void ensureFolder(const QString& folder)
{
    if (QDir(folder).exists())
        return;
    if (!QDir().mkpath(folder))
        throw FolderError{"Cannot create " + folder};
}

Folders resolveFolders(const SystemFolders& system)
{
    Folders f;
    f.program = withSeparator(system.program);
    f.temporary = system.temporary.isEmpty() ? f.program : withSeparator(system.temporary);
    f.documents = withSeparator(system.documents);

    const QString local = withSeparator(system.localAppData);
    // A fresh account may have no data folder yet; it is the user's own place
    // for the playbook, so it is made before anything shared is considered.
    if (!local.isEmpty())
        QDir().mkpath(local);
    const QString candidates[] = {local, f.program, f.documents, withSeparator(system.commonDocuments)};
    QString base;
    for (const QString& c : candidates) {
        if (isWritable(c)) {
            base = c;
            break;
        }
    }
    if (base.isEmpty())
        base = f.program;  // nothing writable: the creation below reports it
    const QString top = base + (base == local ? kCompany : kShared);
    ensureFolder(top);
    f.data = top + sep() + kProduct + sep();
    ensureFolder(f.data);

    if (!system.config.isEmpty()) {
        f.coach = withSeparator(system.config) + "tactivo" + sep();
        ensureFolder(f.coach);
        adoptOnce(f.data + "vparam.xml", f.coach + "vparam.xml");
    }
    f.control.clear();
    for (const QString& c : {withSeparator(system.commonAppData), local}) {
        const QString folder = c + kCompany + sep() + kProduct + sep();
        // The data folder is the playbook, perhaps shared: the coach's own values go to the coach's folder.
        if (!f.coach.isEmpty() && folder == f.data)
            continue;
        if (isWritable(c) && QFile::exists(folder + "vcontrol.cds") && opensForAppend(folder + "vcontrol.cds")) {
            f.control = folder;
            break;
        }
    }
    if (f.control.isEmpty() && !f.coach.isEmpty()) {
        f.control = f.coach;
        adoptOnce(f.data + "vcontrol.cds", f.coach + "vcontrol.cds");
    }
    if (f.control.isEmpty())
        f.control = f.data;
    ensureFolder(f.control);
    return f;
}

} // namespace tactivo
