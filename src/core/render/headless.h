#pragma once
// Processes that paint without a screen: the command-line tool and the build's
// own picture and sample makers.

namespace tactivo {

// Chooses the offscreen platform unless one is set, and silences Qt's note
// about a missing runtime folder, which such a process has no use for. Call it
// before the application object is made.
void prepareHeadlessProcess();

} // namespace tactivo
