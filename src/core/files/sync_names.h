#pragma once
// The file names folder synchronisers leave in a shared playbook. A club that
// keeps one playbook in step with Syncthing, Nextcloud, ownCloud or Dropbox
// finds their conflict copies and temporary files beside the plays: a conflict
// copy is a coach's version of a play and must stay in view; a temporary file
// is a play still on its way and must not be read.

#include "../store/play_rows.h"

#include <QDateTime>
#include <QString>

namespace tactivo {

struct SyncFileName {
    enum class Kind {
        Play,          // an ordinary play file name
        ConflictCopy,  // a synchroniser's copy of a play it could not merge
        Temporary,     // a synchroniser's file in the making; never read
    };
    Kind kind = Kind::Play;
    QString base;   // ConflictCopy: the play file's name without ".dat", as the copy carries it
    QString stamp;  // ConflictCopy: "YYYY-MM-DD HHMMSS", or "YYYY-MM-DD" when the copy names a day only
};

// What a file name found in a category folder is.
SyncFileName classifySyncFileName(const QString& fileName);

// Whether the file at `path` is a conflict copy. The file's name decides,
// never the play's: a coach may name a play "Seam (conflict drill)".
bool isConflictCopyFile(const QString& path);

// The file a version of a play is stored in here when the play's file changed
// elsewhere since it was loaded: a conflict copy named as a synchroniser names
// one, so it is known by its file name like theirs ("-N" tells apart two of
// one second).
QString ownConflictFileName(const QString& playFileBase, const QDateTime& when, int n = 1);

// Folders of a shared playbook that belong to the synchroniser, not to the
// playbook: never read as categories.
bool isSynchroniserFolder(const QString& folderName);

// The name a play keeps as a conflict copy: "NAME (conflict STAMP)". The name
// is cut so the whole fits the play table's width, so the name is listed as
// it is built.
QString conflictPlayName(const QString& name, const QString& stamp);

// Whether a play's name is that of a conflict copy.
bool isConflictPlayName(const QString& name);

// The name before " (conflict …)"; the name itself when it is none.
QString conflictBaseName(const QString& name);

} // namespace tactivo
