/*
 * Gives every fuzz target one temporary folder per process, made on first use, and the helpers
 * that write, empty and set up around it. writeInput and FuzzBook both place their files under
 * scratchDir, so clearScratch, which FuzzBook::reset calls after each input, removes whatever the
 * previous input left. A Qt message handler that drops everything is installed during static
 * initialisation unless TACTIVO_FUZZ_VERBOSE is set.
 */
#include "fuzz_support.h"

#include "store/param_defaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace tactivo::fuzz {

namespace {

QTemporaryDir& scratch()
{
    // fuzz/run.sh names a folder it removes itself, since a process that
    // stops at a finding leaves its own behind.
    static QTemporaryDir dir([] {
        // An unset or empty TACTIVO_FUZZ_SCRATCH falls back to /dev/shm when it is writable,
        // otherwise to the system temp folder.
        QString base = qEnvironmentVariable("TACTIVO_FUZZ_SCRATCH");
        if (base.isEmpty())
            base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        // QTemporaryDir replaces the trailing XXXXXX with random characters, so two processes
        // never share a folder.
        return base + QStringLiteral("/tactivo-fuzz-XXXXXX");
    }());
    // Without a folder no input could be written, so the process stops at once.
    if (!dir.isValid())
        std::abort();
    return dir;
}

// Qt's warnings about damaged pictures and files would be printed for most
// inputs and slow every run; TACTIVO_FUZZ_VERBOSE keeps them.
const bool quiet = [] {
    if (qEnvironmentVariableIsEmpty("TACTIVO_FUZZ_VERBOSE"))
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return true;
}();

} // namespace

QString scratchDir()
{
    // The trailing slash lets callers append a relative name directly.
    return scratch().path() + QLatin1Char('/');
}

QString writeInput(const QString& relative, const uint8_t* data, size_t size)
{
    const QString path = scratchDir() + relative;
    // Creates the folders named in the relative path, e.g. plugins/Beach2/ for the BMP target.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncate makes a shorter input replace all bytes of the previous one rather than leave its
    // tail behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

void clearScratch()
{
    QDir dir(scratchDir());
    // Hidden and system entries are included so nothing an input created survives; a link to a
    // folder is removed as a file, never followed.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

void ensureGuiApp()
{
    // Later calls return at once, so a target can call this for every input.
    if (QGuiApplication::instance())
        return;
    // Set before the application exists so Qt picks the offscreen platform and needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps referring to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Kept in a static and never deleted, so the application lasts until the process ends.
    static auto* app = new QGuiApplication(argc, argv);
    (void)app;
}

FuzzBook::FuzzBook(const QString& subfolder)
{
    // Default settings are added once, at construction, before the play root is set.
    AddDefaultParams(tables);
    files.setPlayRoot(scratchDir() + subfolder);
}

void FuzzBook::reset()
{
    // Drops the loaded play, the play table and then every file, so the next input starts from an
    // empty playbook.
    tables.ClearLoadedPlay();
    tables.PlayDataset1.clear();
    clearScratch();
}

} // namespace tactivo::fuzz
