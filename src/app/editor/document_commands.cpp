// The main window's document command: the current play as a web page (with its
// pictures and a plain-text twin beside it) or as a PDF file.

#include "main_window.h"

#include "publish/document_export_window.h"
#include "publish/output_file.h"
#include "store/names.h"

#include <QFileDialog>
#include <QFileInfo>

namespace tactivo {

void MainWindow::exportPlayDocument()
{
    Updatetext();
    if (loadedPlay_.isEmpty())
        return;
    // The documents read the play from its file: what is on screen goes there first.
    storeLoadedPlay();
    const QStringList filters = {"Web page (*.html)", "PDF document (*.pdf)"};
    QFileDialog dialog(this, "Export play");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix("html");
    const QString folder = data_.GetParam("Saveinit").text;
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        dialog.setDirectory(folder);
    dialog.selectFile(removechars(loadedPlay_) + ".html");
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& f) {
        dialog.setDefaultSuffix(filters.indexOf(f) == 1 ? "pdf" : "html");
    });
    QString path;
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        path = dialog.selectedFiles().first();
        const OutputCheck check = checkOutputFile(path, folders_.documents, front_);
        if (check.result == OutputCheck::Cancel)
            return;
        if (check.result == OutputCheck::Write)
            break;
        if (!check.suggestion.isEmpty())
            dialog.selectFile(check.suggestion);
    }
    const QFileInfo page(path);
    DocumentRequest request;
    request.kind = page.suffix().compare("pdf", Qt::CaseInsensitive) == 0 ? DocumentRequest::Kind::Pdf
                                                                            : DocumentRequest::Kind::Html;
    request.documentPath = path;
    request.baseName = WebSafeName(loadedPlay_);
    // A page saved as a file finds its pictures in a folder beside it.
    request.pictureFolder = page.absolutePath() + "/" + page.completeBaseName() + "_fig/";
    request.linkPicturesByFile = true;
    request.plainTwin = true;
    request.logoPath = data_.GetParam("Logopath").text;
    DocumentExportWindow window(data_, files_, render_, front_, this);
    window.setRequest(request, loadedCategory_, loadedPlay_);
    window.exec();
    if (!window.outcome().ok)
        front_.message(MessageKind::Error, window.outcome().error);
    data_.SetParam("Saveinit", page.absolutePath() + "/", true, 0);
}

} // namespace tactivo
