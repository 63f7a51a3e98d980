#pragma once
// Writing settings back when another program may have written them too: two
// windows open at once, each saving at its close. What one program changed is
// laid over what the file holds now, so the last to close does not undo every
// change of the other.

#include "../store/settings_rows.h"
#include "../store/table.h"

namespace tactivo {

// The settings to write: `onDisk` (what the file holds now) with every
// setting this program changed, added or removed since `asRead` (the settings
// as it last read or wrote them; `mine` holds them now) changed, added or
// removed likewise. A setting this program did not change keeps what is on disk.
Table<ParamRow> mergeParamChanges(const Table<ParamRow>& onDisk, const Table<ParamRow>& asRead,
                                  const Table<ParamRow>& mine);

// The same for per-user values. A value is stored in chunks of several rows,
// so a changed value replaces all its rows on disk: chunks of two versions of a
// path are never joined into one.
Table<ControlRow> mergeControlChanges(const Table<ControlRow>& onDisk, const Table<ControlRow>& asRead,
                                      const Table<ControlRow>& mine);

} // namespace tactivo
