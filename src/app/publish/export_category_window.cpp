/*
 * Exports one play or a whole category from a modal dialog. setPlay or setCategory sets job_
 * before the window is shown. Each showing rearranges the tabs and loads the stored options for
 * which_. On OK the active tab chooses the file type and the proposed name. The folder is the
 * stored one if it still exists, otherwise the documents folder. Once a file is chosen, the tab's
 * exporter runs with the controls disabled. The folder and the options are stored only after a
 * successful export, the result may then be opened, and the window is accepted. The GIF and Flash
 * tabs go through the Animation window for the first play.
 */
#include "export_category_window.h"

#include "animation/gif_export_window.h"
#include "export_file_dialog.h"
#include "export_tabs.h"
#include "files/interface1.h"
#include "frontend.h"
#include "publish/animated_gif.h"
#include "publish/flash_movie.h"
#include "store/data1.h"
#include "ui/desktop_programs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace tactivo {

namespace {

// The fallback after the switch is reached only for a value outside the enumerators.
ExportKind kindOf(ExportTab tab)
{
    switch (tab) {
    case ExportTab::Html: return ExportKind::Html;
    case ExportTab::Pdf: return ExportKind::Pdf;
    case ExportTab::Gif: return ExportKind::Gif;
    case ExportTab::Flash: return ExportKind::Flash;
    }
    return ExportKind::Html;
}

// The save dialog's filter and suffix for what the tab writes.
std::pair<QString, QString> fileTypeOf(ExportTab tab, const ExportOptions& o)
{
    // With gifInHtml or swfInHtml set, the animation is placed inside a page, so the dialog asks
    // for an .html file instead.
    const std::pair<QString, QString> page{"HTML files (*.html)", "html"};
    switch (tab) {
    case ExportTab::Html: return page;
    case ExportTab::Pdf: return {"PDF files (*.pdf)", "pdf"};
    case ExportTab::Gif: return o.gifInHtml ? page : std::pair<QString, QString>{"Animated gif (*.gif)", "gif"};
    case ExportTab::Flash:
        return o.swfInHtml ? page : std::pair<QString, QString>{"Macromedia flash (*.swf)", "swf"};
    }
    return page;
}

// Whether the coach asked to see the file once it is written.
bool opensWhenWritten(ExportTab tab, const ExportOptions& o, bool reader)
{
    // A PDF is opened only if a reader was found when the window was shown. The GIF and Flash
    // browse options count only when the animation is written into a page.
    switch (tab) {
    case ExportTab::Html: return o.htmlBrowse;
    case ExportTab::Pdf: return reader && o.pdfReader;
    case ExportTab::Gif: return o.gifInHtml && o.gifBrowse;
    case ExportTab::Flash: return o.swfInHtml && o.swfBrowse;
    }
    return false;
}

} // namespace

// The public constructor always uses the Category settings. The protected one lets the play-list
// window pass other settings.
TExportCategoryForm::TExportCategoryForm(TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd,
                                         const QString& documentsFolder, HelpOpener help, QWidget* parent)
    : TExportCategoryForm(data, files, state, frontEnd, documentsFolder, std::move(help), ExportSettings::Category,
                          parent)
{
}

