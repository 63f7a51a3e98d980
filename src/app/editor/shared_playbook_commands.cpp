// A playbook shared with other coaches through a folder synchroniser: their
// changes arriving while the program runs, and the conflict plays settled.

#include "main_window.h"
#include "play_list_page.h"
#include "playbook_watcher.h"

#include "files/play_conflicts.h"
#include "ui/conflicts_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTimer>

namespace tactivo {

void MainWindow::watchPlaybook()
{
    if (!watcher_) {
        watcher_ = new PlaybookWatcher(this);
        connect(watcher_, &PlaybookWatcher::changed, this, &MainWindow::playbookChangedOnDisk);
    }
    watcher_->watch(files_.playRoot(), files_.loadedFilePath());
}

void MainWindow::refillBoxesOn(const QString& category, const QString& play)
{
    // The boxes answer the coach's choices only (activated), so refilling
    // them here loads nothing.
    const QStringList categories = data_.CategoryList();
    QString shownCategory = category;
    if (!categories.contains(category, Qt::CaseInsensitive))
        shownCategory = categories.value(0);
    QStringList sorted = categories;
    sorted.sort(Qt::CaseInsensitive);
    categoryBox_->clear();
    categoryBox_->addItems(sorted);
    categoryBox_->setCurrentIndex(std::max(0, int(sorted.indexOf(shownCategory))));
    if (sorted.isEmpty())
        categoryBox_->setCurrentIndex(-1);

    QStringList plays = data_.PlayNames(categoryBox_->currentText());
    plays.sort(Qt::CaseInsensitive);
    nameBox_->clear();
    nameBox_->addItems(plays);
    int index = 0;
    for (int i = 0; i < plays.size(); ++i)
        if (plays[i].compare(play, Qt::CaseInsensitive) == 0)
            index = i;
    nameBox_->setCurrentIndex(plays.isEmpty() ? -1 : index);
}

void MainWindow::showArriving(const QString& category, const QString& play)
{
    data_.ClearLoadedPlay();
    showNothing();
    statusBar()->showMessage("The play " + play + " is still arriving in the playbook; it is shown when it is complete.",
                             5000);
    arriving_ = {category, play};
    if (!arrivalRetry_) {
        arrivalRetry_ = new QTimer(this);
        arrivalRetry_->setSingleShot(true);
        arrivalRetry_->setInterval(1000);
        connect(arrivalRetry_, &QTimer::timeout, this, [this] {
            // Only while the coach still looks at it and nothing else was loaded.
            if (!loadedPlay_.isEmpty() || categoryBox_->currentText() != arriving_.first
                || nameBox_->currentText() != arriving_.second)
                return;
            if (QApplication::activeModalWidget()) {
                arrivalRetry_->start();
                return;
            }
            sequencebox(1);
        });
    }
    arrivalRetry_->start();
}

void MainWindow::playbookChangedOnDisk()
{
    if (!startupComplete_ || rescanning_)
        return;
    // A window open over this one may have other plays in the tables (an
    // export, a print): the playbook is read again once it has closed.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(PlaybookWatcher::kQuietMs, this, &MainWindow::playbookChangedOnDisk);
        return;
    }
    QScopedValueRollback<bool> guard(rescanning_, true);
    // A text being typed counts as an edit of the loaded play.
    Updatetext();
    files_.FillPlayDataset();

    // A play still arriving is the one on screen: the boxes stay on it and
    // it is tried again now that something changed.
    if (loadedPlay_.isEmpty() && arrivalRetry_ && arrivalRetry_->isActive()) {
        const QString category = categoryBox_->currentText(), play = nameBox_->currentText();
        if (data_.PlayExists(category, play)) {
            refillBoxesOn(category, play);
            arrivalRetry_->stop();
            sequencebox(1);
            refreshListAfterRescan();
            watchPlaybook();
            return;
        }
    }

    const QString category = loadedCategory_, play = loadedPlay_;
    const bool listed = !play.isEmpty() && data_.PlayExists(category, play);
    const bool changedThere = listed && files_.loadedFileChanged();
    QString note;

    if (listed || (playModified_ && !play.isEmpty())) {
        // The loaded play stays on screen. Edited here, it is kept as it is:
        // storing it keeps both versions. Unedited and changed there, it is read again.
        if (listed)
            refillBoxesOn(category, play);
        else
            refillBoxesOn(category, {});
        if (changedThere && !playModified_) {
            const int sequence = cursor_;
            loadedCategory_.clear();
            loadedPlay_.clear();
            undo_.ClearUndoLog();
            sequencebox(sequence);
            note = "The play " + play + " was changed by another coach and has been read again.";
        } else if (changedThere) {
            note = "The play " + play + " was changed by another coach; your version will be kept beside it.";
        } else if (!listed) {
            note = "The play " + play + " was removed by another coach; your version will be stored again.";
        }
    } else {
        // The loaded play is gone (deleted or renamed elsewhere): show what the boxes now show.
        refillBoxesOn(category, {});
        if (!play.isEmpty())
            note = "The play " + play + " was removed or renamed by another coach.";
        sequencebox(1);
    }

    refreshListAfterRescan();
    if (!note.isEmpty())
        statusBar()->showMessage(note, 15000);
    watchPlaybook();
}

void MainWindow::refreshListAfterRescan()
{
    // The play list drops plays that are no longer in the playbook.
    auto& plays = playList_.plays;
    const auto before = plays.size();
    std::erase_if(plays, [this](const auto& entry) { return !data_.PlayExists(entry.first, entry.second); });
    if (plays.size() != before)
        refreshPlayList();
}

void MainWindow::settleConflictsCommand()
{
    Updatetext();
    if (playModified_ && !storeLoadedPlay())
        return;
    playModified_ = false;
    files_.FillPlayDataset();
    QString showCategory = loadedCategory_, showPlay = loadedPlay_;
    ConflictsDialog dialog(
        data_,
        [&](const ConflictPlay& c, KeepVersion keep) {
            const ResolveResult r = resolveConflict(data_, files_, c.category, c.name, keep);
            if (!r.ok) {
                front_.message(MessageKind::Error, r.error);
                return false;
            }
            showCategory = c.category;
            showPlay = r.keptAs.isEmpty() ? c.original : r.keptAs;
            return true;
        },
        help_, this);
    dialog.exec();
    // Settling loads plays into the tables: show the play the last one left.
    QScopedValueRollback<bool> guard(rescanning_, true);
    loadedCategory_.clear();
    loadedPlay_.clear();
    undo_.ClearUndoLog();
    wantedCategory_ = showCategory;
    wantedPlay_ = showPlay;
    selectWanted_ = true;
    keepPlayTable_ = true;
    categorybox();
    keepPlayTable_ = false;
    watchPlaybook();
}

} // namespace tactivo
