#pragma once
// Play list files: a title and the (category, play) names of the list. A short
// list (".lst") holds the names only; a complete list (".clt") carries every
// listed play behind the names, in the keyed form of a backup, so the list can
// be opened in a playbook that lacks its plays.

#include "../frontend.h"

#include <QString>
#include <utility>
#include <vector>

namespace tactivo {

class TData1;
class TInterface1;

struct PlayListEntries {
    QString title;
    std::vector<std::pair<QString, QString>> plays;  // category, name
};

// Whether `path` names a complete list. Only the lower-case ".clt" does: that
// is the suffix the save dialog gives, and lists saved under any other name
// have always been short ones.
bool isCompleteListName(const QString& path);

// Writes a short list (names only), whatever the name of the file.
bool SaveLstFile(const QString& path, const PlayListEntries& list, QString* error = nullptr);

// Writes the list; for a complete list every listed play is loaded in turn
// and written after the names. The loaded-play tables are left empty then:
// the caller stores its play before and loads it again after.
bool SaveLstFile(TInterface1& files, TData1& data, const QString& path, const PlayListEntries& list,
                 QString* error = nullptr);

enum class ListOpenResult {
    Opened,     // `list` holds the file's list
    Corrupt,    // no play list, or a damaged one; the coach was told
    Declined,   // the coach chose not to open a list naming missing plays
    Cancelled,  // the restore of a complete list's plays was cancelled
};

// Reads a play list into `list` (changed only when Opened). A short list
// naming plays the playbook lacks asks before opening without them. The plays
// of a complete list are restored first, existing ones skipped or replaced as
// the coach answers; the loaded-play tables are left empty then and
// `restoredPlays` (when given) is set.
ListOpenResult OpenLstFile(const QString& path, TInterface1& files, TData1& data, FrontEnd& frontEnd,
                           PlayListEntries& list, bool* restoredPlays = nullptr);

} // namespace tactivo