TExportCategoryForm::TExportCategoryForm(TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd,
                                         const QString& documentsFolder, HelpOpener help, ExportSettings which,
                                         QWidget* parent)
    : QDialog(parent), which_(which), data_(data), files_(files), state_(state), front_(frontEnd),
      documents_(documentsFolder), help_(std::move(help)),
      open_([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    setModal(true);
    tabs_ = new ExportTabs(this);
    status_ = new QLabel(this);
    status_->setObjectName("status");
    status_->setTextFormat(Qt::PlainText);  // it names the plays and files
    progress_ = new QProgressBar(this);
    progress_->setObjectName("progress");
    progress_->setTextVisible(false);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    helpButton_ = buttons->addButton("&Help", QDialogButtonBox::HelpRole);
    ok_->setObjectName("ok");
    cancel_->setObjectName("cancel");
    helpButton_->setObjectName("help");
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &TExportCategoryForm::BitBtn1Click);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // An empty HelpOpener makes the Help button do nothing.
    connect(helpButton_, &QPushButton::clicked, this, [this] {
        if (help_)
            help_("exportcategory");
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(status_);
    layout->addWidget(progress_);
    layout->addWidget(buttons);
}

TExportCategoryForm::~TExportCategoryForm() = default;

void TExportCategoryForm::setPlay(const QString& category, const QString& play)
{
    setWindowTitle("Export Play");
    job_.mode = PlayExport::Mode::Play;
    // The category doubles as the job's title. The single play is fixed now, unlike a category's
    // plays, which are read when the export runs.
    job_.title = category;
    job_.plays = {{category, play}};
}

void TExportCategoryForm::setCategory(const QString& category)
{
    setWindowTitle("Export Category");
    job_.mode = PlayExport::Mode::Category;
    job_.title = category;
    job_.plays.clear();  // read from the playbook when the export runs
}

void TExportCategoryForm::showEvent(QShowEvent* event)
{
    // Run before the base showEvent, so the tabs are arranged and the window resized before it
    // first appears.
    FormShow();
    QDialog::showEvent(event);
}

void TExportCategoryForm::FormShow()
{
    // Read once per showing and kept, so the tabs and the later decision to open a PDF use the
    // same answer.
    reader_ = pdfReaderInstalled();
    tabs_->arrange(job_.mode, reader_);
    tabs_->showOptions(loadExportOptions(data_, which_));
    status_->clear();
    progress_->reset();
    adjustSize();
}

void TExportCategoryForm::BitBtn1Click()
{
    const ExportTab tab = tabs_->activeTab();
    const ExportOptions options = tabs_->chosen();
    const auto [filter, suffix] = fileTypeOf(tab, options);
    QString proposed = proposedExportName(job_, kindOf(tab), options);
    // Drops the last suffix.size() + 1 characters (the dot and the suffix) because
    // chooseExportFile adds them back. For example, "Offense.html" with suffix "html" loses 5
    // characters and becomes "Offense".
    proposed.chop(suffix.size() + 1);
    const QString stored = exportFolder(data_, tab, which_);
    const QString folder = !stored.isEmpty() && QDir(stored).exists() ? stored : documents_;

    bool overwriteDeclined = false;
    const std::optional<ExportFile> file =
        chooseExportFile(this, {windowTitle(), {filter}, {suffix}, folder, proposed, true}, documents_, front_,
                         &overwriteDeclined);
    if (!file) {
        // Keeping the file ends this export only; cancelling the dialog ends the window.
        if (!overwriteDeclined)
            reject();
        return;
    }
    job_.outputPath = file->path;

    // The controls are disabled and the wait cursor shown only while run executes. Each
    // setWorking(true) is matched by one setWorking(false).
    setWorking(true);
    const DocumentResult result = run(tab, options);
    setWorking(false);
    if (!result.ok) {
        // An empty error means the message was already shown, for example by the Animation window,
        // so it is not shown twice.
        if (!result.error.isEmpty())
            front_.message(MessageKind::Error, result.error);
        return;
    }
    if (!result.notes.isEmpty())
        front_.message(MessageKind::Warning, result.notes.join('\n'));
    // The folder is stored with a trailing slash. The folder and the options are stored only here,
    // so a failed or cancelled export keeps the earlier settings.
    storeExportFolder(data_, tab, which_, QFileInfo(file->path).absolutePath() + "/");
    storeExportOptions(data_, options, tab, which_);
    // Whether a browser or reader opened is the desktop's business.
    if (opensWhenWritten(tab, options, reader_))
        open_(QUrl::fromLocalFile(file->path));
    accept();
}

DocumentResult TExportCategoryForm::run(ExportTab tab, const ExportOptions& options)
{
    if (job_.mode == PlayExport::Mode::Category)
        job_.plays = playsOfCategory(data_, files_, job_.title);
    job_.logoPath = data_.GetParam("Logopath").text;
    // QList::value returns a default ExportedPlay when the list is empty, so the source then
    // carries an empty category and play.
    const ExportedPlay first = job_.plays.value(0);
    DocumentSource source{data_,
                          files_,
                          state_,
                          first.category,
                          first.play,
                          options,
                          [this](const QString& text) {
                              status_->setText(text);
                              // repaint draws the label at once, without running the event loop
                              // during the synchronous export.
                              status_->repaint();
                          },
                          [this](int value, int maximum) {
                              // A range of 0 to 0 would turn the bar into a busy indicator.
                              // Raising the maximum to at least 1 keeps it a normal bar.
                              progress_->setRange(0, std::max(1, maximum));
                              progress_->setValue(value);
                              progress_->repaint();
                          }};
    switch (tab) {
    case ExportTab::Html: return ExportHtml(job_, source);
    case ExportTab::Pdf: return ExportPdf(job_, source);
    case ExportTab::Gif: return animate(source, ExportKind::Gif);
    case ExportTab::Flash: return animate(source, ExportKind::Flash);
    }
    return DocumentResult::failure("Nothing to export");
}

DocumentResult TExportCategoryForm::animate(DocumentSource& source, ExportKind kind)
{
    if (job_.plays.isEmpty())
        return DocumentResult::failure("There is no play to export");
    // The Animation window paints the frames of the loaded play as it makes them.
    const ExportedPlay& play = job_.plays.front();
    // The loaded play is cleared before the chosen one is loaded, so the Animation window paints
    // only that play.
    data_.ClearLoadedPlay();
    if (files_.FillSequenceDataset(play.category, play.play) != LoadResult::Loaded)
        return DocumentResult::failure("Cannot read the play " + play.category + " / " + play.play);
    // exec runs the Animation window modally. It writes the frames, and only then is
    // ExportAnimation called with its output.
    GifExportWindow window(data_, state_, front_, gifSettingsOf(source.options),
                           animationFileOf(job_, kind, source.options), this);
    if (kind == ExportKind::Flash)
        window.setMovieMode(movieSettingsOf(source.options, data_));
    window.exec();
    if (!window.written())
        return DocumentResult::failure(QString());  // the Animation window has told why
    return ExportAnimation(job_, source, kind, true);
}

void TExportCategoryForm::setWorking(bool on)
{
    // The tabs and all three buttons are disabled, so a second export cannot be started and the
    // window cannot be cancelled while one runs.
    for (QWidget* w : {static_cast<QWidget*>(tabs_), static_cast<QWidget*>(ok_), static_cast<QWidget*>(cancel_),
                       static_cast<QWidget*>(helpButton_)})
        w->setEnabled(!on);
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace tactivo
