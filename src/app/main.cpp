// tactivo: the playbook program.

#include "editor/main_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tactivo 010");
    tactivo::MainWindow window(app.arguments());
    window.show();
    return app.exec();
}
