#pragma once
// The symbol each side plays with: the "Offense" and "Defense" settings keep a
// code for it.

#include <QString>
#include <QStringList>

namespace tactivo {

// The symbol type of an offence code ("Circle" for an unknown code).
QString offenseSymbol(const QString& code);
// The symbol type of a defence code ("Triangle" for an unknown code).
QString defenseSymbol(const QString& code);
// The six codes of each side, in the order the symbol window shows them.
const QStringList& offenseCodes();
const QStringList& defenseCodes();

} // namespace tactivo
