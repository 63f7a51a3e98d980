// The main window's print command: the plays window from the drawing pages (the
// older one when the coach chose it), the play-list window from the "Play List" page.

#include "main_window.h"

#include "publish/older_print_window.h"
#include "publish/print_window.h"
#include "store/drawing_ops.h"

#include <QComboBox>
#include <QTabWidget>

namespace tactivo {

void MainWindow::withPlayStored(const std::function<void()>& work)
{
    // The work reads plays from their files: what is on screen goes there first.
    if (!storeLoadedPlay())
        return;
    playModified_ = false;
    ClearSelection(data_, data_.GetDrawingnr(currentSequence_));
    const int sequence = currentSequence_;
    work();
    reloadShownPlay(sequence);
}

void MainWindow::printCommand()
{
    Updatetext();
    const bool list = pages_->currentIndex() == PlayListPage;
    if (list ? playList_.plays.empty() : loadedPlay_.isEmpty())
        return;
    withPlayStored([&] {
        if (!list && data_.GetParam("Oldprint").flag) {
            OlderPrintWindow window(data_, files_, render_, front_, help_, folders_.documents, this);
            window.setCurrentPlay(loadedCategory_, loadedPlay_);
            window.exec();
            return;
        }
        PrintWindow window(data_, files_, render_, front_, help_,
                           list ? PrintSettings::PlayList : PrintSettings::Plays, folders_.documents, this);
        if (list) {
            QList<QPair<QString, QString>> plays;
            for (const auto& [category, play] : playList_.plays)
                plays.append({category, play});
            window.setList(plays, playList_.title);
        } else {
            window.setCurrentPlay(loadedCategory_, loadedPlay_);
        }
        window.exec();
    });
}

void MainWindow::reloadShownPlay(int sequence)
{
    // Printing, exporting or mailing loaded other plays into the tables: read the
    // shown one again and come back to the sequence the coach was on.
    if (loadedPlay_.isEmpty())
        return;
    const QString category = loadedCategory_, play = loadedPlay_;
    loadedCategory_.clear();
    loadedPlay_.clear();
    if (categoryBox_->currentText() != category || nameBox_->currentText() != play) {
        wantedCategory_ = category;
        wantedPlay_ = play;
        selectWanted_ = true;
        categorybox();
    }
    sequencebox(sequence);
}

} // namespace tactivo
