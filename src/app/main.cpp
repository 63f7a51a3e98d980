// tactivo: the playbook program.

#include "editor/main_window.h"
#include "ui/termination_signals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <cstdio>
#include <cstring>

namespace {

const char* const kUsage =
    "Usage: tactivo [-d FOLDER] [FILE]\n"
    "\n"
    "  -d FOLDER   open the playbook in FOLDER for this run\n"
    "  FILE        open a play (.tvo), play list (.lst, .clt) or backup (.bak) after start-up\n"
    "  --version   print the version and exit\n"
    "  --help      print this help and exit\n";

// --version and --help are answered before the window system is touched, so
// they work without a display (in a terminal, in a package's checks).
int answerWithoutWindow(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "-d") == 0) {
            ++i;  // a folder, whatever its name
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tactivo %s\n", TACTIVO_VERSION);
            return 0;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (const int answered = answerWithoutWindow(argc, argv); answered >= 0)
        return answered;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tactivo 010");
    QApplication::setApplicationVersion(TACTIVO_VERSION);
    // The desktop entry and icon an installation brings (found through the icon theme).
    QGuiApplication::setDesktopFileName("tactivo");
    QApplication::setWindowIcon(QIcon::fromTheme("tactivo"));
    tactivo::MainWindow::Options options;
    // TACTIVO_STARTUP_TRACE=1 times the start-up and ends the program (see bench/startup_trace.sh).
    if (qEnvironmentVariableIntValue("TACTIVO_STARTUP_TRACE") == 1)
        options.startupTrace = &sinceStart;
    tactivo::closeOnTerminationSignals();
    tactivo::MainWindow window(app.arguments(), options);
    window.show();
    return app.exec();
}
