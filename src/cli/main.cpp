// tactivo-cli: the playbook tools without a window, on the same core as the program.

#include "cli_commands.h"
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
        out << "  " << QString(c.name).leftJustified(10) << c.summary << "\n";
    out << "\nRun 'tactivo-cli COMMAND --help' for the options of a command.\n";
}

// Qt notes a missing runtime folder on every start; the tool has no use for one.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv)
{
    // Painting needs a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietHandler);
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
