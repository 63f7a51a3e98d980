#pragma once
// The playbook file interface: reads play files into the tables, writes the
// loaded play back, and keeps one previous version of every play file.

#include "../frontend.h"
#include "../store/data1.h"
#include "file_identity.h"
#include "folder_names.h"

#include <QDateTime>
#include <map>
#include <optional>

namespace tactivo {

// Arriving: the file does not read but was written a moment ago (a
// synchroniser or a copy may be at work); it is left where it is and read
// again later. Corrupt: it does not read and has stayed so; it is reported,
// kept where it is, and left out of the play table until it changes.
enum class LoadResult { Loaded, Missing, Corrupt, Arriving };

class TInterface1 {
public:
    TInterface1(TData1& data, FrontEnd& frontEnd) : data_(data), front_(frontEnd) {}

    // The play root R; it ends with a separator (one is added when missing).
    void setPlayRoot(const QString& root);
    QString playRoot() const { return root_; }

    // The file the play table lists the play from; for a play not read from a
    // file, R + "data/" + cleaned category + "/" + cleaned name + ".dat", where an
    // existing folder or file whose name differs only in letter case is used as it is.
    QString playPath(const QString& category, const QString& name) const;
    static QString previousVersionPath(const QString& datPath);

    // In a playbook that a synchroniser or a copy may be writing into, a play
    // file that does not read counts as corrupt only once it has stayed as it
    // is for kArrivalSettledMs; before, the load answers Arriving at once (it
    // never waits: the caller tries again later). Off by default: then a file
    // that does not read is corrupt at once.
    void setWaitForArrivals(bool on) { waitForArrivals_ = on; }
    static constexpr qint64 kArrivalSettledMs = 20000;

    void FillPlayDataset();
    bool nodrill();
    LoadResult FillSequenceDataset(const QString& category, const QString& name);

    // The lines `storeplay` writes, as text with CR LF line ends.
    QString playFileText(const QString& category, const QString& name, const QDateTime& now) const;
    // Writes the loaded play to `path`; false when the file could not be written,
    // in which case whatever stood at `path` before is untouched.
    bool storeplay(const QString& path, const QString& category, const QString& name);
    // Writes the loaded play to its file. When that file changed on disk since
    // the play was loaded (another coach's version arrived), the file is left
    // as it is and the loaded play is stored as a new play of the category
    // instead, "NAME (conflict DATE TIME)"; the front end hears of it and
    // storedAsName() names it.
    // With `keepPrevious` false the file is replaced without taking the place of
    // the previous version: a restore that writes one file twice keeps the
    // version from before the restore.
    bool DBUpdate(const QString& category, const QString& name, bool keepPrevious = true);
    // The name the last DBUpdate stored the play under.
    QString storedAsName() const { return storedAs_; }
    // Whether the file of the loaded play changed on disk since it was read or written here.
    bool loadedFileChanged() const;
    // The file the loaded play was read from or last written to; empty when none.
    QString loadedFilePath() const { return loaded_ ? loaded_->path : QString(); }
    // Forget which file the loaded play came from (a new play, nothing loaded).
    void forgetLoadedFile() { loaded_.reset(); }
    // The loaded play is to replace the file at `path` only if that still
    // holds what `seen` says; otherwise it is stored beside as a conflict
    // play (DBUpdate), so neither version is lost.
    void expectFile(const QString& path, const FileIdentity& seen);
    bool updateName(const QString& oldCategory, const QString& oldName, const QString& newCategory,
                    const QString& newName);
    // Moves the play's file aside as its previous version; false (with
    // lastError) when the file is still in place afterwards.
    bool DeletePlay(const QString& category, const QString& name);
    void checkdir(const QString& category);  // throws FolderError
    void refreshdb(const QString& category, const QString& name);

    // Why the last storeplay failed.
    QString lastError() const { return lastError_; }

    // Many plays written in a row (a restore). Meanwhile a play folder is read
    // once, not once for every new play's file, and a new play file is renamed
    // into place without waiting for the disk; a play file that exists is
    // replaced as always. Only plays are written meanwhile, none moved or removed.
    void beginBulkWrite();
    // Ends it once every new file is on the disk; false with lastError() when
    // that cannot be made sure of.
    bool endBulkWrite();

private:
    void leaveOutDamaged(const QString& category, const QString& name, const QString& path);
    bool knownDamaged(const QString& path) const;
    bool changedSinceLoaded(const QString& path) const;
    bool storeAsConflict(const QString& category, const QString& name);
    void rememberWritten(const QString& path, const QByteArray& bytes);
    bool writePlay(const QString& path, const QString& category, const QString& name, bool keepPrevious = true);
    QString existingEntry(const QString& dir, const QString& name) const;

    TData1& data_;
    FrontEnd& front_;
    QString root_;
    QString lastError_;
    QString storedAs_;
    bool waitForArrivals_ = false;
    struct LoadedFile {
        QString path;
        FileIdentity identity;
    };
    std::optional<LoadedFile> loaded_;
    // Play files reported damaged, with their size and time then: the scan
    // leaves them out until they change. They are never moved or removed.
    struct DamagedFile {
        qint64 size = 0;
        QDateTime modified;
    };
    std::map<QString, DamagedFile> damaged_;
    struct BulkWrite {
        FolderNames names;
        QStringList folders;  // where play files were written
    };
    mutable std::optional<BulkWrite> bulk_;
};

} // namespace tactivo
