#pragma once
// The rules and table work behind adding, copying and renaming plays.

#include "../frontend.h"
#include "data1.h"

#include <optional>

namespace tactivo {

// Trims blanks, writes the first character in upper case and the rest in lower
// case, then drops trailing full stops: " my FIRST drill.. " -> "My first drill".
QString cleanPlayName(const QString& name);

// Whether a play or category name holds a backquote, double quote, apostrophe or "|".
bool hasForbiddenNameCharacters(const QString& name);

// Why a new play name or category (already cleaned) is refused, and which field it concerns.
struct NameProblem {
    MessageKind kind;
    QString message;
    bool inCategory;
};

// The name rules in the order the windows check them; `missingCategory` is the
// window's own wording for an empty category. A name that leaves no usable file
// or folder name once the characters files cannot hold are dropped (nothing,
// "." or "..") is refused like a name with forbidden characters.
std::optional<NameProblem> checkPlayNames(const QString& category, const QString& name,
                                          const QString& missingCategory);

// Whether a name leaves nothing usable as a file or folder name once cleaned.
bool cleansToNothing(const QString& name);

// What two plays sharing one file have in common: the names cleaned as on disk,
// letter case folded.
QString playFileKey(const QString& category, const QString& name);

// The play of the table whose file would be the file of (category, name): the
// names compared as they are on disk, cleaned and without regard to letter case.
// Two names that differ only in characters a file name drops share one file.
std::optional<PlayRow::Key> playWithSameFile(const TData1& data, const QString& category, const QString& name);

constexpr int kMaxPlayNameLength = 30;
constexpr int kMaxCategoryNameLength = 15;

// Makes the loaded play a new play of one sequence whose drawing holds only its
// court (`court`, painted or from the plug-in `pluginText`).
void startNewPlay(TData1& data, int court, const QString& pluginText);

// Rebuilds the loaded play as a copy of itself: drawings numbered afresh from 1,
// sequences, texts and parts (part numbers included) unchanged.
void copyLoadedPlay(TData1& data);

} // namespace tactivo
