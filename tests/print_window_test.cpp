// The print windows: opened from the main window, their settings, the preview
// and the PDF saved from it on a machine without a printer.

#include "gui_support.h"
#include "publish/print_preview_window.h"
#include "publish/print_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace tactivo;
using namespace tactivo::test;

class PrintWindowTest : public QObject {
    Q_OBJECT

private slots:
    void previewsACategoryAndSavesItAsPdf()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        w->pages()->setCurrentIndex(MainWindow::EditDrawing);
        w->stepSequence(true);
        QCOMPARE(w->currentSequence(), 2);
        const QString pdf = m.dir.path() + "category.pdf";
        int previewPages = 0;
        bool sawPrintWindow = false;
        whenShown<PrintWindow>([&](PrintWindow* d) {
            sawPrintWindow = true;
            QCOMPARE(d->windowTitle(), QString("Prepare Print"));
            // No printer here: the preview is the only way, and it cannot print.
            QVERIFY(!d->printerInstalled());
            QVERIFY(child<QCheckBox>(d, "preview")->isChecked());
            QVERIFY(!child<QCheckBox>(d, "preview")->isEnabled());
            QCOMPARE(child<QLineEdit>(d, "header")->text(), QString("Playbook"));
            QVERIFY(!child<QCheckBox>(d, "listOnly")->isVisibleTo(d));
            QCOMPARE(child<QSpinBox>(d, "columnCount")->maximum(), 3);  // Letter paper
            child<QRadioButton>(d, "category")->setChecked(true);
            child<QRadioButton>(d, "rows")->setChecked(true);
            child<QSpinBox>(d, "columnCount")->setValue(3);  // a count means columns
            QVERIFY(child<QRadioButton>(d, "columns")->isChecked());
            child<QSpinBox>(d, "columnCount")->setValue(2);
            child<QCheckBox>(d, "contents")->setChecked(true);
            child<QLineEdit>(d, "header")->setText("  Attack book  ");

            whenShown<PrintPreviewWindow>([&](PrintPreviewWindow* p) {
                QVERIFY(!p->printAction()->isVisible());
                QTRY_VERIFY(p->pageCount() > 1);
                previewPages = p->pageCount();
                whenShown<QFileDialog>([&](QFileDialog* f) {
                    f->selectFile(pdf);
                    QMetaObject::invokeMethod(f, "accept");
                });
                p->savePdfAction()->trigger();
                p->reject();
            });
            QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
            // After a preview the window stays for another go.
            QVERIFY(d->isVisible());
            QVERIFY(d->lastResult().ok);
            QCOMPARE(d->lastResult().pages, previewPages);
            QTest::mouseClick(child<QPushButton>(d, "cancel"), Qt::LeftButton);
        });
        w->printCommand();
        QVERIFY(sawPrintWindow);
        QVERIFY2(m.front.messages.isEmpty(), qPrintable(m.front.messages.join('|')));
        QCOMPARE(pdfPages(pdf), previewPages);

        // The choices are kept; the forced preview is not.
        const TData1& data = w->data();
        QVERIFY(data.GetParam("Prconten").flag);
        QVERIFY(data.GetParam("Prcolpri").flag);
        QCOMPARE(data.GetParam("Prcolpri").number, 2);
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
            QCOMPARE(d->windowTitle(), QString("Print Play List"));
            QVERIFY(child<QCheckBox>(d, "listOnly")->isVisibleTo(d));
            QVERIFY(child<QCheckBox>(d, "categoryPage")->isChecked());  // on unless changed
            QVERIFY(!child<QWidget>(d, "selection")->isVisibleTo(d));
            QVERIFY(!child<QLineEdit>(d, "header")->isVisibleTo(d));
            const PrintOptions o = d->chosenOptions();
            QCOMPARE(o.selection, PrintOptions::Selection::List);
            QCOMPARE(o.listed.size(), 1);
            QCOMPARE(o.listed.value(0).second, QString("Fast break"));
            QCOMPARE(o.headerText, QString("Tuesday practice"));
            // Ticking newspaper columns chooses the columns layout.
            child<QRadioButton>(d, "rows")->setChecked(true);
            child<QCheckBox>(d, "newspaper")->setChecked(true);
            QCOMPARE(d->chosenOptions().layout, PrintOptions::Layout::Newspaper);
            child<QCheckBox>(d, "listOnly")->setChecked(true);
            d->reject();
        });
        w->printCommand();
        QVERIFY(seen);
        QVERIFY(w->data().GetParam("Pqlstonl").flag);
        QVERIFY(w->data().GetParam("Pqnewspa").flag);
        QVERIFY(!w->data().GetParam("Prlstonl").flag);
    }
};

QTEST_MAIN(PrintWindowTest)
#include "print_window_test.moc"
