// The main window's sequence commands and the way a sequence's text goes
// between its row and the two text boxes.

#include "main_window.h"
#include "sequence_text_editor.h"
#include "symbol_picker.h"

#include "animation/follow_lines.h"
#include "files/play_file_format.h"
#include "files/rich_text_helpers.h"
#include "files/rtf_document.h"
#include "store/selection.h"
#include "store/sequence_ops.h"

#include <QCheckBox>
#include <QTextDocument>
#include <QTextEdit>

namespace tactivo {

void MainWindow::addSequence()
{
    // An empty play takes no new sequence.
    if (data_.SequenceCount() == 0)
        return;
    // The same bound as for a play brought in from a file.
    if (data_.SequenceCount() >= playfile::kMaxSequences) {
        front_.information("A play can have at most " + QString::number(playfile::kMaxSequences) + " sequences");
        return;
    }
    playModified_ = true;
    Updatetext();
    resetTool();
    selectionActive_ = false;
    Freedrag();
    const int c = currentSequence_;
    const int d = data_.GetDrawingnr(c);
    // `appending` holds when the current sequence is the last one. Only then, and only with
    // Automove, are the players moved on from the current drawing. In every other case the court
    // and symbols are copied into the new drawing.
    const bool appending = c == data_.SequenceCount();
    const int s = InsertSequenceAfter(data_, loadedCategory_, loadedPlay_, c);
    const int newDrawing = data_.GetDrawingnr(s);
    if (Automove && appending)
        MovePlayers(data_, undo_, loadedCategory_, loadedPlay_, c, d, newDrawing);
    else
        CopyCourtAndSymbols(data_, d, newDrawing);
    for (int i = 0; i < 2; ++i)
        pickers_[i]->setIndex(0);
    ResetFont();
    sequencebox(s);
}

void MainWindow::deleteSequence()
{
    if (data_.SequenceCount() == 0)
        return;
    playModified_ = true;
    selectionActive_ = false;
    Freedrag();
    const int c = currentSequence_;
    const int n = data_.SequenceCount();
    // Deleting the only sequence deletes the whole play instead.
    if (n == 1) {
        deletePlay();
        return;
    }
    if (!front_.ask(MessageKind::Warning, "Delete Sequence\r\rNo restore possible, continue ?")) {
        Freeselected();
        return;
    }
    // The text box holds the text of the sequence that goes: nothing of it is kept.
    textEdit_->document()->setModified(false);
    DeleteSequence(data_, undo_, loadedCategory_, loadedPlay_, c);
    for (int i = 0; i < 2; ++i)
        pickers_[i]->setIndex(0);
    // Stays on the same number, which now holds the next sequence. When the last one went, it
    // moves back one: with 5 sequences, deleting 5 shows 4 and deleting 3 shows the new 3.
    sequencebox(c == n ? c - 1 : c);
}

void MainWindow::setAnimationOnly(bool on)
{
    // Sequence 1 and below are never set to animation only.
    if (data_.SequenceCount() == 0 || currentSequence_ <= 1)
        return;
    playModified_ = true;
    data_.SetAnimationOnly(currentSequence_, on);
    // The drawing-page and text-page boxes are kept equal. Their signals are blocked so that
    // setting them calls no handlers.
    for (QCheckBox* box : {animationOnlyDrawing_, animationOnlyText_}) {
        const QSignalBlocker block(box);
        box->setChecked(on);
    }
}

TextDefaults MainWindow::textDefaults() const
{
    TextDefaults d;
    d.name = data_.GetParam("Fname1").text;
    // An empty font name falls back to "Arial". The size, style and colour are taken as stored.
    if (d.name.isEmpty())
        d.name = "Arial";
    d.size = data_.GetParam("Fsize").number;
    d.bold = data_.GetParam("Fbold").flag;
    d.italic = data_.GetParam("Fitalic").flag;
    d.underline = data_.GetParam("Funder").flag;
    d.strike = data_.GetParam("Fstrike").flag;
    d.color = data_.GetParam("Fcolor").number;
    return d;
}

void MainWindow::ResetFont()
{
    const TextDefaults d = textDefaults();
    // The previous loadingText_ value is restored rather than cleared, so a call from
    // loadSequenceText leaves the flag raised.
    const bool wasLoading = loadingText_;
    loadingText_ = true;
    SequenceTextEditor::resetFormat(textEdit_, d);
    SequenceTextEditor::resetFormat(overviewText_, d);
    loadingText_ = wasLoading;
}

void MainWindow::loadSequenceText()
{
    // The overview box and the edit box both receive the same stored text. The edit box is then
    // marked unmodified, so Updatetext writes nothing back until the coach types.
    loadingText_ = true;
    ResetFont();
    const QString shown = shownSequenceText(data_.GetSequenceText(currentSequence_));
    rtfToDocument(shown, *overviewText_->document());
    rtfToDocument(shown, *textEdit_->document());
    textEdit_->document()->setModified(false);
    textEditor_->SetStyleButtons();
    loadingText_ = false;
}

void MainWindow::Updatetext()
{
    if (!startupComplete_ || data_.SequenceCount() == 0)
        return;
    // Only a text the coach changed is written back: a text that was merely
    // looked at stays as it was stored.
    if (!textEdit_->document()->isModified())
        return;
    auto row = data_.SequenceDataSet1.find(currentSequence_);
    // A sequence with no row in SequenceDataSet1 is left alone.
    if (!row)
        return;
    row->Text = storedSequenceText(documentToRtf(*textEdit_->document()));
    data_.SequenceDataSet1.upsert(*row);
    textEdit_->document()->setModified(false);
    loadingText_ = true;
    // The overview box is reloaded from the stored form, so it shows exactly what was saved.
    rtfToDocument(shownSequenceText(row->Text), *overviewText_->document());
    loadingText_ = false;
}

} // namespace tactivo
