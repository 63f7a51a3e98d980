// tactivo-cli: the playbook tools without a window, on the same core as the program.

#include "cli_commands.h"
#include "render/headless.h"
#include "render/texts.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

namespace {

void printUsage(FILE* to)
{
    QTextStream out(to);
    out << "Usage: tactivo-cli COMMAND [OPTIONS] [ARGS]\n\nCommands:\n";
    for (const auto& c : tactivo::cli::commands())
        out << "  " << QString(c.name).leftJustified(12) << c.summary << "\n";
    out << "\nRun 'tactivo-cli COMMAND --help' for the options of a command.\n";
}


} // namespace

int main(int argc, char** argv)
{
    // Painting needs a GUI application; no window is ever shown.
    tactivo::prepareHeadlessProcess();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("tactivo-cli");
    tactivo::installTextMeasure();

    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        printUsage(stderr);
        return 2;
    }
    if (args.first() == "-h" || args.first() == "--help") {
        printUsage(stdout);
        return 0;
    }
    for (const auto& c : tactivo::cli::commands())
        if (args.first() == QLatin1String(c.name))
            return c.run(args);
    QTextStream(stderr) << "tactivo-cli: unknown command '" << args.first() << "'\n\n";
    printUsage(stderr);
    return 2;
}
