// The main window's preferences command: the preferences window, and its
// settings put to work in the window once it closes.

#include "main_window.h"

#include "ui/preferences_window.h"

namespace tactivo {

void MainWindow::preferencesCommand()
{
    Updatetext();
    {
        PreferencesWindow window(data_, folders_, render_.pluginFolders, front_, help_, preferencesPage_, this);
        window.exec();
        preferencesPage_ = window.currentPage();
    }
    // OK or Cancel: "Apply" may have saved a page before either.
    applySettings();
    Freeselected();
    seqtext();
}

} // namespace tactivo
