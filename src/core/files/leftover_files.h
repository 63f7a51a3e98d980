#pragma once
// Files a save makes beside a play file while it works (the new content and
// the staged previous version), which a run that was killed leaves behind for
// good. They are known by a name prefix no other program uses
// (kSaveFilePrefix); a coach's "Fast break.dat.backup" or any other file in
// the playbook is never taken for one.

#include <QString>

namespace tactivo {

// Whether `fileName` is such a leftover.
bool isLeftoverSaveFile(const QString& fileName);

// Removes the leftovers in the category folders under `dataFolder` that were
// last written at least `minimumAgeSeconds` ago (a save of another running
// copy of the program is not pulled away from under it). Only plain files in
// real folders go: nothing is removed through a link, or outside `dataFolder`.
// Returns how many went.
int removeLeftoverSaveFiles(const QString& dataFolder, int minimumAgeSeconds = 60);

} // namespace tactivo
