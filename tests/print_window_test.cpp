// The print windows: opened from the main window, their settings, the preview
// and the PDF saved from it on a machine without a printer.

#include "gui_support.h"
#include "publish/print_preview_window.h"
#include "publish/older_print_window.h"
#include "publish/print_mode_dialog.h"
#include "publish/print_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Adds five sequences to the play on screen; the sequences that print (the
// animation-only one is left out).
int addFiveSequences(MainWindow& w)
{
    // The text page is shown before sequences are added.
    w.pages()->setCurrentIndex(MainWindow::EditText);
    for (int i = 0; i < 5; ++i)
        w.addSequence();
    int visible = 0;
    // Counts only sequences that are not animation-only. Fast break has 2 sequences, the second
    // animation-only, so after five more there are 7 and the count is 6.
    for (int s = 1; s <= w.data().SequenceCount(); ++s)
        visible += w.data().IsAnimationOnly(s) ? 0 : 1;
    return visible;
}

} // namespace

class PrintWindowTest : public QObject {
    Q_OBJECT

private slots:
    void previewsACategoryAndSavesItAsPdf()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        w->pages()->setCurrentIndex(MainWindow::EditDrawing);
        // Stepping to sequence 2 makes the later check meaningful: printing must bring the window
        // back to it.
        w->stepSequence(true);
        QCOMPARE(w->currentSequence(), 2);
        const QString pdf = m.dir.path() + "category.pdf";
        int previewPages = 0;
        bool sawPrintWindow = false;
        whenShown<PrintWindow>([&](PrintWindow* d) {
            sawPrintWindow = true;
            QCOMPARE(d->windowTitle(), QString("Prepare Print"));
            QTest::keyClick(d, Qt::Key_F1);
            QCOMPARE(m.helpTopics, QStringList{"print"});
            // No printer here: the preview is the only way, and it cannot print.
            QVERIFY(!d->printerInstalled());
            QVERIFY(child<QCheckBox>(d, "preview")->isChecked());
            QVERIFY(!child<QCheckBox>(d, "preview")->isEnabled());
            QCOMPARE(child<QLineEdit>(d, "header")->text(), QString("Playbook"));
            QVERIFY(!child<QCheckBox>(d, "listOnly")->isVisibleTo(d));
            QCOMPARE(child<QSpinBox>(d, "columnCount")->maximum(), 3);  // Letter paper
            child<QRadioButton>(d, "category")->setChecked(true);
            child<QRadioButton>(d, "rows")->setChecked(true);
            // A column count of 3 is allowed because the maximum on Letter paper is 3.
            child<QSpinBox>(d, "columnCount")->setValue(3);  // a count means columns
            QVERIFY(child<QRadioButton>(d, "columns")->isChecked());
            child<QSpinBox>(d, "columnCount")->setValue(2);
            child<QCheckBox>(d, "contents")->setChecked(true);
            // The header is typed with spaces around it; it is stored trimmed as "Attack book".
            child<QLineEdit>(d, "header")->setText("  Attack book  ");

            // This handler runs when OK opens the preview, inside the print window's handler.
            whenShown<PrintPreviewWindow>([&](PrintPreviewWindow* p) {
                QVERIFY(!p->printAction()->isVisible());
                // QTRY_VERIFY polls until the preview has more than one page, since the page count
                // may not be ready when the window shows.
                QTRY_VERIFY(p->pageCount() > 1);
                previewPages = p->pageCount();
                whenShown<QFileDialog>([&](QFileDialog* f) {
                    f->selectFile(pdf);
                    // accept is invoked through the meta-object system so the file dialog closes
                    // with the chosen PDF path.
                    QMetaObject::invokeMethod(f, "accept");
                });
                p->savePdfAction()->trigger();
                p->reject();
            });
            QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
            // After a preview the window stays for another go.
            QVERIFY(d->isVisible());
            QVERIFY(d->lastResult().ok);
            // The result of the preview reports the same page count the preview showed.
            QCOMPARE(d->lastResult().pages, previewPages);
            QTest::mouseClick(child<QPushButton>(d, "cancel"), Qt::LeftButton);
        });
        w->printCommand();
        QVERIFY(sawPrintWindow);
        // Any message shown during printing fails the test and is listed, joined by '|'.
        QVERIFY2(m.front.messages.isEmpty(), qPrintable(m.front.messages.join('|')));
        // The saved PDF has as many pages as the preview.
        QCOMPARE(pdfPages(pdf), previewPages);

