#pragma once
// The three settings files: symbol pictures and settings as XML, per-user
// values in a small binary form. Each reader fails on a damaged file rather than
// loading part of it, so the first start can tell a damaged file from a good one.

#include "../store/settings_rows.h"
#include "../store/table.h"

#include <QString>

namespace tactivo {

bool readGraphicFile(const QString& path, Table<GraphRow>& table, QString* error = nullptr);
bool writeGraphicFile(const QString& path, const Table<GraphRow>& table, QString* error = nullptr);

bool readParamFile(const QString& path, Table<ParamRow>& table, QString* error = nullptr);
bool writeParamFile(const QString& path, const Table<ParamRow>& table, QString* error = nullptr);

bool readControlFile(const QString& path, Table<ControlRow>& table, QString* error = nullptr);
bool writeControlFile(const QString& path, const Table<ControlRow>& table, QString* error = nullptr);

} // namespace tactivo
