// The appearance windows: the sides' symbols, the court colours of a play and
// the default colours, each opened from the main window's menu.

#include "gui_support.h"
#include "editor/symbol_picker.h"
#include "render/court.h"
#include "ui/colour_grid.h"
#include "ui/court_colour_dialog.h"
#include "ui/court_colour_editor.h"
#include "ui/default_colours_dialog.h"
#include "ui/player_symbols_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Returns the first part of type "Court" in the drawing of sequence `sequence`, counted from 1. A
// drawing without a court gives a default PartRow, so the checks below then read its default
// fields.
PartRow courtOf(const MainWindow& w, int sequence)
{
    for (const PartRow& p : w.data().DrawingParts(w.data().GetDrawingnr(sequence)))
        if (p.Type == "Court")
            return p;
    return {};
}

// Presses the grid swatch holding `colour`; false when the grid has none.
bool pressSwatch(ColourGrid* grid, int colour)
{
    // Scans all 36 cells of the 6 by 6 grid, row by row, and clicks the first swatch whose value
    // equals `colour` exactly. The colour must therefore be given in the grid's own int encoding.
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column)
            if (grid->swatch(column, row) == colour) {
                QTest::mouseClick(grid, Qt::LeftButton, {}, ColourGrid::centreOf(column, row));
                return true;
            }
    return false;
}

} // namespace

