// The main window's court plug-in command: the "Activate plugin" window over
// the court list, and the menu item shown only where a plug-in is installed.

#include "main_window.h"

#include "files/court_plugins.h"
#include "ui/plugin_dialog.h"

#include <QAction>

namespace tactivo {

void MainWindow::pluginCommand()
{
    PluginDialog dialog(data_, render_, help_, courtNumbers(), courtRow_, [this] { showCourtPreview(); }, this);
    dialog.exec();
    // OK or Cancel, the court list shows the courts of the setting that stays.
    courtRow_ = dialog.courtRow();
    showCourtPreview();
}

void MainWindow::updatePluginMenu()
{
    const bool any = hasPlugin(render_.pluginFolders);
    action("Special/&Plugin...")->setVisible(any);
    action("Special/-plugin")->setVisible(any);
}

} // namespace tactivo
