/*
 * Shows a four-tab window whose Overview tab says "Loading" until the start-up road has run.
 * showEvent defers runStartupRoad through a zero timer. The road resolves the folders, runs the
 * first-start step, chooses the play root, checks the playbook folder and fills the data. It then
 * writes a summary of the plays. closeEvent saves the settings only when the road completed, so a
 * run that failed or never started saves nothing.
 */
#include "main_window.h"

#include "files/system_names.h"
#include "render/palette.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>

namespace tactivo {

// Members are initialised in declaration order (data_, then frontEnd_, then files_), so files_
// receives objects that already exist.
MainWindow::MainWindow(QStringList arguments, QWidget* parent)
    : QMainWindow(parent), arguments_(std::move(arguments)), frontEnd_(this), files_(data_, frontEnd_)
{
    setWindowTitle("Tactivo");
    pages_ = new QTabWidget(this);
    overview_ = new QLabel("Loading", pages_);
    overview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    overview_->setMargin(8);
    pages_->addTab(overview_, "Overview");
    pages_->addTab(new QWidget(pages_), "Edit Drawing");
    pages_->addTab(new QWidget(pages_), "Edit Text");
    pages_->addTab(new QWidget(pages_), "Play List");
    setCentralWidget(pages_);
    resize(630, 426);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The road runs once, after the window has finished showing, so the boxes it
    // may open have a window to sit on. (Activation is not waited for: without a
    // window manager a window is never activated.)
    if (startupPending_) {
        startupPending_ = false;
        // A zero-delay timer puts the call off until the event loop runs again, which is after the
        // show has finished.
        QTimer::singleShot(0, this, &MainWindow::runStartupRoad);
    }
}

void MainWindow::runStartupRoad()
{
    // Cleared here as well, so a direct call made before the window is shown keeps showEvent from
    // scheduling a second run.
    startupPending_ = false;
    try {
        folders_ = resolveFolders(SystemFolders::fromSystem());
        firstStart_ = runFirstStart(data_, folders_, frontEnd_, [this] { return makeSymbolPictures(data_); });
        playRoot_ = choosePlayRoot(data_, folders_, loginName(), computerName(), arguments_);
        files_.setPlayRoot(playRoot_);
        files_.checkdir(QString());
    } catch (const FolderError& e) {
        // After this message startupComplete_ stays false, so the close that follows does not save
        // any settings.
        QMessageBox::critical(this, "Tactivo", e.message);
        close();
        return;
    }
    const bool empty = files_.nodrill();
    FillGraphDataset(data_, folders_);

    QString summary = "Play root: " + playRoot_ + "\n";
    // For example: "12 plays in 3 categories." Then one line per category follows, such as
    // "Offense: Press, Zone".
    summary += empty ? QString("The playbook is empty.\n")
                     : QString("%1 plays in %2 categories.\n")
                           .arg(data_.PlayDataset1.count())
                           .arg(data_.CategoryList().size());
    for (const QString& category : data_.CategoryList())
        summary += "\n" + category + ": " + data_.PlayNames(category).join(", ");
    overview_->setText(summary);
    startupComplete_ = true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Saving before the road has filled data_ and folders_ would write empty or unresolved
    // settings.
    if (startupComplete_) {
        SaveParamDataset(data_, folders_);
        SaveControlDataset(data_, folders_);
    }
    event->accept();
}

} // namespace tactivo
