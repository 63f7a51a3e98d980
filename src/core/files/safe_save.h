#pragma once
// Saving a file so that a crash or a failed write never costs its content.

#include <QByteArray>
#include <QString>

namespace tactivo {

// Writes `bytes` to `path` atomically: the new content is written completely
// beside the old file and then swapped in. When `previous` is not empty and
// `path` already exists, the old content ends up at `previous` (replacing what
// stood there) without `path` ever missing or being half written.
// On failure returns false with a reason in `error`; `path` is then unchanged.
bool saveKeepingPrevious(const QString& path, const QByteArray& bytes, const QString& previous,
                         QString* error = nullptr);

// Renames `from` to `to`, replacing `to` when it exists.
bool replaceByRename(const QString& from, const QString& to);

} // namespace tactivo