class AppearanceTest : public QObject {
    Q_OBJECT

private slots:
    // Choosing the figure pictures for both sides stores their codes in the "Offense" and
    // "Defense" parameters and switches both pickers to the figure part types. The label picked
    // beforehand stays selected.
    void figuresForBothSidesKeepThePickedLabel()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        // Index 2 picks a label other than the first, so keeping it is more than a fall-back to
        // the default.
        w->picker(0)->setIndex(2);
        const int label = w->picker(0)->current()->Graphicnr;
        // The handler is registered before the menu action is triggered, because triggering opens
        // the dialog and the checks must run while it is shown.
        whenShown<PlayerSymbolsDialog>([](PlayerSymbolsDialog* d) {
            QCOMPARE(d->windowTitle(), QString("Change player symbols"));
            // The playbook starts with code "0" for offense and "1" for defense. Picture 5 of side
            // 0 and of side 1 then gives "7" and "8".
            QCOMPARE(d->offenseCode(), QString("0"));
            QCOMPARE(d->defenseCode(), QString("1"));
            // A click on a picture chooses it: the figures are last on each side.
            QTest::mouseClick(d->picture(0, 5), Qt::LeftButton);
            QTest::mouseClick(d->picture(1, 5), Qt::LeftButton);
            QCOMPARE(d->offenseCode(), QString("7"));
            QCOMPARE(d->defenseCode(), QString("8"));
            d->accept();
        });
        w->action("Options/Change Symbols...")->trigger();
        QCOMPARE(w->data().GetParam("Offense").text, QString("7"));
        QCOMPARE(w->data().GetParam("Defense").text, QString("8"));
        QCOMPARE(w->picker(0)->current()->Type, QString("Opop"));
        QCOMPARE(w->picker(1)->current()->Type, QString("Dpop"));
        QCOMPARE(w->picker(0)->current()->Graphicnr, label);
    }

    // Court colours go either to every sequence of the play or, with the sequence-only box, to one
    // sequence. Each accepted change adds one undo step and a cancelled dialog adds none.
    void courtColoursForTheSequenceOrThePlay()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        w->pages()->setCurrentIndex(MainWindow::EditDrawing);
        const int sequences = w->data().SequenceCount();
        // At least two sequences are needed, so that a change to sequence 1 alone can be told
        // apart from sequence 2.
        QVERIFY(sequences >= 2);

        // Colours for the whole play: every court turns coloured and takes them, one undo step.
        int chosen = 0;
        whenShown<CourtColourDialog>([&](CourtColourDialog* d) {
            QCOMPARE(d->windowTitle(), QString("Court color"));
            CourtColourEditor* e = d->editor();
            QCOMPARE(e->fieldName()->text(), QString(" Border"));
            // The court's own colour may not go to the border: the fields must stay apart.
            if (d->greyAll()->isChecked())
                d->greyAll()->setChecked(false);
            // While the border field is selected, the court's current colour is refused and
            // chooseColour returns false.
            QVERIFY(!e->chooseColour(e->colours().court));
            // A click on the court surface of the preview chooses the court field.
            const QImage preview = e->preview()->pixmap().toImage();
            // Half the width and a quarter of the height lands on the court surface of the preview
            // rather than on its border.
            const QPoint middle(preview.width() / 2, preview.height() / 4);
            QTest::mouseClick(e->preview(), Qt::LeftButton, {}, middle);
            QCOMPARE(e->fieldName()->text(), QString(" Court"));
            QCOMPARE(e->field(), 1);
            chosen = 0x008000;  // green is always in the grid
            QVERIFY(pressSwatch(e->grid(), chosen));
            QCOMPARE(e->colours().court, chosen);
            // The preview is redrawn at once, so the pixel under the click differs from the one in
            // the picture taken before.
            QVERIFY(e->preview()->pixmap().toImage().pixelColor(middle) != preview.pixelColor(middle));
            d->accept();
        });
        w->action("Options/Court Color...")->trigger();
        // Sequences are numbered from 1. The chosen colour is read back from the court part's
        // rotation field.
        for (int s = 1; s <= sequences; ++s) {
            QCOMPARE(courtOf(*w, s).rotation, chosen);
            QVERIFY(!isGreyCourt(courtOf(*w, s).Graphicnr));
        }
        // The whole play gets one undo step, not one per sequence.
        QCOMPARE(w->undoLog().LastUndoNr(w->loadedCategory(), w->loadedPlay(), 1), 1);

        // Black and white court and players for one sequence: its grey twin, the colours kept.
        whenShown<CourtColourDialog>([&](CourtColourDialog* d) {
            // The previous change left the courts coloured, so the dialog opens with the grey box
            // cleared.
            QVERIFY(!d->greyAll()->isChecked());
            d->sequenceOnly()->setChecked(true);
            d->greyAll()->setChecked(true);
            QVERIFY(!d->editor()->grid()->isEnabled());
            d->accept();
        });
        w->action("Options/Court Color...")->trigger();
        // Only sequence 1 switches to a grey court, its colour value kept, and the undo count
        // rises to 2.
        QVERIFY(isGreyCourt(courtOf(*w, 1).Graphicnr));
        QCOMPARE(courtOf(*w, 1).rotation, chosen);
        QVERIFY(!isGreyCourt(courtOf(*w, 2).Graphicnr));
        QCOMPARE(w->undoLog().LastUndoNr(w->loadedCategory(), w->loadedPlay(), 1), 2);

        // Cancel changes nothing.
        whenShown<CourtColourDialog>([](CourtColourDialog* d) {
            d->greyAll()->setChecked(false);
            // Rejecting drops the cleared grey box, so sequence 1 stays grey and no undo step is
            // added.
            d->reject();
        });
        w->action("Options/Court Color...")->trigger();
        QVERIFY(isGreyCourt(courtOf(*w, 1).Graphicnr));
        QCOMPARE(w->undoLog().LastUndoNr(w->loadedCategory(), w->loadedPlay(), 1), 2);
    }

    // Sets one side's default colour by clicking that side's player in the preview; a cancelled
    // dialog leaves the parameter as it was.
    void defaultColoursOfTheSides()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        // The offense colour is kept here so the checks can show that changing side 1 leaves it
        // alone.
        const int offense = w->data().GetParam("Offense").number;
        whenShown<DefaultColoursDialog>([](DefaultColoursDialog* d) {
            QCOMPARE(d->windowTitle(), QString("Edit default colors"));
            d->pages()->setCurrentIndex(1);
            // A click at the centre of player 1 in the preview selects side 1, whose colour the
            // player grid then sets.
            QTest::mouseClick(d->playersPreview(), Qt::LeftButton, {}, DefaultColoursDialog::playerCentre(1));
            QCOMPARE(d->side(), 1);
            QVERIFY(pressSwatch(d->playerGrid(), 0x0000FF));
            QCOMPARE(d->sideColour(1), 0x0000FF);
            d->accept();
        });
        w->action("Options/Default &Colors...")->trigger();
        // Side 1 is stored in the number of the "Defense" parameter.
        QCOMPARE(w->data().GetParam("Defense").number, 0x0000FF);
        QCOMPARE(w->data().GetParam("Offense").number, offense);

        whenShown<DefaultColoursDialog>([](DefaultColoursDialog* d) {
            QVERIFY(pressSwatch(d->playerGrid(), 0x008000));  // offence
            d->reject();
        });
        w->action("Options/Default &Colors...")->trigger();
        QCOMPARE(w->data().GetParam("Offense").number, offense);
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(AppearanceTest)
#include "appearance_test.moc"
