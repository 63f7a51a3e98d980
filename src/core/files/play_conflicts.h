#pragma once
// The conflict plays of a shared playbook, and how a coach settles one. A
// conflict play is a second version of a play, named "NAME (conflict …)":
// either a synchroniser's conflict copy or a version stored here when the
// play's file had changed elsewhere since it was loaded.

#include "interface1.h"

#include <optional>
#include <vector>

namespace tactivo {

struct ConflictPlay {
    QString category;
    QString name;      // "NAME (conflict …)"
    QString original;  // the play it is a version of; empty when that play is gone
};

// The conflict plays of the play table, in table order.
std::vector<ConflictPlay> conflictPlays(const TData1& data);

// The play a conflict play is a version of: the play of its base name or,
// when that name was cut to fit, the one play of the category it begins.
std::optional<QString> conflictOriginal(const TData1& data, const QString& category, const QString& conflictName);

// Which version stays: Mine — the conflict play's version replaces the play
// (whose file is kept as its previous version); Theirs — the play stays as it
// is and the conflict play goes (kept as its previous version); Both — the
// conflict play becomes a play of its own under a plain name ("NAME 2").
enum class KeepVersion { Mine, Theirs, Both };

std::optional<KeepVersion> keepVersionFromText(const QString& text);

struct ResolveResult {
    bool ok = false;
    QString error;
    QString keptAs;  // the play that holds the conflict play's version afterwards, if any
};

// Settles one conflict play; the play table is read from disk again afterwards.
ResolveResult resolveConflict(TData1& data, TInterface1& files, const QString& category, const QString& conflictName,
                              KeepVersion keep);

} // namespace tactivo
