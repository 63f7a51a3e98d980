// The main window's Rotation menu: the rotation sheet window and the sheet as it
// prints, the check of the rotational order shown over the editor image, Rotate,
// and new rotation sets.

#include "main_window.h"

#include "editor_image.h"
#include "publish/rotation_sheet_preview.h"
#include "rotation/fault_marks.h"
#include "rotation/new_rotation_set_dialog.h"
#include "rotation/rotate_players.h"
#include "rotation/rotation_sheet_window.h"
#include "rotation/sequence_check.h"
#include "store/drawing_ops.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>

namespace tactivo {

// Does nothing unless the drawing page is showing, a play is loaded and it has sequences.
// Cancelling only redraws the play. Accepting marks it modified before redrawing.
void MainWindow::rotationSheetCommand()
{
    if (pages_->currentIndex() != EditDrawing || loadedPlay_.isEmpty() || data_.SequenceCount() == 0)
        return;
    resetTool();
    RotationSheetWindow window(data_, front_, help_, loadedCategory_, loadedPlay_, currentSequence_, this);
    if (window.exec() != QDialog::Accepted) {
        showplay();
        return;
    }
    playModified_ = true;
    showplay();
    // The sheet is what the coach takes to the match: show it as it prints,
    // whichever print form is in use. It is printed from the play's file.
    if (!PlayRotationSheet(data_, loadedCategory_, loadedPlay_))
        return;
    // Local copies are taken so that the preview lambda receives plain values rather than
    // references to members while withPlayStored runs.
    const QString category = loadedCategory_, play = loadedPlay_;
    withPlayStored(
        [&] { previewRotationSheet(this, data_, files_, render_, front_, folders_.documents, category, play); });
}

// The menu action is set only when its state differs, so it always matches rotationCheck_
// whichever way the check was turned on or off.
void MainWindow::setRotationCheck(bool on)
{
    rotationCheck_ = on;
    if (QAction* a = action("Rotation/Check rotation"); a && a->isChecked() != on)
        a->setChecked(on);
    showRotationStatus(pages_->currentIndex() == EditDrawing);
    showplay();
}

// Returns empty while the check is off, even though the label may still hold text from an earlier
// check.
QString MainWindow::rotationStatusText() const
{
    return rotationCheck_ ? rotationStatus_->text() : QString();
}

void MainWindow::showRotationStatus(bool onDrawingPage)
{
    if (rotationStatus_)
        rotationStatus_->setVisible(onDrawingPage && rotationCheck_);
}

// Returns with no marks and no status change while the check is off; showRotationStatus hides the
// label in that case. Fault marks, scaled by s, are painted only when the check actually ran.
// Every other outcome sets only the status text.
void MainWindow::paintRotationCheck(QImage& picture, double s)
{
    if (!rotationCheck_)
        return;
    const auto sheet = PlayRotationSheet(data_, loadedCategory_, loadedPlay_);
    if (!sheet) {
        rotationStatus_->setText("Rotation: the play has no rotation sheet (Rotation > Rotation sheet…)");
        return;
    }
    const SequenceCheck result = checkSequenceRotation(data_, currentSequence_, *sheet);
    QString text;
    if (!result.ok) {
        text = "Rotation not checked: " + result.error;
    } else if (!result.check.checked) {
        text = "Rotation not checked: " + result.check.note;
    } else {
        paintFaultMarks(picture, result.check, s);
        const int rotation = result.mark->rotation;
        const QString phase = phaseName(result.mark->phase);
        if (result.check.legal()) {
            text = QString("Rotation %1 (%2): legal").arg(rotation).arg(phase);
        } else {
            // The fault first: on a narrow window the end of the line is what goes.
            QStringList faults;
            for (const RotationFault& f : result.check.faults)
                faults << faultText(f);
            text = QString("Fault: %1 (rotation %2, %3)").arg(faults.join("; ")).arg(rotation).arg(phase);
        }
    }
    rotationStatus_->setText(text);
    rotationStatus_->setToolTip(text);
}

void MainWindow::rotateCommand()
{
    // Has the same preconditions as the rotation sheet command. The rotation needs the play's
    // sheet and goes through undo_, so it can be undone.
    if (pages_->currentIndex() != EditDrawing || loadedPlay_.isEmpty() || data_.SequenceCount() == 0)
        return;
    resetTool();
    const auto sheet = PlayRotationSheet(data_, loadedCategory_, loadedPlay_);
    if (!sheet) {
        front_.message(MessageKind::Information,
                       "Give the play a rotation sheet first (Rotation > Rotation sheet…).");
        return;
    }
    const RotateResult r = RotateSequence(data_, undo_, loadedCategory_, loadedPlay_, currentSequence_, *sheet);
    if (!r.ok) {
        front_.message(MessageKind::Information, "Cannot rotate: " + r.error + ".");
        return;
    }
    playModified_ = true;
    Freeselected();
}

// The step's command name is read before the step is replayed. When the step was a Rotate,
// FollowRotateStep also runs for the sequence, in the same direction.
void MainWindow::replayStep(int step, bool undo)
{
    const QString& c = loadedCategory_;
    const QString& p = loadedPlay_;
    const int s = currentSequence_;
    const bool rotated = undo_.StepCommand(c, p, s, step) == QLatin1String(kRotateCommand);
    if (undo)
        undo_.UndoRange(c, p, s, step, step);
    else
        undo_.RedoRange(c, p, s, step, step);
    if (rotated)
        FollowRotateStep(data_, s, undo);
}

void MainWindow::newRotationSetCommand()
{
    // The sequence text is written back before the dialog opens, and the loaded play is stored
    // before the set is built. Either way, nothing edited is lost.
    Updatetext();
    resetTool();
    NewRotationSetDialog dialog(data_, front_, help_, loadedCategory_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    storeLoadedPlay();
    const RotationSetRequest& request = dialog.request();
    const RotationSetResult built = BuildRotationSet(data_, request);
    if (!built.ok) {
        front_.message(MessageKind::Warning, "The rotation set cannot be built: " + built.error + ".");
        return;
    }
    // A write can fail in two ways, by returning false or by throwing FolderError. Both are
    // reported and both leave the loaded play unchanged.
    try {
        if (!files_.DBUpdate(request.category, request.play)) {
            front_.message(MessageKind::Error, "Cannot write the rotation set: " + files_.lastError());
            return;
        }
    } catch (const FolderError& e) {
        front_.message(MessageKind::Error, e.message);
        return;
    }
    // The new set becomes both the loaded play and the wanted play. It starts unmodified, and
    // categorybox() is then run.
    wantedCategory_ = loadedCategory_ = request.category;
    wantedPlay_ = loadedPlay_ = request.play;
    selectWanted_ = true;
    playModified_ = false;
    categorybox();
}

} // namespace tactivo
