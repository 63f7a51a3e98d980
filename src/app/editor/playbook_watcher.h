#pragma once
// Watches a playbook that other coaches change through a folder synchroniser:
// the data folder, its category folders and the loaded play's file. Changes
// come in bursts (a synchroniser delivers many files, a save renames twice),
// so they are gathered and reported once, a moment after the burst ends, and
// never later than a second after it began.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QFileSystemWatcher;

namespace tactivo {

class PlaybookWatcher : public QObject {
    Q_OBJECT
public:
    explicit PlaybookWatcher(QObject* parent = nullptr);

    // Watches R + "data", its category folders and `loadedFile` (when not
    // empty) from now on, instead of what was watched before. Called again
    // after every rescan, so new category folders are watched too.
    void watch(const QString& playRoot, const QString& loadedFile);
    void stop();

    // The quiet time that ends a burst, and the longest a change waits.
    static constexpr int kQuietMs = 250;
    static constexpr int kLongestWaitMs = 1000;

signals:
    // Something under the playbook changed; sent once per burst.
    void changed();

private:
    void noticed();

    QFileSystemWatcher* watcher_;
    QTimer quiet_;
    QElapsedTimer burst_;
};

} // namespace tactivo
