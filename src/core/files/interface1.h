#pragma once
// The playbook file interface: reads play files into the tables, writes the
// loaded play back, and keeps one previous version of every play file.

#include "../frontend.h"
#include "../store/data1.h"
#include "folder_names.h"

#include <QDateTime>
#include <optional>

namespace tactivo {

enum class LoadResult { Loaded, Missing, Corrupt };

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

    void FillPlayDataset();
    bool nodrill();
    LoadResult FillSequenceDataset(const QString& category, const QString& name);

    // The lines `storeplay` writes, as text with CR LF line ends.
    QString playFileText(const QString& category, const QString& name, const QDateTime& now) const;
    // Writes the loaded play to `path`; false when the file could not be written,
    // in which case whatever stood at `path` before is untouched.
    bool storeplay(const QString& path, const QString& category, const QString& name);
    // With `keepPrevious` false the file is replaced without taking the place of
    // the previous version: a restore that writes one file twice keeps the
    // version from before the restore.
    bool DBUpdate(const QString& category, const QString& name, bool keepPrevious = true);
    bool updateName(const QString& oldCategory, const QString& oldName, const QString& newCategory,
                    const QString& newName);
    void DeletePlay(const QString& category, const QString& name);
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
    void setAsideCorrupt(const QString& category, const QString& name);
    bool writePlay(const QString& path, const QString& category, const QString& name, bool keepPrevious = true);
    QString existingEntry(const QString& dir, const QString& name) const;

    TData1& data_;
    FrontEnd& front_;
    QString root_;
    QString lastError_;
    struct BulkWrite {
        FolderNames names;
        QStringList folders;  // where play files were written
    };
    mutable std::optional<BulkWrite> bulk_;
};

} // namespace tactivo
