// The main window's appearance commands: the symbols each side plays with, the
// colours of the play's courts, and the default colours.

#include "main_window.h"
#include "symbol_picker.h"

#include "render/court.h"
#include "store/court_colours.h"
#include "store/drawing_ops.h"
#include "ui/court_colour_dialog.h"
#include "ui/default_colours_dialog.h"
#include "ui/player_symbols_dialog.h"

namespace tactivo {

void MainWindow::changePlayerSymbols()
{
    PlayerSymbolsDialog dialog(data_, render_, help_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The pickers show the new symbols at the label number they were on.
    int labels[2] = {};
    for (int i = 0; i < 2; ++i)
        labels[i] = pickers_[i]->current() ? pickers_[i]->current()->Graphicnr : 0;
    fillPickers();
    for (int i = 0; i < 2; ++i) {
        int wanted = 0;
        for (int row = 0; row < pickers_[i]->count(); ++row) {
            pickers_[i]->setIndex(row);
            if (pickers_[i]->current()->Graphicnr == labels[i])
                wanted = row;
        }
        pickers_[i]->setIndex(wanted);
    }
}

void MainWindow::changeCourtColours()
{
    if (loadedPlay_.isEmpty() || data_.SequenceCount() == 0)
        return;
    Updatetext();
    const int drawing = currentDrawing();
    int court = 3;
    for (const PartRow& p : data_.DrawingParts(drawing))
        if (p.Type == QLatin1String("Court"))
            court = p.Graphicnr;
    CourtColourDialog dialog(data_, render_, drawing, isGreyCourt(court), help_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ClearSelection(data_, drawing);
    if (ApplyCourtColours(data_, undo_, loadedCategory_, loadedPlay_, currentSequence_, dialog.wholePlay(),
                          dialog.choice())) {
        playModified_ = true;
        showplay();
    }
}

void MainWindow::editDefaultColours()
{
    // The colours are chosen in colour, whatever the drawing shows.
    const bool grey = render_.greymode;
    render_.greymode = false;
    DefaultColoursDialog dialog(data_, render_, help_, this);
    if (dialog.exec() == QDialog::Accepted)
        loadcolors(render_, data_);
    render_.greymode = grey;
    showCourtPreview();
    showplay();
}

} // namespace tactivo
