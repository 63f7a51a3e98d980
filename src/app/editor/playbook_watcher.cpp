/*
 * Turns the file system watcher's many change signals into one changed signal per burst, and keeps
 * the watched paths in line with the playbook folder. Both watcher signals go to noticed, which
 * starts the burst clock on the first change and restarts the single-shot quiet timer. The timer's
 * timeout clears the clock and emits changed. watch can be called again and again and replaces the
 * watched set; stop empties it and drops any pending report.
 */
#include "playbook_watcher.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <algorithm>

namespace tactivo {

PlaybookWatcher::PlaybookWatcher(QObject* parent) : QObject(parent), watcher_(new QFileSystemWatcher(this))
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, [this] {
        // Clearing the clock lets the next change start a new burst.
        burst_.invalidate();
        emit changed();
    });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &PlaybookWatcher::noticed);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &PlaybookWatcher::noticed);
}

void PlaybookWatcher::noticed()
{
    // Only the first change of a burst starts the clock. Example: changes at 0, 200 and 900 ms
    // give waits of 250, 250 and 100 ms, so the report comes at 1000 ms. A change after 1000 ms
    // gives a wait of 0 and fires at once.
    if (!burst_.isValid())
        burst_.start();
    // A burst that goes on is reported all the same once it has waited long enough.
    const qint64 left = kLongestWaitMs - burst_.elapsed();
    quiet_.start(int(std::clamp<qint64>(left, 0, kQuietMs)));
}

void PlaybookWatcher::watch(const QString& playRoot, const QString& loadedFile)
{
    QStringList wanted;
    const QString data = QDir(playRoot).filePath("data");
    if (QDir(data).exists()) {
        wanted << data;
        const QDir dir(data);
        for (const QString& folder : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            wanted << dir.filePath(folder);
    } else if (QDir(playRoot).exists()) {
        // The data folder may yet arrive.
        wanted << playRoot;
    }
    if (!loadedFile.isEmpty() && QFileInfo::exists(loadedFile))
        wanted << loadedFile;

    // A file replaced by a rename is a new file: it is watched afresh.
    const QStringList old = watcher_->files() + watcher_->directories();
    QStringList gone;
    for (const QString& path : old)
        if (!wanted.contains(path) || watcher_->files().contains(path))
            gone << path;
    if (!gone.isEmpty())
        watcher_->removePaths(gone);
    QStringList added;
    for (const QString& path : wanted)
        if (!watcher_->directories().contains(path))
            added << path;
    if (!added.isEmpty())
        watcher_->addPaths(added);
}

void PlaybookWatcher::stop()
{
    quiet_.stop();
    burst_.invalidate();
    const QStringList all = watcher_->files() + watcher_->directories();
    if (!all.isEmpty())
        watcher_->removePaths(all);
}

} // namespace tactivo
