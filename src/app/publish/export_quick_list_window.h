#pragma once
// "Export Play List": the plays of the play list, in list order, as HTML pages
// or a PDF booklet titled with the list's title. The window keeps its settings
// apart from the category window's and offers, for the PDF, to start each
// category on a new page.

#include "export_category_window.h"

namespace tactivo {

class TExportQuickListForm : public TExportCategoryForm {
    Q_OBJECT
public:
    TExportQuickListForm(TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd,
                         const QString& documentsFolder, HelpOpener help, QWidget* parent = nullptr);

    // The listed plays (category, name) and the list's title.
    void setList(const QList<ExportedPlay>& plays, const QString& title);
};

} // namespace tactivo
