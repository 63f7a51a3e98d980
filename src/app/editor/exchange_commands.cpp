// The main window's commands that move plays in and out of the playbook: a play
// saved as a single-play file, a file opened (a play imported, a backup
// restored, a text read into the sequence), and backups.

#include "main_window.h"
#include "play_list_page.h"
#include "sequence_text_editor.h"

#include "files/play_import.h"
#include "files/import_messages.h"
#include "files/rtf_document.h"
#include "files/text_codec.h"
#include "publish/export_file_dialog.h"
#include "store/drawing_ops.h"
#include "store/names.h"
#include "ui/backup_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>

namespace tactivo {

namespace {

// Files larger than 16 MiB are refused as unsupported rather than read into memory.
constexpr qint64 kLargestText = 16 * 1024 * 1024;

} // namespace

std::optional<ExportFile> MainWindow::choosePlayFile(const QString& title, const QStringList& filters,
                                                     const QStringList& suffixes)
{
    Updatetext();
    // With no play loaded there is nothing to write, and no dialog opens.
    if (loadedPlay_.isEmpty())
        return std::nullopt;
    // What is written is read from the play's file: what is on screen goes there first.
    storeLoadedPlay();
    // The suggested file name is the play's name passed through removechars.
    std::optional<ExportFile> file = chooseExportFile(
        this, {title, filters, suffixes, data_.GetParam("Saveinit").text, removechars(loadedPlay_)},
        folders_.documents, front_);
    if (file)
        data_.SetParam("Saveinit", QFileInfo(file->path).absolutePath() + "/", true, 0);
    return file;
}

void MainWindow::savePlayFile()
{
    // Each suffix pairs with the filter at the same position; the empty one goes with Any file.
    const std::optional<ExportFile> file = choosePlayFile("Save play", {"Tactivo (*.tvo)", "Any file (*)"}, {"tvo", ""});
    if (!file)
        return;
    QString error;
    if (!SaveTvoFile(data_, file->path, loadedCategory_, loadedPlay_, &error))
        front_.message(MessageKind::Error, "Cannot write " + file->path + ": " + error);
}

void MainWindow::openFile()
{
    // Text and rich-text filters are offered only on the Edit Text page, the only page where
    // openPath reads a text into the sequence.
    const bool textPage = pages_->currentIndex() == EditText;
    Updatetext();
    storeLoadedPlay();
    resetTool();
    QStringList filters{"Tactivo (*.tvo)", "Tactivo Backup (*.bak)", "Tactivo play list (*.lst *.clt)"};
    if (textPage)
        filters << "Text Files (*.txt)" << "Rich Text Format (*.rtf)";
    filters << "Any File (*)";
    const QString path = QFileDialog::getOpenFileName(this, "Open", data_.GetParam("Openinit").text,
                                                      filters.join(";;"), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    // The folder is remembered before the file is opened, even if opening fails.
    data_.SetParam("Openinit", QFileInfo(path).absolutePath() + "/", true, 0);
    openPath(path);
}

void MainWindow::openPath(const QString& path)
{
    switch (exchangeKindOf(path)) {
    case ExchangeKind::Backup:
        restoreBackupFile(path, false);
        return;
    case ExchangeKind::Play: {
        const ImportResult result = ImportTvoFile(files_, data_, front_, path);
        showPlayAfterImport(result);
        return;
    }
    case ExchangeKind::List:
        // A play list opens on its page, as List > Open does.
        if (listPage_->mayReplaceList())
            listPage_->openFile(path);
        return;
    case ExchangeKind::None:
        break;
    }
    // An unrecognised file is read as text only on the Edit Text page and only when a sequence
    // exists; otherwise it is reported as not supported.
    if (pages_->currentIndex() == EditText && data_.SequenceCount() > 0)
        readSequenceText(path);
    else
        front_.information(importmessage::notSupported(path));
}

void MainWindow::readSequenceText(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened and one over the size limit get the same message.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestText) {
        front_.information(importmessage::notSupported(path));
        return;
    }
    // Rich text when it says so; any other file as plain lines.
    const QString text = decodeText(file.readAll());
    // Only a file whose decoded text begins with the RTF header is parsed as rich text.
    if (text.startsWith(QLatin1String("{\\rtf")))
        rtfToDocument(text, *textEdit_->document());
    else
        textEdit_->setPlainText(text);
    // Marking the document modified comes before Updatetext, and the play is flagged as changed.
    textEdit_->document()->setModified(true);
    Updatetext();
    playModified_ = true;
}

void MainWindow::showPlayAfterImport(const ImportResult& result)
{
    // The imported play is shown; after a failed import the play that was showing.
    if (!result.name.isEmpty()) {
        wantedCategory_ = result.category;
        wantedPlay_ = result.name;
    } else {
        wantedCategory_ = loadedCategory_;
        wantedPlay_ = loadedPlay_;
    }
    // The loaded names are cleared and selectWanted_ is set before categorybox runs.
    loadedCategory_.clear();
    loadedPlay_.clear();
    playModified_ = false;
    selectWanted_ = true;
    categorybox();
}

void MainWindow::restoreBackupFile(const QString& path, bool samples)
{
    // Sample plays load without switching to the Overview page.
    if (!samples)
        pages_->setCurrentIndex(Overview);
    overviewText_->setPlainText("Loading plays:");
    const ImportResult result =
        RestoreBackup(files_, data_, front_, path, false, [this](const QString& name) {
            overviewText_->append(name);
            overviewText_->verticalScrollBar()->setValue(overviewText_->verticalScrollBar()->maximum());
            // User input is excluded, so the list repaints during the restore while clicks cannot
            // start other commands.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    showPlayAfterImport(result);
}

void MainWindow::loadSamplePlays(const QString& backupFile)
{
    restoreBackupFile(backupFile, true);
}

void MainWindow::backupCommand(bool category)
{
    Updatetext();
    storeLoadedPlay();
    playModified_ = false;
    wantedCategory_ = loadedCategory_;
    wantedPlay_ = loadedPlay_;
    {
        // The modal window is scoped, so it is destroyed before the play is reloaded.
        BackupWindow window(data_, files_, front_, category ? BackupWindow::Mode::Category : BackupWindow::Mode::Playbook,
                            categoryBox_->currentText(), folders_.documents, help_, this);
        window.exec();
    }
    // The backup loaded every play in turn: show the one that was showing.
    ClearSelection(data_, currentDrawing());
    // The sequence number is read before the reload and handed to sequencebox after it.
    const int sequence = currentSequence_;
    // An empty result makes showPlayAfterImport want the loaded play again.
    showPlayAfterImport({});
    sequencebox(sequence);
}

void MainWindow::remindBackup()
{
    // Reminder mode is opened without a category name.
    BackupWindow window(data_, files_, front_, BackupWindow::Mode::Reminder, QString(), folders_.documents, help_,
                        this);
    window.exec();
}

} // namespace tactivo
