#pragma once
// The commands of the headless tool. Each returns the process exit code:
// 0 done, 1 failed, 2 bad usage.

#include <QStringList>

namespace tactivo::cli {

struct Command {
    const char* name;
    const char* summary;
    int (*run)(const QStringList& args);  // args[0] is the command name
    // Whether the command paints or measures text, which needs the GUI side of
    // Qt; a command that does not starts faster without it.
    bool paints = true;
};

const std::vector<Command>& commands();

} // namespace tactivo::cli
