#include "export_quick_list_window.h"

namespace tactivo {

TExportQuickListForm::TExportQuickListForm(TData1& data, TInterface1& files, RenderState& state,
                                           FrontEnd& frontEnd, const QString& documentsFolder, HelpOpener help,
                                           QWidget* parent)
    : TExportCategoryForm(data, files, state, frontEnd, documentsFolder, std::move(help), ExportSettings::PlayList,
                          parent)
{
    setWindowTitle("Export Play List");
    job_.mode = PlayExport::Mode::List;
}

void TExportQuickListForm::setList(const QList<ExportedPlay>& plays, const QString& title)
{
    job_.plays = plays;
    // The title heads the pages and names the files; a list without one still needs both.
    job_.title = title.trimmed().isEmpty() ? QStringLiteral("Play List") : title.trimmed();
}

} // namespace tactivo
