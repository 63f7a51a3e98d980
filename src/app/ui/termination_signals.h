#pragma once
// The program asked to end from outside (SIGTERM as the session shuts down,
// SIGHUP as its terminal goes, SIGINT from Ctrl+C): it closes its windows as
// when the coach closes them, so the loaded play and the settings are stored
// and the private temporary folder is removed on the way out.

namespace tactivo {

// Installs the handlers; call once, after the application object exists.
void closeOnTerminationSignals();

} // namespace tactivo
