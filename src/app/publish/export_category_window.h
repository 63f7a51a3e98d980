#pragma once
// "Export Play" and "Export Category": the current play, or every play of the
// current category, as HTML pages or a PDF booklet the coach keeps, and a single
// play's animation as an animated GIF or a movie, alone or within a page. "OK"
// asks for the file, exports the tab on show with a status line and a progress
// bar, keeps the tab's settings and folder, opens the result when asked and
// closes the window.

#include "publish/category_export.h"
#include "ui/help.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QUrl;

namespace tactivo {

class ExportTabs;
class FrontEnd;
struct RenderState;

class TExportCategoryForm : public QDialog {
    Q_OBJECT
public:
    TExportCategoryForm(TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd,
                        const QString& documentsFolder, HelpOpener help, QWidget* parent = nullptr);
    ~TExportCategoryForm() override;

    // What the window exports: the play `play` of `category`, or every play of `category`.
    void setPlay(const QString& category, const QString& play);
    void setCategory(const QString& category);

    // How a written file is opened; the system's default program unless replaced.
    void setOpener(std::function<void(const QUrl&)> open) { open_ = std::move(open); }

    ExportTabs* tabs() const { return tabs_; }

protected:
    // The play-list window: the same exports over the listed plays.
    TExportCategoryForm(TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd,
                        const QString& documentsFolder, HelpOpener help, ExportSettings which, QWidget* parent);

    void showEvent(QShowEvent* event) override;

    PlayExport job_;
    const ExportSettings which_;

private:
    // "OK": asks for the file and exports the tab on show.
    void BitBtn1Click();
    // Arranges the tabs for what is exported and loads the settings.
    void FormShow();
    DocumentResult run(ExportTab tab, const ExportOptions& options);
    DocumentResult animate(DocumentSource& source, ExportKind kind);
    void setWorking(bool on);

    TData1& data_;
    TInterface1& files_;
    RenderState& state_;
    FrontEnd& front_;
    const QString documents_;
    HelpOpener help_;
    std::function<void(const QUrl&)> open_;
    bool reader_ = false;
    ExportTabs* tabs_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton *ok_, *cancel_, *helpButton_;
};

} // namespace tactivo
