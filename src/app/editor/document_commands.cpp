// The main window's document command: the current play as a web page (with its
// pictures and a plain-text twin beside it) or as a PDF file.

#include "main_window.h"

#include "publish/document_export_window.h"
#include "publish/export_file_dialog.h"
#include "store/names.h"

#include <QFileInfo>

namespace tactivo {

void MainWindow::exportPlayDocument()
{
    const std::optional<ExportFile> file =
        choosePlayFile("Export play", {"Web page (*.html)", "PDF document (*.pdf)"}, {"html", "pdf"});
    if (!file)
        return;
    const QString path = file->path;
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
}

} // namespace tactivo
