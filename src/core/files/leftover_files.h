#pragma once
// Files a save leaves beside a play file while it works, which a run that was
// killed leaves behind for good: the staged previous version (X.~at.tmp), a
// new play written beside its place (X.dat.new) and the save file's own
// temporary (X.dat.XXXXXX). Only names of that making are ever removed.

#include <QString>

namespace tactivo {

// Whether `fileName` is such a leftover.
bool isLeftoverSaveFile(const QString& fileName);

// Removes the leftovers in the category folders under `dataFolder` that were
// last written at least `minimumAgeSeconds` ago (a save of another running
// copy of the program is not pulled away from under it). Returns how many went.
int removeLeftoverSaveFiles(const QString& dataFolder, int minimumAgeSeconds = 60);

} // namespace tactivo
