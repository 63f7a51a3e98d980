#pragma once
// Where the tool prints: standard output or error, with every control
// character of what it prints written out visibly ("\x1b", "\u009b"). The
// tool prints plays' names, texts and messages that name them, and a play may
// come from anyone: an escape sequence in it would otherwise command the
// terminal (set its title, clear it, write to the clipboard).

#include <QIODevice>

#include <cstdio>

namespace tactivo::cli {

// A device for `stream` (stdout or stderr) that lives as long as the program.
QIODevice* terminalOutput(std::FILE* stream);

} // namespace tactivo::cli
