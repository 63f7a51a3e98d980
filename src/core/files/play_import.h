#pragma once
// Plays coming into the playbook and going out of it: single-play files, the
// backup of the whole playbook or one category, and restoring a backup. Plays
// that exist already are settled by asking the front end.

#include <QStringList>
#include <functional>

namespace tactivo {

class FrontEnd;
class TData1;
class TInterface1;

// What a file holds, from its first two lines.
enum class ExchangeKind { None, Play, Backup, List };
ExchangeKind exchangeKindOf(const QString& path);

struct ImportResult {
    enum class Status { Done, Cancelled, Corrupt, Unsupported };
    Status status = Status::Done;
    QStringList imported;     // "category/name" of every play written, in order
    QString category, name;   // the last play written
    QString message;          // what went wrong (also told to the front end)
    QStringList refused;      // plays of a backup left out, each with why (also told)
    QStringList notes;        // what was changed to make a play fit the playbook (also told)
};

// Imports a single-play file.
ImportResult ImportTvoFile(TInterface1& files, TData1& data, FrontEnd& frontEnd, const QString& path);

// Restores every play of a backup file; `restored` hears each play's name as it
// is written. With `skipOrReplaceOnly` a conflict cannot be settled by a new name.
// Messages name the file `shownPath` when given (the file the coach chose,
// where `path` is a copy made of it).
ImportResult RestoreBackup(TInterface1& files, TData1& data, FrontEnd& frontEnd, const QString& path,
                           bool skipOrReplaceOnly = false, const std::function<void(const QString&)>& restored = {},
                           const QString& shownPath = {});

// Writes the plays of `category` (every play when empty) as a backup file, in
// play-table order. The file is made completely beside `path` and then swapped
// in; with `keepPrevious` an existing file is kept with the extension ".bk2".
// `progress` hears (plays done, plays in all). The loaded play is cleared after.
bool WriteBackup(TInterface1& files, TData1& data, const QString& path, const QString& category, bool keepPrevious,
                 QString* error = nullptr, const std::function<void(int, int)>& progress = {});

// Writes the loaded play (category, name) as a single-play file.
bool SaveTvoFile(const TData1& data, const QString& path, const QString& category, const QString& name,
                 QString* error = nullptr);

} // namespace tactivo
