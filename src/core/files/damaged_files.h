#pragma once
// A file that cannot be read is moved out of the way rather than removed, so
// what was in it can still be looked at or rescued by hand.

#include <QString>

namespace tactivo {

// Moves what stands at `path` to the first free name of `path` + ".damaged",
// ".damaged-2", ".damaged-3" ... An earlier file set aside is never replaced:
// a second damage does not cost the rescue of the first. A plain file set
// aside is made readable by its owner alone (a settings file holds the address
// book and the mail settings). Returns the new name; empty when nothing could
// be moved (nothing there, no free name, or the folder refuses).
QString setAsideDamaged(const QString& path);

} // namespace tactivo
