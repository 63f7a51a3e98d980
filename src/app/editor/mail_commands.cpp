// The main window's mail command: the current play by mail.

#include "main_window.h"

#include "publish/play_mail.h"
#include "publish/send_mail_window.h"
#include "publish/system_mail.h"

#include <QTabWidget>

namespace tactivo {

bool MainWindow::canSendMail() const
{
    return LoadMailSettings(data_).smtp() || mailProgramRegistered();
}

void MainWindow::Sendplay1Click()
{
    Updatetext();
    if (loadedPlay_.isEmpty())
        return;
    withPlayStored([this] {
        SendMailWindow window(data_, files_, render_, front_, help_, this);
        window.setPlay(loadedCategory_, loadedPlay_);
        window.exec();
    });
}

} // namespace tactivo
