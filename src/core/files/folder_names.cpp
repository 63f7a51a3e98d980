/*
 * Resolves a requested name to the spelling a folder really holds: an exact entry first, then one
 * differing only in letter case. Each folder is listed once, on first request, and the listing is
 * reused for later lookups.
 */
#include "folder_names.h"

#include <QDirIterator>

namespace tactivo {

QString FolderNames::entry(const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return name;
    const Listing& l = listing(folder);
    if (l.names.contains(name))
        return name;
    // emplace never replaces a key, so the first spelling inserted wins: with "Drills" listed,
    // "drills" yields "Drills".
    const auto it = l.byLetters.find(name);
    return it != l.byLetters.end() ? it->second : name;
}

void FolderNames::added(const QString& folder, const QString& name)
{
    Listing& l = listing(folder);
    l.names.insert(name);
    l.byLetters.emplace(name, name);
}

FolderNames::Listing& FolderNames::listing(const QString& folder)
{
    const auto known = folders_.find(folder);
    if (known != folders_.end())
        return *known;
    // Stored before iterating, so a missing folder stays cached as empty and is never listed
    // again.
    Listing& l = folders_[folder];
    // Names only, unsorted: no file is looked at beyond its directory entry.
    for (QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
         it.hasNext();) {
        it.next();
        l.names.insert(it.fileName());
        l.byLetters.emplace(it.fileName(), it.fileName());
    }
    return l;
}

} // namespace tactivo
