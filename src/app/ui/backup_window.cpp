/*
 * Builds the backup dialog in one of three modes and, on OK, writes a backup with WriteBackup into
 * a file chosen through chooseExportFile. The constructor sets the two text lines and shows the
 * reminder check box only in Reminder mode; ticking or clearing that box updates the "Backup"
 * param at once. backUp disables the buttons while it works and stores the chosen folder before
 * writing. It turns the buttons back on after a cancel or a failed write, and after a successful
 * one it records the path and accepts. F1 and the Help button both go through openHelp.
 */
#include "backup_window.h"

#include "files/play_import.h"
#include "frontend.h"
#include "publish/export_file_dialog.h"
#include "store/data1.h"
#include "store/names.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tactivo {

BackupWindow::BackupWindow(TData1& data, TInterface1& files, FrontEnd& frontEnd, Mode mode, const QString& category,
                           const QString& documentsFolder, std::function<void(const QString&)> help, QWidget* parent)
    : QDialog(parent), data_(data), files_(files), front_(frontEnd), mode_(mode), category_(category),
      documents_(documentsFolder), help_(std::move(help))
{
    // Category mode backs up one category; Playbook and Reminder share the whole-playbook wording
    // and backup path.
    const bool ofCategory = mode == Mode::Category;
    setWindowTitle(ofCategory ? "Category backup progress" : "Backup progress");
    first_ = new QLabel(this);
    second_ = new QLabel(this);
    // Plain text so characters in the category name are shown as typed rather than read as rich
    // text.
    second_->setTextFormat(Qt::PlainText);  // it names the category
    if (ofCategory) {
        first_->setText("This will backup all the plays/drills in the");
        second_->setText(category + " category.");
    } else {
        // Only the reminder shows the use count, read from the "Counter" param; in Playbook mode
        // the first line stays empty.
        if (mode == Mode::Reminder)
            first_->setText("You have used this program " + QString::number(data.GetParam("Counter").number) +
                            " times.");
        second_->setText("Making regular backups is highly recommended.");
    }
    dontRemind_ = new QCheckBox("Don't show this message again, I will make my own backups", this);
    dontRemind_->setObjectName("dontRemind");
    // The box shows only in Reminder mode, so its handler below runs only there. That handler
    // rewrites "Backup" with its text and number unchanged and its flag set to the opposite of the
    // box.
    dontRemind_->setVisible(mode == Mode::Reminder);
    // The reminder is on while the box is clear.
    connect(dontRemind_, &QCheckBox::toggled, this,
            [this](bool on) { data_.SetParam("Backup", data_.GetParam("Backup").text, !on, data_.GetParam("Backup").number); });
    progress_ = new QProgressBar(this);
    progress_->setObjectName("progress");
    progress_->setValue(0);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    QPushButton* helpButton = buttons->addButton("&Help", QDialogButtonBox::HelpRole);
    ok_->setObjectName("ok");
    // OK does not close the dialog by itself; backUp calls accept only after a successful write.
    connect(ok_, &QPushButton::clicked, this, &BackupWindow::backUp);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, &BackupWindow::openHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(first_);
    layout->addWidget(second_);
    layout->addWidget(dontRemind_);
    layout->addWidget(progress_);
    layout->addWidget(buttons);
}

// Cancel and the reminder box are locked together with OK so the dialog cannot be closed or
// changed mid-write; Help stays usable.
void BackupWindow::setWorking(bool on)
{
    ok_->setEnabled(!on);
    cancel_->setEnabled(!on);
    dontRemind_->setEnabled(!on);
}

void BackupWindow::backUp()
{
    setWorking(true);
    const bool ofCategory = mode_ == Mode::Category;
    // Category and whole-playbook backups remember separate folders under these two param keys.
    const char* folderKey = ofCategory ? "Cabkinit" : "Backinit";
    QString folder = data_.GetParam(folderKey).text;
    // Falls back to the documents folder when no folder was stored or the stored one no longer
    // exists.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = documents_;
    // The suggested file name is the category name passed through removechars for a category
    // backup, else "plays".
    const std::optional<ExportFile> file =
        chooseExportFile(this,
                         {windowTitle(), {ofCategory ? "Tactivo Category Backup (*.bak)" : "Tactivo Backup (*.bak)"},
                          {"bak"}, folder, ofCategory ? removechars(category_) : QStringLiteral("plays")},
                         documents_, front_);
    // A cancelled file choice writes nothing and leaves the dialog open with its buttons enabled
    // again.
    if (!file) {
        setWorking(false);
        return;
    }
    // The folder is stored, with a trailing slash, before the write, so it is remembered even if
    // writing fails.
    data_.SetParam(folderKey, QFileInfo(file->path).absolutePath() + "/", true, 0);
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The category name is passed only in Category mode; otherwise an empty string and a true flag
    // go in.
    const bool written =
        WriteBackup(files_, data_, file->path, ofCategory ? category_ : QString(), !ofCategory, &error,
                    [this](int done, int all) {
                        progress_->setMaximum(all);
                        progress_->setValue(done);
                        // Events are processed only on every 15th step (0, 15, 30, …) and without
                        // user input, so the bar repaints but clicks cannot re-enter the dialog
                        // during the write.
                        if (done % 15 == 0)
                            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                    });
    // The cursor is restored before either outcome, so the error message appears with the normal
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!written) {
        front_.message(MessageKind::Error, "Cannot write " + file->path + ": " + error);
        setWorking(false);
        return;
    }
    // writtenTo() stays empty unless this point is reached.
    written_ = file->path;
    accept();
}

void BackupWindow::openHelp()
{
    // With no help callback, Help and F1 do nothing.
    if (help_)
        help_(mode_ == Mode::Category ? "Backupcategory" : "Backupdatabase");
}

void BackupWindow::keyPressEvent(QKeyEvent* event)
{
    // F1 opens the same topic as the Help button; every other key, Esc included, gets the usual
    // dialog handling.
    if (event->key() == Qt::Key_F1) {
        openHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tactivo
