#pragma once
// The three settings files: symbol pictures and settings as XML, per-user
// values in a small binary form. A file is read only when it is a plain file
// and not larger than any settings file of ours, and never waited for: a
// synchronised folder may hold anything. A row that cannot be read is left
// out and the others are kept, so one damaged row does not cost every setting;
// the reader says so, so the first start can keep the damaged file and tell.

#include "../store/settings_rows.h"
#include "../store/table.h"

#include <QString>

namespace tactivo {

// How much of a settings file could be read.
struct SettingsRead {
    enum class Status {
        Sound,       // every row was read
        Missing,     // there is no file
        Partly,      // rows that could not be read were left out (or the file is cut short): the rest was read
        Unreadable,  // not a plain file, too large, or not the table at all: nothing was read
    };
    Status status = Status::Missing;
    QString error;  // why, for Partly and Unreadable

    bool damaged() const { return status == Status::Partly || status == Status::Unreadable; }
};

// Each reads what it can of its file into `rows` (emptied first).
SettingsRead readGraphicRows(const QString& path, Table<GraphRow>& rows);
SettingsRead readParamRows(const QString& path, Table<ParamRow>& rows);
SettingsRead readControlRows(const QString& path, Table<ControlRow>& rows);

// Each reads a file whole: true and `table` replaced only when every row was read.
bool readGraphicFile(const QString& path, Table<GraphRow>& table, QString* error = nullptr);
bool writeGraphicFile(const QString& path, const Table<GraphRow>& table, QString* error = nullptr);

bool readParamFile(const QString& path, Table<ParamRow>& table, QString* error = nullptr);
// The settings and the per-user values belong to one coach (address book,
// mail settings, the playbook's place): their files are readable by the owner alone.
bool writeParamFile(const QString& path, const Table<ParamRow>& table, QString* error = nullptr);

bool readControlFile(const QString& path, Table<ControlRow>& table, QString* error = nullptr);
bool writeControlFile(const QString& path, const Table<ControlRow>& table, QString* error = nullptr);

} // namespace tactivo
