#pragma once
// Name forms that turn category and play names into file and page names.

#include <QString>

namespace tactivo {

// Deletes every "*", "|", "\", ":", "<", ">" and "/"; letter case is kept.
QString removechars(const QString& name);

// Deletes the characters that exports cannot carry and turns the rest to lower
// case; a name left empty becomes "unnamed", leading dots become "_".
QString ExportName(const QString& name);

// The export name with each blank turned into "_" first.
QString WebSafeName(const QString& name);

// The name in plain ASCII, as names inside a mail must be: letters lose their
// accents, any other character outside ASCII becomes "_".
QString asciiName(const QString& name);

// Deletes every blank.
QString RemoveBlanks(const QString& text);

} // namespace tactivo
