#pragma once
// The program's own temporary folder: made once per run, readable by the user
// alone (0700), removed with everything in it when the program ends. Nothing the
// program writes for a moment (document pictures, scratch files) lies in the
// shared system folder where other users could read or replace it.

#include <QString>

namespace tactivo {

// The folder, with a trailing "/"; empty when it cannot be made.
QString privateTemporaryFolder();

} // namespace tactivo
