// The export windows opened from the main window: their tabs and check boxes
// per mode, a category as one web page with every picture it names, a PDF
// booklet with its contents page, a play's animation within a page, and the
// settings each window keeps.

#include "gui_support.h"
#include "publish/export_category_window.h"
#include "publish/export_quick_list_window.h"
#include "publish/export_tabs.h"
#include "ui/desktop_programs.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QRegularExpression>
#include <QUrl>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Collects the tab captions in index order, from 0 up to count() - 1, so they can be compared as a
// whole list with a case's expected tabs; a window with no tabs gives an empty list.
QStringList tabCaptions(const ExportTabs* tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

// Exports the tab `tab` of the window the main window opens with `command` into
// `path`, after `prepare` has set the window's controls; gives the file
// dialog's proposed name and folder.
struct Proposal {
    // The name is only the file name of the dialog's first selected file. The folder is the
    // absolute directory with a trailing "/" so that it compares equal to paths built as
    // m.dir.path() + "documents/".
    QString name, folder;
};

// Both handlers are registered before the action that shows their window: the export window
// appears from inside trigger(), and the file dialog appears from inside the click on "ok". If the
// export window never shows, the returned Proposal stays empty.
Proposal exportThrough(MainWindow& w, const QString& command, ExportTab tab, const QString& path,
                       const std::function<void(TExportCategoryForm*)>& prepare = {})
{
    Proposal proposal;
    bool shown = false;
    whenShown<TExportCategoryForm>([&](TExportCategoryForm* d) {
        shown = true;
        // The opener is replaced by a no-op so that an export never launches a browser. This is
        // done before prepare runs, so a test can install its own opener there and collect the
        // URLs.
        d->setOpener([](const QUrl&) {});
        d->tabs()->setActiveTab(tab);
        if (prepare)
            prepare(d);
        whenShown<QFileDialog>([&](QFileDialog* f) {
            // The proposal is read before selectFile(path), which changes the selection; swapping
            // these two lines would report the test's own path instead of the window's suggestion.
            proposal = {QFileInfo(f->selectedFiles().value(0)).fileName(), f->directory().absolutePath() + "/"};
            f->selectFile(path);
            QMetaObject::invokeMethod(f, "accept");
        });
        // The click opens the file dialog, which the nested handler accepts. Once the export is
        // done, the window is expected to have closed.
        QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
        QVERIFY(!d->isVisible());
    });
    w.action(command)->trigger();
    // A warning is used here instead of QVERIFY, because QVERIFY returns from the function on
    // failure and so cannot be used in a function that returns a Proposal.
    if (!shown)
        qWarning("the export window did not show");
    return proposal;
}

// The pictures a page names, as files beside it.
QStringList picturesOf(const QString& page)
{
    QStringList out;
    const QString html = QString::fromUtf8(readBytes(page));
    // Matches only img tags written exactly as <img src="..."> with double quotes. The captured
    // paths are relative to the page, in page order, and duplicates are kept.
    const QRegularExpression source("<img src=\"([^\"]+)\"");
    for (auto it = source.globalMatch(html); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

} // namespace

class ExportWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theTabsAndBoxesFollowWhatIsExported()
    {
        // page is the main-window page selected before the command runs. play marks the
        // single-play export, and list marks the play-list window, which is the only case expected
        // to be a TExportQuickListForm.
        struct Case {
            const char* command;
            int page;
            const char* caption;
            QStringList tabs;
            bool play, list;
        };
        const Case cases[] = {
            {"File/Export/&Play...", MainWindow::Overview, "Export Play", {"HTML", "PDF", "GIF", "FLASH"}, true, false},
            {"File/Export/&Category ...", MainWindow::Overview, "Export Category", {"HTML", "PDF"}, false, false},
            {"File/&Export ...", MainWindow::PlayListPage, "Export Play List", {"HTML", "PDF"}, false, true},
        };
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        // Puts the loaded play on the play list before the play-list case is triggered.
        w->addPlayToList();
        for (const Case& c : cases) {
            w->pages()->setCurrentIndex(c.page);
            bool shown = false;
            // A handler is registered for each case. The shown flag turns a window that never
            // opens into a failure that names the caption.
            whenShown<TExportCategoryForm>([&](TExportCategoryForm* d) {
                shown = true;
                QCOMPARE(d->windowTitle(), QString(c.caption));
                QCOMPARE(qobject_cast<TExportQuickListForm*>(d) != nullptr, c.list);
                QCOMPARE(tabCaptions(d->tabs()), c.tabs);
                // Shown on its tab, whichever tab is on top.
                auto shownOnTab = [d](const char* name) { return !child<QWidget>(d, name)->isHidden(); };
                // isHidden reads the widget's own flag, so these checks hold even while the
                // widget's tab is not on top. The four controls are hidden for a play and shown
                // for a category or list.
                for (const char* name : {"onePage", "htmlContents", "pdfContents", "playPage"})
                    QVERIFY2(shownOnTab(name) == !c.play, name);
                QCOMPARE(shownOnTab("categoryPage"), c.list);
                // Whether the reader option shows depends on the machine running the test.
                QCOMPARE(shownOnTab("pdfReader"), pdfReaderInstalled());
                // The contents belong to the one page.
                auto* onePage = child<QCheckBox>(d, "onePage");
                // Unchecking onePage disables htmlContents and checking it enables it again, so
                // the contents option is only available for a single-page export.
                onePage->setChecked(false);
                QVERIFY(!child<QWidget>(d, "htmlContents")->isEnabled());
                onePage->setChecked(true);
                QVERIFY(child<QWidget>(d, "htmlContents")->isEnabled());
                QTest::mouseClick(child<QPushButton>(d, "help"), Qt::LeftButton);
                QTest::mouseClick(child<QPushButton>(d, "cancel"), Qt::LeftButton);
                QVERIFY(!d->isVisible());
            });
            w->action(c.command)->trigger();
            QVERIFY2(shown, c.caption);
        }
        QCOMPARE(m.helpTopics, QStringList(3, "exportcategory"));
        QVERIFY(QFile::exists(QStringLiteral(TACTIVO_HELP_DIR) + "/exportcategory.html"));
        QVERIFY2(m.front.messages.isEmpty(), qPrintable(m.front.messages.join('|')));
    }

    void aCategoryOnOnePageWritesEveryPictureItNames()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        w->pages()->setCurrentIndex(MainWindow::EditDrawing);
        w->stepSequence(true);
        const QString documents = m.dir.path() + "documents/";
        const QString page = documents + "attack.html";
        QList<QUrl> opened;
        const Proposal proposal =
            exportThrough(*w, "File/Export/&Category ...", ExportTab::Html, page, [&](TExportCategoryForm* d) {
                child<QCheckBox>(d, "onePage")->setChecked(true);
                child<QCheckBox>(d, "htmlContents")->setChecked(true);
                child<QCheckBox>(d, "htmlBrowse")->setChecked(true);
                d->setOpener([&](const QUrl& url) { opened << url; });
            });
        QCOMPARE(proposal.name, QString("attack.html"));
        QCOMPARE(proposal.folder, documents);
        QVERIFY2(m.front.messages.isEmpty(), qPrintable(m.front.messages.join('|')));

        const QString html = QString::fromUtf8(readBytes(page));
        QVERIFY(html.contains("<title>Volleyball: Attack</title>"));
        const QStringList plays = w->data().PlayNames("Attack");
        QVERIFY(plays.contains("Fast break"));
        for (const QString& play : plays)
            QVERIFY2(html.contains("<b>" + play + "</b>"), qPrintable(play));
        const QStringList pictures = picturesOf(page);
        // Strictly more pictures than plays: the header's rule adds one on top of the plays'
        // pictures.
        QVERIFY(pictures.size() > plays.size());  // the header's rule, and pictures of every play
        for (const QString& picture : pictures) {
            // Pictures go into a folder named after the page, so attack.html uses "attack/", and
            // every one must exist on disk.
            QVERIFY2(picture.startsWith("attack/"), qPrintable(picture));
            QVERIFY2(QFile::exists(documents + picture), qPrintable(picture));
        }
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(page)});

        // The folder and the tab's settings are kept.
        QCOMPARE(w->data().GetParam("Expcahtm").text, documents);
        QVERIFY(w->data().GetParam("Htmcabro").flag);
        QVERIFY(w->data().GetParam("Expcapdf").text.isEmpty());
        // The coach is back on the play and sequence they exported from.
        QCOMPARE(w->loadedPlay(), QString("Fast break"));
        QCOMPARE(w->currentSequence(), 2);
        QCOMPARE(w->sequenceField()->text(), QString("2 of 2"));

        // Keeping the file that is there ends that export, not the window.
        m.front.answer = false;
        bool stayed = false;
        whenShown<TExportCategoryForm>([&](TExportCategoryForm* d) {
            whenShown<QFileDialog>([&](QFileDialog* f) {
                f->selectFile(page);
                QMetaObject::invokeMethod(f, "accept");
            });
            QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
            stayed = d->isVisible();
        });
        w->action("File/Export/&Category ...")->trigger();
        QVERIFY(stayed);
        QCOMPARE(m.front.questions, QStringList{"OK to overwrite attack.html?"});
    }

    void aCategoryBookletHasItsContentsPage()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        // Cancelling the file dialog closes the window and keeps nothing.
        bool closed = false;
        whenShown<TExportCategoryForm>([&](TExportCategoryForm* d) {
            d->tabs()->setActiveTab(ExportTab::Pdf);
            child<QCheckBox>(d, "playPage")->setChecked(true);
            // Rejecting the file dialog closes the window without storing anything, so Pdfcapag
            // stays off even though playPage was checked.
            whenShown<QFileDialog>([](QFileDialog* f) { f->reject(); });
            QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
            closed = !d->isVisible();
        });
        w->action("File/Export/&Category ...")->trigger();
        QVERIFY(closed);
        QVERIFY(!w->data().GetParam("Pdfcapag").flag);

        const QString pdf = m.dir.path() + "booklet.pdf";
        exportThrough(*w, "File/Export/&Category ...", ExportTab::Pdf, pdf, [](TExportCategoryForm* d) {
            child<QCheckBox>(d, "pdfContents")->setChecked(true);
            child<QCheckBox>(d, "playPage")->setChecked(true);
        });
        QVERIFY2(m.front.messages.isEmpty(), qPrintable(m.front.messages.join('|')));
        // The contents page, then each play on pages of its own; these plays fit on one.
        QCOMPARE(pdfPages(pdf), 1 + int(w->data().PlayNames("Attack").size()));
        QVERIFY(w->data().GetParam("Pdfcapag").flag);
        // The PDF folder is stored as the folder the booklet was written to.
        QCOMPARE(w->data().GetParam("Expcapdf").text, m.dir.path());
    }

    void aPlayAnimationWithinAPage()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        const QString documents = m.dir.path() + "documents/";
        const Proposal proposal = exportThrough(*w, "File/Export/&Play...", ExportTab::Gif, documents + "fast.html",
                                                [](TExportCategoryForm* d) {
                                                    child<QCheckBox>(d, "gifInHtml")->setChecked(true);
                                                    child<QCheckBox>(d, "gifTransparent")->setChecked(false);
                                                });
        // The proposed name comes from the play name in lower case with the space replaced by "_",
        // so "Fast break" becomes fast_break.html.
        QCOMPARE(proposal.name, QString("fast_break.html"));
        QVERIFY2(m.front.messages.isEmpty(), qPrintable(m.front.messages.join('|')));
        // The GIF sits in a folder named after the page (fast.html becomes "fast/") and keeps the
        // play-derived name fast_break.gif.
        QVERIFY(picturesOf(documents + "fast.html").contains("fast/fast_break.gif"));
        QVERIFY(readBytes(documents + "fast/fast_break.gif").startsWith("GIF89a"));
        QVERIFY(!w->data().GetParam("Giftrans").flag);
        QCOMPARE(w->data().GetParam("Expcagif").text, documents);
        QCOMPARE(w->loadedPlay(), QString("Fast break"));

        // The movie, made in the Animation window.
        bool stayed = true;
        whenShown<TExportCategoryForm>([&](TExportCategoryForm* d) {
            d->tabs()->setActiveTab(ExportTab::Flash);
            child<QCheckBox>(d, "swfInHtml")->setChecked(false);
            whenShown<QFileDialog>([&](QFileDialog* f) {
                QCOMPARE(QFileInfo(f->selectedFiles().value(0)).fileName(), QString("fast_break.swf"));
                f->selectFile(documents + "fast.swf");
                QMetaObject::invokeMethod(f, "accept");
            });
            QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
            stayed = d->isVisible();
        });
        w->action("File/Export/&Play...")->trigger();
        QVERIFY(!stayed);
        const QByteArray movie = readBytes(documents + "fast.swf");
        // "FWS" is the signature of an uncompressed SWF file and "CWS" of a compressed one; either
        // is accepted.
        QVERIFY(movie.startsWith("FWS") || movie.startsWith("CWS"));
    }

    void thePlayListWindowKeepsItsOwnSettings()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        w->playList().title = "Tuesday practice";
        w->playList().plays = {{"Defense", "Old five"}, {"Attack", "Fast break"}};
        // The title and plays are set directly on the list and then refreshed, so the window works
        // from this list.
        w->refreshPlayList();
        w->pages()->setCurrentIndex(MainWindow::PlayListPage);
        const QString page = m.dir.path() + "documents/list.html";
        const Proposal proposal =
            exportThrough(*w, "File/&Export ...", ExportTab::Html, page,
                          [](TExportCategoryForm* d) { child<QCheckBox>(d, "htmlPlain")->setChecked(true); });
        // The proposed name comes from the list title: "Tuesday practice" becomes
        // tuesday_practice.html.
        QCOMPARE(proposal.name, QString("tuesday_practice.html"));
        QVERIFY2(m.front.messages.isEmpty(), qPrintable(m.front.messages.join('|')));
        const QString html = QString::fromUtf8(readBytes(page));
        QVERIFY(html.contains("<title>Volleyball: Tuesday practice</title>"));
        // In list order, whatever the categories.
        const qsizetype first = html.indexOf("<b>Old five</b>"), second = html.indexOf("<b>Fast break</b>");
        // Requiring first > 0 also rules out -1 (not found). Defense before Attack shows that the
        // list order is kept rather than grouping by category.
        QVERIFY(first > 0 && second > first);
        // The list window writes its own keys (Htmqupla, Expquhtm) and leaves the category keys
        // (Htmcapla, Expcahtm) untouched.
        QVERIFY(w->data().GetParam("Htmqupla").flag);
        QVERIFY(!w->data().GetParam("Htmcapla").flag);
        QCOMPARE(w->data().GetParam("Expquhtm").text, m.dir.path() + "documents/");
        QVERIFY(w->data().GetParam("Expcahtm").text.isEmpty());
    }
};

// Creates the application and runs each private slot as a test. The moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ExportWindowTest)
#include "export_window_test.moc"
