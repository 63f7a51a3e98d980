#pragma once
// The user's login name and the computer's name in the form the per-user
// values are keyed by: upper case, digits and letters A to Z only.

#include <QString>

namespace tactivo {

// Upper case, every character other than 0-9 and A-Z dropped, "X" when nothing
// remains, at most 255 characters.
QString controlName(const QString& raw);

QString loginName();     // of the user running the program, in control form
QString computerName();  // of this machine, in control form

} // namespace tactivo