        // The choices are kept; the forced preview is not.
        const TData1& data = w->data();
        QVERIFY(data.GetParam("Prconten").flag);
        QVERIFY(data.GetParam("Prcolpri").flag);
        // Prcolpri holds the last column count chosen, 2.
        QCOMPARE(data.GetParam("Prcolpri").number, 2);
        // The preview was forced only because there is no printer, so Prprevie is not stored as
        // on.
        QVERIFY(!data.GetParam("Prprevie").flag);
        QCOMPARE(data.GetParam("Headtext").text, QString("Attack book"));

        // The coach is back on the play and sequence they printed from.
        QCOMPARE(w->loadedPlay(), QString("Fast break"));
        QCOMPARE(w->data().SequenceCount(), 2);
        QCOMPARE(w->currentSequence(), 2);
        QCOMPARE(w->sequenceField()->text(), QString("2 of 2"));
    }

    void thePlayListPageOpensTheListWindow()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        w->addPlayToList();
        w->playList().title = "Tuesday practice";
        w->pages()->setCurrentIndex(MainWindow::PlayListPage);
        bool seen = false;
        whenShown<PrintWindow>([&](PrintWindow* d) {
            seen = true;
            // On the play-list page, printing opens the same window class with the list title and
            // "printlist" help.
            QCOMPARE(d->windowTitle(), QString("Print Play List"));
            QTest::keyClick(d, Qt::Key_F1);
            QTest::mouseClick(child<QPushButton>(d, "help"), Qt::LeftButton);
            QCOMPARE(m.helpTopics, (QStringList{"printlist", "printlist"}));
            QVERIFY(child<QCheckBox>(d, "listOnly")->isVisibleTo(d));
            QVERIFY(child<QCheckBox>(d, "categoryPage")->isChecked());  // on unless changed
            QVERIFY(!child<QWidget>(d, "selection")->isVisibleTo(d));
            // The selection and header controls are hidden; the header text comes from the list's
            // title.
            QVERIFY(!child<QLineEdit>(d, "header")->isVisibleTo(d));
            const PrintOptions o = d->chosenOptions();
            QCOMPARE(o.selection, PrintOptions::Selection::List);
            QCOMPARE(o.listed.size(), 1);
            // Each listed entry is a pair whose second part is the play name.
            QCOMPARE(o.listed.value(0).second, QString("Fast break"));
            QCOMPARE(o.headerText, QString("Tuesday practice"));
            // Ticking newspaper columns chooses the columns layout.
            child<QRadioButton>(d, "rows")->setChecked(true);
            child<QCheckBox>(d, "newspaper")->setChecked(true);
            QCOMPARE(d->chosenOptions().layout, PrintOptions::Layout::Newspaper);
            child<QCheckBox>(d, "listOnly")->setChecked(true);
            // The window is rejected, yet the list choices below are stored.
            d->reject();
        });
        w->printCommand();
        QVERIFY(seen);
        QVERIFY(w->data().GetParam("Pqlstonl").flag);
        QVERIFY(w->data().GetParam("Pqnewspa").flag);
        // The list window keeps its own keys (Pq...); Prlstonl of the category window is left off.
        QVERIFY(!w->data().GetParam("Prlstonl").flag);
    }

    void oldPrintOpensTheOlderWindowWithItsSixDesigns()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        QCOMPARE(addFiveSequences(*w), 6);
        // The Oldprint flag makes the print command open the older window.
        w->data().SetParam("Oldprint", "", true, 0);

        bool seen = false;
        whenShown<OlderPrintWindow>([&](OlderPrintWindow* d) {
            seen = true;
            QCOMPARE(d->windowTitle(), QString("Prepare print"));
            // The stored choices of a first start.
            QVERIFY(child<QRadioButton>(d, "rows")->isChecked());
            QVERIFY(child<QRadioButton>(d, "letter")->isChecked());
            QVERIFY(child<QRadioButton>(d, "currentPlay")->isChecked());
            QCOMPARE(child<QSpinBox>(d, "fontSize")->value(), 9);
            QCOMPARE(child<QSpinBox>(d, "quality")->value(), 2);
            QCOMPARE(child<QLineEdit>(d, "header")->text(), QString("Playbook"));
            // The header field takes at most 15 characters.
            QCOMPARE(child<QLineEdit>(d, "header")->maxLength(), 15);
            // Print mode 3 is the starting mode; the mode dialog opens with mode3 checked.
            QCOMPARE(d->printMode(), 3);
            QTest::keyClick(d, Qt::Key_F1);
            QTest::mouseClick(child<QPushButton>(d, "help"), Qt::LeftButton);
            whenShown<PrintModeDialog>([&](PrintModeDialog* p) {
                QCOMPARE(p->windowTitle(), QString("Choose printmode"));
                QVERIFY(child<QRadioButton>(p, "mode3")->isChecked());
                QTest::keyClick(p, Qt::Key_F1);
                child<QRadioButton>(p, "mode4")->setChecked(true);
                p->accept();
            });
            QTest::mouseClick(child<QPushButton>(d, "printMode"), Qt::LeftButton);
            QCOMPARE(d->printMode(), 4);
            // F1 and Help in the older window give "oldprint" twice; F1 in the mode dialog adds
            // "printmode".
            QCOMPARE(m.helpTopics, (QStringList{"oldprint", "oldprint", "printmode"}));

            // Each design on its paper: three rows blocks a page, two pictures a
            // page side by side, a page for every sequence.
            const struct {
                const char *layout, *paper;
                int pages;
                const char* size;
            } designs[] = {
                {"rows", "a4", 2, "(A4)"},       {"rows", "letter", 2, "(letter)"},
                {"columns", "a4", 3, "(A4)"},    {"columns", "letter", 3, "(letter)"},
                {"fullPage", "a4", 6, "(A4)"},   {"fullPage", "letter", 6, "(letter)"},
            };
            for (const auto& design : designs) {
                const QString what = QString(design.layout) + " " + design.paper;
                child<QRadioButton>(d, design.layout)->setChecked(true);
                child<QRadioButton>(d, design.paper)->setChecked(true);
                const QString pdf = m.dir.path() + QString(design.layout) + design.paper + ".pdf";
                // A high-resolution PDF printer with no margins; printOn prints straight to it
                // with no dialog.
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                printer.setPageMargins(QMarginsF(0, 0, 0, 0));
                const PrintResult r = d->printOn(printer);
                QVERIFY2(r.ok, qPrintable(what + ": " + r.error));
                // The printed play is named as category and play, "Attack/Fast break".
                QCOMPARE(r.plays, QStringList{"Attack/Fast break"});
                QVERIFY2(pdfPages(pdf) == design.pages, qPrintable(what + ": " + QString::number(pdfPages(pdf))));
                // The page header carries the header text.
                QProcess text;
                // pdftotext prints the first page's text to standard output; the tools pdftotext
                // and pdfinfo must be installed, and each run gets up to 60 seconds.
                text.start("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
                text.waitForFinished(60000);
                QVERIFY2(QString::fromUtf8(text.readAllStandardOutput()).contains("Playbook"), qPrintable(what));
                QProcess info;
                info.start("pdfinfo", {pdf});
                info.waitForFinished(60000);
                const QString out = QString::fromUtf8(info.readAllStandardOutput());
                // pdfinfo's "Page size:" line ends with the paper name in brackets, "(A4)" or
                // "(letter)".
                QVERIFY2(out.contains(QRegularExpression("Page size:.*" + QRegularExpression::escape(design.size))),
                         qPrintable(what + "\n" + out));
            }
            child<QRadioButton>(d, "a4")->setChecked(true);
            child<QRadioButton>(d, "fullPage")->setChecked(true);
            child<QSpinBox>(d, "fontSize")->setValue(12);
            child<QSpinBox>(d, "quality")->setValue(5);
            child<QLineEdit>(d, "header")->setText("Tuesday");
            QTest::mouseClick(child<QPushButton>(d, "cancel"), Qt::LeftButton);
        });
        w->printCommand();
        QVERIFY(seen);
        // The choices are kept, Cancel or not, in the older window's own settings.
        const PrintParams kept = w->data().GetPrintParams();
        QVERIFY(kept.Fullpage);
        QVERIFY(!kept.Rows);
        QVERIFY(kept.A4);
        QCOMPARE(kept.Fontsize, 12);
        QCOMPARE(kept.Quality, 5);
        QCOMPARE(kept.Printmod, 4);
        QCOMPARE(kept.Headtext, QString("Tuesday"));
        // Prprevie belongs to the newer window and stays off.
        QCOMPARE(w->data().GetParam("Prprevie").flag, false);  // the other window's are untouched
    }

    void thePreviewCountsThePagesItGoesTo()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        QCOMPARE(addFiveSequences(*w), 6);
        w->data().SetParam("Oldprint", "", true, 0);
        bool seen = false;
        whenShown<OlderPrintWindow>([&](OlderPrintWindow* d) {
            // With 6 printing sequences, full page gives 6 pages.
            child<QRadioButton>(d, "fullPage")->setChecked(true);  // a page for every sequence
            child<QRadioButton>(d, "preview")->setChecked(true);
            whenShown<PrintPreviewWindow>([&](PrintPreviewWindow* p) {
                seen = true;
                // QTRY_COMPARE polls until the preview has all 6 pages.
                QTRY_COMPARE(p->pageCount(), 6);
                auto* counter = child<QLabel>(p, "page");
                QCOMPARE(counter->text(), QString("Page 1 of 6"));
                // Each way through the pages, the counter names the page shown.
                const struct {
                    const char* button;
                    int page;
                } steps[] = {{"Next page", 2}, {"Next page", 3}, {"Last page", 6}, {"Previous page", 5},
                             {"First page", 1}, {"Previous page", 1}};
                for (const auto& step : steps) {
                    QAction* button = nullptr;
                    // Looks up the action by its text; if several share a text, the last one found
                    // is used.
                    for (QAction* a : p->findChildren<QAction*>())
                        if (a->text() == QLatin1String(step.button))
                            button = a;
                    QVERIFY2(button, step.button);
                    button->trigger();
                    QCOMPARE(p->preview()->currentPage(), step.page);
                    QCOMPARE(counter->text(), QString("Page %1 of 6").arg(step.page));
                }
                p->reject();
            });
            // OK opens the preview; once the preview closes, the print window is rejected so that
            // printCommand returns.
            QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
            d->reject();
        });
        w->printCommand();
        QVERIFY(seen);
    }

    void everyPrintHelpTopicHasItsPage()
    {
        // TACTIVO_HELP_DIR is a macro giving the help folder at build time.
        const QString help = QStringLiteral(TACTIVO_HELP_DIR);
        for (const char* topic : {"print", "printlist", "oldprint", "printmode"})
            QVERIFY2(QFile::exists(help + "/" + topic + ".html"), topic);
    }
};

QTEST_MAIN(PrintWindowTest)
#include "print_window_test.moc"
