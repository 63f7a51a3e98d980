#pragma once
// A text part names its font, and the name travels with the play: from a
// received play file into vector drawings and pages, where it stands inside
// quotes. A font family is made of letters, digits, blanks, hyphens and
// underscores; nothing else in a name read from outside belongs to a family.

#include <QString>

namespace tactivo {

// The name with only those characters kept and its blanks tidied; empty when
// nothing is left.
QString fontFamilyName(const QString& name);

} // namespace tactivo
