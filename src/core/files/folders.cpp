#include "folders.h"

#include "bounded_read.h"
#include "plain_file.h"
#include "private_temp.h"
#include "safe_save.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Whether `path` is a plain file that opens for appending. Nothing is waited
// for: opening a pipe for writing would wait for a reader.
bool opensForAppend(const QString& path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return plain;
}

// A settings file an earlier version kept in the data folder becomes the
// coach's own: copied once, when the coach has none yet. The original stays
// where it was, so an earlier version started on the playbook still finds it.
// Only a plain file of a settings file's size is copied: the data folder may
// be shared, and a pipe or a link to a device there is no one's settings.
void adoptOnce(const QString& old, const QString& own)
{
    if (somethingAt(own))
        return;
    const PlainFileRead earlier = readPlainFile(old, kLargestPlayFile);
    if (earlier.outcome == PlainFileRead::Outcome::Read)
        saveKeepingPrevious(own, earlier.bytes, QString(), nullptr, DiskSync::Now, FileAccess::OwnerOnly);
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
    // Something else than a plain file in the settings file's place (a pipe)
    // is no settings file: the first start sets it aside.
    const QString settings = folder + kShared + sep() + kProduct + sep() + "vparam.xml";
    if (QFileInfo(settings).isFile() && !opensForAppend(settings))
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
        if (isWritable(c) && opensForAppend(folder + "vcontrol.cds")) {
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
