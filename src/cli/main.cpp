// tactivo-cli: the playbook tools without a window, on the same core as the program.

#include "cli_commands.h"
#include "cli_support.h"
#include "render/headless.h"
#include "render/texts.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

void printUsage(FILE* to)
{
    QTextStream out(to);
    out << "Usage: tactivo-cli COMMAND [OPTIONS] [ARGS]\n\nCommands:\n";
    for (const auto& c : tactivo::cli::commands())
        out << "  " << QString(c.name).leftJustified(12) << c.summary << "\n";
    out << "\nRun 'tactivo-cli COMMAND --help' for the options of a command.\n";
}

// The command named first on the command line; null for none or an unknown one.
const tactivo::cli::Command* commandNamed(int argc, char** argv)
{
    if (argc < 2)
        return nullptr;
    for (const auto& c : tactivo::cli::commands())
        if (std::strcmp(argv[1], c.name) == 0)
            return &c;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    // Painting needs a GUI application; no window is ever shown. A command that
    // paints nothing does without it.
    tactivo::prepareHeadlessProcess();
    const tactivo::cli::Command* named = commandNamed(argc, argv);
    std::unique_ptr<QCoreApplication> app;
    if (named && !named->paints) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        app = std::make_unique<QGuiApplication>(argc, argv);
        tactivo::installTextMeasure();
    }
    QCoreApplication::setApplicationName("tactivo-cli");

    QStringList args = QCoreApplication::arguments().mid(1);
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
    tactivo::cli::err() << "tactivo-cli: unknown command '" << args.first() << "'\n\n" << Qt::flush;
    printUsage(stderr);
    return 2;
}
