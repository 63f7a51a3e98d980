// The Rotation menu on the Edit Drawing page: a rotation set built through its
// window, the check shown over the editor image and in the status bar (and
// nowhere else), Rotate undone in one step, and the sheet window.

#include "editor/editor_image.h"
#include "gui_support.h"
#include "publish/print_preview_window.h"
#include "publish/print_window.h"
#include "render/drawing.h"
#include "rotation/new_rotation_set_dialog.h"
#include "rotation/player_labels.h"
#include "rotation/rotation_sheet_window.h"
#include "rotation/sequence_check.h"
#include "store/drawing_ops.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QRadioButton>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Test fixture that opens a fresh machine on the Edit Drawing page and creates the rotation set
// "Five one" in category "Rotations" through the New rotation set dialog. Every test builds its
// own fixture, so each starts from the same newly created set. The helpers read only the current
// sequence's drawing, so they follow whatever sequence the window is on.
struct RotationEditor {
    Machine m;
    std::unique_ptr<MainWindow> w;

    RotationEditor()
    {
        // Registered before the window is created and before runStartupRoad runs.
        addPlayThroughDialog("Tests", "Start");
        w = m.window();
        w->runStartupRoad();
        w->show();
        w->pages()->setCurrentIndex(MainWindow::EditDrawing);
        // The hook must be registered before the action is triggered, because trigger() blocks
        // while the dialog is shown. The callback fills in the fields and accepts from inside that
        // wait.
        whenShown<NewRotationSetDialog>([](NewRotationSetDialog* d) {
            d->categoryBox()->setEditText("Rotations");
            d->nameEdit()->setText("Five one");
            d->accept();
        });
        w->action("Rotation/New rotation set…")->trigger();
    }
    // The drawing number of the current sequence; spots(), player() and the checks below all read
    // parts through it.
    int drawing() const { return w->data().GetDrawingnr(w->currentSequence()); }
    // One "label@x,y" entry per player symbol, in the order DrawingParts returns them. Other parts
    // are skipped, so comparing two lists compares only player placements and labels.
    QStringList spots() const
    {
        QStringList out;
        for (const PartRow& p : w->data().DrawingParts(drawing()))
            if (isPlayerSymbol(p.Type))
                out << QString("%1@%2,%3").arg(playerLabel(p)).arg(p.x1).arg(p.y1);
        return out;
    }
    // The first part whose label matches. A default PartRow is returned when none does, so a
    // misspelled label gives zeroed coordinates rather than a failure.
    PartRow player(const QString& label) const
    {
        for (const PartRow& p : w->data().DrawingParts(drawing()))
            if (playerLabel(p) == label)
                return p;
        return {};
    }
    // Dereferences the mark without checking it. The tests rely on the newly created set giving
    // the current sequence one, and the first test asserts it is rotation 1.
    int mark() const { return SequenceRotationMark(w->data(), w->currentSequence())->rotation; }
};

// Pixels of the strong red the check marks with.
int redPixels(const QImage& image)
{
    // Counts strongly red pixels by fixed thresholds. For example, (200, 30, 30) counts, while
    // (255, 100, 100) and (150, 20, 20) do not.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison is a bool, so each matching pixel adds exactly 1.
            n += c.red() > 180 && c.green() < 60 && c.blue() < 60;
        }
    return n;
}

} // namespace

class RotationWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Creating the set loads it as the current play and gives it a rotation sheet with the default
    // lineup. It also writes the play's file under the machine root.
    void aNewSetIsLoadedWithItsSheet()
    {
        RotationEditor e;
        QCOMPARE(e.w->loadedCategory(), QString("Rotations"));
        QCOMPARE(e.w->loadedPlay(), QString("Five one"));
        QCOMPARE(e.w->data().SequenceCount(), 12);
        const auto sheet = PlayRotationSheet(e.w->data(), "Rotations", "Five one");
        QVERIFY(sheet);
        QCOMPARE(sheet->lineup, (QStringList{"S", "O1", "M1", "OP", "O2", "M2"}));
        QVERIFY(QFile::exists(e.m.root() + "data/Rotations/Five one.dat"));
    }

    void theCheckMarksAnOverlapOnTheEditorOnly()
    {
        RotationEditor e;
        // Taken before the check is switched on, so it can be compared with the picture while the
        // check is shown.
        const QImage plain = e.w->editorPicture();
        e.w->action("Rotation/Check rotation")->trigger();
        QVERIFY(e.w->rotationCheckShown());
        QCOMPARE(e.w->rotationStatusText(), QString("Rotation 1 (receive): legal"));
        // A legal position gives nothing to draw, so the picture must be pixel-identical.
        QCOMPARE(e.w->editorPicture(), plain);  // nothing to mark

        // The middle at 3 steps behind the libero standing in at 6: a front-back fault.
        const PartRow libero = e.player("L");
        PartRow middle = e.player("M1");
        kztype v = valuesOf(middle);
        // Places the middle 30 units past the libero in y while leaving x unchanged, which
        // produces the front-back fault the status text names.
        v.y1 = libero.y1 + 30;
        UpdatePart(e.w->data(), e.drawing(), middle.Partnr, v);
        // The part was changed straight in the data, so the play is redrawn before the verdict is
        // read.
        e.w->showplay();
        QCOMPARE(e.w->rotationStatusText(),
                 QString("Fault: M1 (position 3) and L (position 6): front-back (rotation 1, receive)"));
        // At the window's smallest size the verdict is shown whole, left of the tool hint.
        e.w->resize(e.w->minimumSize());
        // Lets the resize and the status-bar layout settle before the label widths are measured.
        QApplication::processEvents();
        const auto* status = e.w->findChild<QLabel*>("rotationStatus");
        const auto* hint = e.w->findChild<QLabel*>("toolHint");
        QVERIFY(status && hint && status->isVisible());
        // On failure, the message prints the available width and the width the text needs.
        QVERIFY2(status->contentsRect().width() >= status->fontMetrics().horizontalAdvance(status->text()),
                 qPrintable(QString("%1 of %2").arg(status->contentsRect().width())
                                .arg(status->fontMetrics().horizontalAdvance(status->text()))));
        QVERIFY(status->x() < hint->x());
        const QImage marked = e.w->editorPicture();
        // Rendered while the check is still shown; it is compared further down with a render made
        // after the check is turned off.
        const QImage renderedWithCheck = getimageCopy(e);

        e.w->action("Rotation/Check rotation")->trigger();
        QVERIFY(!e.w->rotationCheckShown());
        QVERIFY(e.w->rotationStatusText().isEmpty());
        const QImage unmarked = e.w->editorPicture();
        // The rings and the line are red over what the drawing shows (the libero's red disc too).
        QVERIFY2(redPixels(marked) - redPixels(unmarked) > 50,
                 qPrintable(QString("%1 %2").arg(redPixels(marked)).arg(redPixels(unmarked))));
        // The drawing itself, as every export and print paints it, never carries the marks.
        QCOMPARE(getimageCopy(e), renderedWithCheck);
    }

    void rotateIsOneUndoStep()
    {
        RotationEditor e;
        const QStringList before = e.spots();
        QCOMPARE(e.mark(), 1);
        e.w->action("Rotation/Rotate")->trigger();
        QCOMPARE(e.mark(), 2);
        // The rotate changes player positions as well as the mark, and the result must still pass
        // the check against the play's sheet.
        QVERIFY(e.spots() != before);
        const auto sheet = PlayRotationSheet(e.w->data(), "Rotations", "Five one");
        QVERIFY(checkSequenceRotation(e.w->data(), e.w->currentSequence(), *sheet).check.legal());
        // A single undo must restore both the positions and the mark to rotation 1, so Rotate is
        // recorded as one step.
        e.w->action("Edit/&Undo")->trigger();
        QCOMPARE(e.spots(), before);
        QCOMPARE(e.mark(), 1);
        e.w->action("Edit/&Redo")->trigger();
        QCOMPARE(e.mark(), 2);
    }

    void theSheetWindowKeepsTheRulesAndTheMark()
    {
        RotationEditor e;
        whenShown<RotationSheetWindow>([&e](RotationSheetWindow* d) {
            // F1 in the sheet window records the help topic on the machine, which the next line
            // reads back.
            QTest::keyClick(d, Qt::Key_F1);
            QCOMPARE(e.m.helpTopics.value(0), QString("rotation"));
            QCOMPARE(d->lineupEdit(1)->text(), QString("S"));
            d->rulesBox()->setCurrentIndex(1);
            d->rotationBox()->setCurrentIndex(4);
            d->phaseBox()->setCurrentIndex(1);  // serve
            d->accept();
        });
        // A print preview may follow the accept; it is rejected so the action returns.
        whenShownNext<PrintPreviewWindow>([](PrintPreviewWindow* p) { p->reject(); });
        e.w->action("Rotation/Rotation sheet…")->trigger();
        // Rules index 1 is stored as the classic rule set.
        QCOMPARE(PlayRotationSheet(e.w->data(), "Rotations", "Five one")->rules, RuleSet::Classic);
        QCOMPARE(SequenceRotationMark(e.w->data(), e.w->currentSequence()),
                 (std::optional<SequenceMark>{SequenceMark{4, ServePhase::Serve}}));
        // A lineup label twice is refused with a reason and the window stays open.
        whenShown<RotationSheetWindow>([&e](RotationSheetWindow* d) {
            d->lineupEdit(2)->setText("S");
            d->accept();
            QVERIFY(d->isVisible());
            QVERIFY(e.m.front.messages.last().contains("twice"));
        });
        e.w->action("Rotation/Rotation sheet…")->trigger();
    }

    void thePrintWindowPrintsTheRotationSheetOnOnePage()
    {
        RotationEditor e;
        const QString pdf = e.m.dir.path() + "sheet.pdf";
        bool seen = false;
        whenShown<PrintWindow>([&](PrintWindow* d) {
            seen = true;
            child<QRadioButton>(d, "rotationSheet")->setChecked(true);
            // Checking the radio button changes the options the window reports at once.
            QCOMPARE(d->chosenOptions().layout, PrintOptions::Layout::RotationSheet);
            whenShown<PrintPreviewWindow>([&](PrintPreviewWindow* p) {
                // QTRY_COMPARE keeps polling until the preview reports one page or the timeout
                // passes.
                QTRY_COMPARE(p->pageCount(), 1);
                whenShown<QFileDialog>([&](QFileDialog* f) {
                    f->selectFile(pdf);
                    QMetaObject::invokeMethod(f, "accept");
                });
                p->savePdfAction()->trigger();
                p->reject();
            });
            // OK opens the preview whose callback is registered above. That callback saves the PDF
            // and closes the preview before lastResult is read.
            QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
            QVERIFY(d->lastResult().ok);
            QTest::mouseClick(child<QPushButton>(d, "cancel"), Qt::LeftButton);
        });
        // Returns only after the callback clicks cancel, so seen and the PDF are settled by the
        // next line.
        e.w->printCommand();
        QVERIFY(seen);
        QCOMPARE(pdfPages(pdf), 1);
        // The one-off choice is not kept: the window opens on rows or columns next time.
        QCOMPARE(LoadPrintOptions(e.w->data()).layout == PrintOptions::Layout::RotationSheet, false);
    }

    // Runs the same scenario once with the older print form and once with the print window, each
    // with a new fixture.
    void theSheetWindowEndsInTheSheetAsItPrints()
    {
        // Whichever print form the coach uses, on that form's paper.
        const struct {
            bool olderForm;
            const char* paper;
        } forms[] = {{false, "(letter)"}, {true, "(A4)"}};
        for (const auto& form : forms) {
            const QString which = form.olderForm ? "older form" : "print window";
            RotationEditor e;
            // The "Oldprint" parameter selects which print form is used.
            e.w->data().SetParam("Oldprint", "", form.olderForm, 0);
            PrintParams older = e.w->data().GetPrintParams();
            // A4 is set in the stored print parameters for both forms. Only the older form is
            // expected to end on A4; the print window run expects letter.
            older.A4 = true;
            e.w->data().SetPrintParams(older);
            // Moves off the starting sequence, so the check that the coach comes back to the same
            // drawing is not met by the default.
            e.w->stepSequence(true);
            const int sequence = e.w->currentSequence();
            const QString pdf = e.m.dir.path() + "sheet.pdf";
            int previews = 0;
            whenShown<RotationSheetWindow>([](RotationSheetWindow* d) {
                d->rulesBox()->setCurrentIndex(1);  // classic: it shows on the sheet
                d->accept();
            });
            whenShownNext<PrintPreviewWindow>([&](PrintPreviewWindow* p) {
                ++previews;
                QTRY_COMPARE(p->pageCount(), 1);
                // No printer here: the preview saves the page, and would print it with one.
                QVERIFY(!p->printAction()->isVisible());
                QVERIFY(p->savePdfAction()->isEnabled());
                whenShown<QFileDialog>([&](QFileDialog* f) {
                    f->selectFile(pdf);
                    QMetaObject::invokeMethod(f, "accept");
                });
                p->savePdfAction()->trigger();
                p->reject();
            });
            e.w->action("Rotation/Rotation sheet…")->trigger();
            QVERIFY2(previews == 1, qPrintable(which));
            QVERIFY2(pdfPages(pdf) == 1, qPrintable(which));
            QProcess text;
            // Extracts the PDF text with its layout kept and writes it to standard output ("-"),
            // so the sheet's words can be searched.
            text.start("pdftotext", {"-layout", pdf, "-"});
            text.waitForFinished(60000);
            const QString words = QString::fromUtf8(text.readAllStandardOutput());
            for (const char* shown : {"Five one", "Rules classic", "Rotation 1: legal", "Rotation 6: legal"})
                QVERIFY2(words.contains(shown), qPrintable(which + ": " + shown + "\n" + words));
            QProcess info;
            info.start("pdfinfo", {pdf});
            info.waitForFinished(60000);
            // The page-size line pdfinfo prints names the paper in parentheses, such as "(A4)".
            QVERIFY2(QString::fromUtf8(info.readAllStandardOutput()).contains(form.paper), qPrintable(which));
            // The coach is back on the drawing they were on, the sheet kept in the play's file.
            QCOMPARE(e.w->loadedPlay(), QString("Five one"));
            QCOMPARE(e.w->currentSequence(), sequence);
            QCOMPARE(PlayRotationSheet(e.w->data(), "Rotations", "Five one")->rules, RuleSet::Classic);

            // Cancel shows no sheet.
            whenShown<RotationSheetWindow>([](RotationSheetWindow* d) { d->reject(); });
            // The guarded pointer lets the pending hook be deleted after the action returns.
            // Without that, it could fire on a later preview, including one in the next loop pass.
            const QPointer<QTimer> watch =
                whenShownNext<PrintPreviewWindow>([&](PrintPreviewWindow*) { ++previews; });
            e.w->action("Rotation/Rotation sheet…")->trigger();
            delete watch.data();
            // Still 1 from the first run: cancelling the sheet window opened no preview.
            QCOMPARE(previews, 1);
        }
    }

    void theMenuIsOnTheEditDrawingPageOnly()
    {
        RotationEditor e;
        // The menu's own action controls whether it shows in the menu bar, so its visibility
        // follows the current page.
        QVERIFY(e.w->menu("Rotation")->menuAction()->isVisible());
        e.w->pages()->setCurrentIndex(MainWindow::Overview);
        QVERIFY(!e.w->menu("Rotation")->menuAction()->isVisible());
    }

private:
    // Renders the current sequence onto a white RGB32 image at scale 1.0 with a fresh RenderState.
    // It uses getimage, the same call that paints exports and prints, so its output shows only
    // what the drawing itself holds.
    static QImage getimageCopy(RotationEditor& e)
    {
        QImage image(289, 361, QImage::Format_RGB32);
        image.fill(Qt::white);
        RenderState state;
        getimage(image, e.w->data(), state, e.w->currentSequence(), 1.0);
        return image;
    }
};

// Generates main() for the test class. The .moc include is needed because Q_OBJECT is declared in
// this .cpp file.
QTEST_MAIN(RotationWindowTest)
#include "rotation_window_test.moc"
