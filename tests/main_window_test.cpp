// The main window driven as a coach drives it: start-up, navigation, storing
// plays, the menus per page, play management and the play list at close.

#include "editor/main_window.h"
#include "editor/play_list_grid.h"
#include "editor/sequence_text_editor.h"
#include "store/drawing_ops.h"
#include "gui_support.h"
#include "publish/export_category_window.h"
#include "publish/export_tabs.h"
#include "publish/video_export_window.h"
#include "test_support.h"
#include "files/interface1.h"
#include "ui/add_play_dialog.h"
#include "ui/backup_window.h"
#include "ui/message_front_end.h"
#include "ui/copy_play_dialog.h"
#include "ui/history_dialog.h"
#include "ui/play_info_dialog.h"

#include <QAction>
#include <QRegularExpression>
#include <QClipboard>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QToolButton>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

using namespace tactivo;
using namespace tactivo::test;

// Each slot that drives the window builds its own Machine, so no state carries between slots;
// QtTest runs the private slots in the order they are declared.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Play and category names reach messages and windows as they were
    // written, never read as markup.
    void namesInMessagesAndWindowsAreNeverMarkup()
    {
        Machine m;
        auto w = startOnPlaybook(m);
        // Tags in the name make a markup reading visible: the text must come back character for
        // character, and the format must be plain rather than Qt::AutoText, which would guess rich
        // text from the tags.
        const QString name = "<b>Attack</b>";
        QString shown;
        // Starting from AutoText means the format check fails if the handler never runs.
        Qt::TextFormat format = Qt::AutoText;
        // The handler is registered before the message is raised; it records what the box shows
        // and accepts it so the box closes.
        whenShown<QMessageBox>([&](QMessageBox* box) {
            shown = box->text();
            format = box->textFormat();
            box->accept();
        });
        MessageFrontEnd messages(w.get());
        messages.message(MessageKind::Warning, "OK to overwrite " + name + "?");
        QCOMPARE(shown, "OK to overwrite " + name + "?");
        QCOMPARE(format, Qt::PlainText);

        TInterface1 files(w->data(), m.front);
        // The window opens in Category mode with the tagged name; its second line must show the
        // name followed by " category." without interpreting the tags.
        BackupWindow backup(w->data(), files, m.front, BackupWindow::Mode::Category, name, m.dir.path(), {});
        QCOMPARE(backup.line(1)->text(), name + " category.");
        QCOMPARE(backup.line(1)->textFormat(), Qt::PlainText);
    }

    void emptyPlaybookCancelledEndsTheProgram()
    {
        Machine m;
        auto w = m.window();
        w->show();
        // On an empty playbook the add dialog shows abort and hides cancel, and clicking abort
        // must close the whole window.
        whenShown<AddPlayDialog>([](AddPlayDialog* d) {
            QVERIFY(d->abortButton()->isVisibleTo(d));
            QVERIFY(!d->cancelButton()->isVisibleTo(d));
            QTest::mouseClick(d->abortButton(), Qt::LeftButton);  // "This will end the Program!" answered OK
        });
        // QTRY_VERIFY polls until the window hides or the default timeout runs out, because the
        // close follows the click through the event loop.
        QTRY_VERIFY(!w->isVisible());
        QVERIFY(m.front.questions.contains("This will end the Program!"));
        // The start-up never finished, so the flag stays false.
        QVERIFY(!w->startupComplete());
    }

    void emptyPlaybookGetsItsFirstPlay()
    {
        Machine m;
        auto w = m.window();
        // The entries are queued before the start-up opens the dialog; they show how input is
        // tidied: " u12 " becomes "U12", and "  my FIRST drill.. " becomes "My first drill",
        // trimmed, trailing dots dropped, capital first letter and lower case after it.
        addPlayThroughDialog(" u12 ", "  my FIRST drill.. ");
        w->runStartupRoad();
        QVERIFY(w->startupComplete());
        QCOMPARE(w->categoryBoxWidget()->currentText(), QString("U12"));
        QCOMPARE(w->nameBoxWidget()->currentText(), QString("My first drill"));
        QCOMPARE(w->sequenceField()->text(), QString("1 of 1"));
        // A play is stored as data/<category>/<play>.dat under the machine's root.
        QVERIFY(QFile::exists(m.root() + "data/U12/My first drill.dat"));
        // The new play has one sequence, and its drawing holds exactly one part.
        QCOMPARE(w->data().DrawingParts(w->data().GetDrawingnr(1)).size(), std::size_t(1));
        // The first start painted every palette picture into "vgraphic.xml".
        QCOMPARE(w->data().GraphDataSet1.count(), 247);
        QVERIFY(QFile::exists(w->folders().graphicFile()));
    }

    void startsOnThePlaybookAndStepsThroughSequences()
    {
        Machine m;
        auto w = startOnPlaybook(m);
        // The playbook fixture has three categories and opens on Attack / Dup.
        QCOMPARE(w->categoryBoxWidget()->count(), 3);
        QCOMPARE(w->loadedCategory(), QString("Attack"));
        QCOMPARE(w->loadedPlay(), QString("Dup"));

        // choosePlay takes an index, so the name is set in the box first and its index is passed
        // on.
        w->nameBoxWidget()->setCurrentText("Fast break");
        w->choosePlay(w->nameBoxWidget()->currentIndex());
        QCOMPARE(w->loadedPlay(), QString("Fast break"));
        // Overview without "Showall": the animation-only sequence 2 is neither counted nor shown.
        QCOMPARE(w->sequenceField()->text(), QString("1 of 1"));
        // Stepping forward on the Overview stops at the last sequence it counts, here 1.
        w->stepSequence(true);
        QCOMPARE(w->sequenceField()->text(), QString("1 of 1"));
        QCOMPARE(w->currentSequence(), 1);
        // The edit pages count and show every sequence.
        w->pages()->setCurrentIndex(MainWindow::EditDrawing);
        QCOMPARE(w->sequenceField()->text(), QString("1 of 2"));
        w->stepSequence(true);
        QCOMPARE(w->sequenceField()->text(), QString("2 of 2"));
        QCOMPARE(w->currentSequence(), 2);
        // Stepping past the last sequence leaves it at 2.
        w->stepSequence(true);
        QCOMPARE(w->currentSequence(), 2);
        // With "Showall" the Overview shows it too.
        w->data().SetParam("Showall", "", true, 0);
        w->applySettings();
        // The current sequence stays 2 across the page change and is now counted on the Overview
        // too.
        w->pages()->setCurrentIndex(MainWindow::Overview);
        QCOMPARE(w->sequenceField()->text(), QString("2 of 2"));
    }

    // A .~at file beside a play's .dat is the sign here that the play was written when another
    // play was chosen.
    void switchingPlaysStoresOnlyAChangedPlay()
    {
        Machine m;
        auto w = startOnPlaybook(m);
        const QString dir = m.root() + "data/Attack/";
        auto choose = [&](const QString& name) {
            w->nameBoxWidget()->setCurrentText(name);
            w->choosePlay(w->nameBoxWidget()->currentIndex());
        };
        choose("Old six");
        choose("Fast break");
        QVERIFY(!QFile::exists(dir + "Old six.~at"));  // unchanged: not written
        w->setPlayModified(true);
        choose("Old six");
        QVERIFY(QFile::exists(dir + "Fast break.~at"));  // changed: written before the other loads
        // The stored file starts with the version line, so a fresh write happened.
        QVERIFY(readBytes(dir + "Fast break.dat").startsWith("Version  = Tactivo 0.7"));
        // Storing clears the modified flag.
        QVERIFY(!w->playModified());
    }

    // Columns: page index, action key as "Menu/Text", expected visibility, and expected caption,
    // where an empty caption skips the caption check.
    void menusFollowThePage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("caption");
        // The key stays the action's first path even where a page renames it: "Edit/&Copy All
        // Text" reads "&Copy Selected Text" on page 2, and "File/&New Play..." reads "&New
        // List..." on page 3.
        const QList<std::tuple<int, const char*, bool, const char*>> rows = {
            {0, "Edit/&Copy All Text", true, "&Copy All Text"},
            {2, "Edit/&Copy All Text", true, "&Copy Selected Text"},
            {1, "Edit/&Copy All Text", false, ""},
            {0, "Edit/&Undo", false, ""},
            {1, "Edit/&Undo", true, ""},
            {2, "Edit/&Undo", true, ""},
            {1, "Options/F&lip", true, ""},
            {0, "Options/F&lip", false, ""},
            {2, "Edit/Cu&t", true, ""},
            {1, "Edit/Cu&t", false, ""},
            {3, "List/&Clear Play List", true, ""},
            {0, "List/&Clear Play List", false, ""},
            {1, "Options/Change Symbols...", true, ""},
            {3, "File/&New Play...", true, "&New List..."},
            {1, "Help/Overview Help", true, "Edit Drawing Help"},
            {3, "Help/Overview Help", true, "Play List Help"},
        };
        // Each row is named from page and key, for example "2 Edit/&Copy All Text", and every pair
        // in the table differs.
        for (const auto& [page, key, visible, caption] : rows)
            QTest::newRow(qPrintable(QString("%1 %2").arg(page).arg(key))) << page << QString(key) << visible
                                                                          << QString(caption);
    }

    void menusFollowThePage()
    {
        QFETCH(int, page);
        QFETCH(QString, key);
        QFETCH(bool, visible);
        QFETCH(QString, caption);
        Machine m;
        auto w = startOnPlaybook(m);
        w->pages()->setCurrentIndex(page);
        // The action is looked up by its menu path; the null check stops the slot before a bad key
        // is dereferenced.
        QAction* a = w->action(key);
        QVERIFY(a);
        QCOMPARE(a->isVisible(), visible);
        if (!caption.isEmpty())
            QCOMPARE(a->text(), caption);
        // The Edit menu itself is hidden only on the page that equals PlayListPage.
        QCOMPARE(w->menu("&Edit")->menuAction()->isVisible(), page != MainWindow::PlayListPage);
    }

    void overviewRightClickOffersTheListCommands()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        // Only the Overview offers a page popup; on the other three pages the window must return
        // none, and the failure names the page.
        for (int page : {MainWindow::EditDrawing, MainWindow::EditText, MainWindow::PlayListPage}) {
            w->pages()->setCurrentIndex(page);
            QVERIFY2(!w->pagePopupMenu(), qPrintable(QString::number(page)));
        }
        w->pages()->setCurrentIndex(MainWindow::Overview);
        QMenu* popup = w->pagePopupMenu();
        QVERIFY(popup);
        // The List menu's own commands, shortcut included, not copies of them.
        QAction* addPlay = w->action("List/Add Play to Play &List");
        // The popup holds the same QAction objects as the List menu, so its shortcut and enabled
        // state are the menu's own.
        QCOMPARE(popup->actions(), (QList<QAction*>{addPlay, w->action("List/Add Category to Play List")}));
        QCOMPARE(addPlay->shortcut(), QKeySequence("Ctrl+L"));

        // A right-click opens it; choosing the first command lists the shown play.
        emit w->pages()->customContextMenuRequested(QPoint(20, 20));
        // QTRY waits until the popup is the active popup widget before clicking into it.
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(popup));
        // The click lands at the centre of the first command's place in the popup.
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(addPlay).center());
        QTRY_VERIFY(!popup->isVisible());
        // The play list holds (category, play) pairs, here only the shown play.
        QCOMPARE(w->playList().plays, (std::vector<std::pair<QString, QString>>{{"Attack", "Fast break"}}));
    }

    void exportHtmlNeedsPlayinfoBeside()
    {
        // A fresh Machine for each pass, with and without an empty playinfo.db beside the program;
        // the file only has to exist.
        for (const bool beside : {false, true}) {
            Machine m;
            if (beside)
                writeBytes(m.system().program + "playinfo.db", "");
            auto w = startOnPlaybook(m, "Fast break");
            QAction* a = w->action("File/E&xport html");
            QCOMPARE(a->isVisible(), beside);
            QCOMPARE(a->isEnabled(), beside);
            if (!beside)
                continue;
            // It leaves the program folder as the working folder for the site builder.
            const QString before = QDir::currentPath();
            w->pages()->setCurrentIndex(MainWindow::EditText);
            // Text typed on the Edit Text page before the export must be in the sequence data once
            // the export returns.
            w->textEditor()->edit()->textCursor().insertText("kept ");
            a->trigger();
            const QString now = QDir::currentPath();
            QDir::setCurrent(before);
            // canonicalPath resolves links on both sides, so equal folders reached by different
            // paths still compare equal.
            QCOMPARE(QDir(now).canonicalPath(), QDir(m.system().program).canonicalPath());
            const auto row = w->data().SequenceDataSet1.find(w->currentSequence());
            QVERIFY(row);
            QVERIFY(row->Text.contains("kept"));
        }
    }

    void undoTogglesWithoutHistoryAndListsWithIt()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->pages()->setCurrentIndex(MainWindow::EditDrawing);
        // In the fixture, sequence 1 of Fast break uses drawing 1.
        const int d = w->data().GetDrawingnr(1);
        QCOMPARE(d, 1);
        // Adds a Circle part to the drawing and logs the add with category, play, sequence 1 and
        // drawing, so undo has an entry to act on.
        auto addPlayer = [&] {
            kztype v;
            v.Type = "Circle";
            v.x1 = 100;
            v.y1 = 100;
            v.y2 = 100;
            v.color2 = -1;
            AddPart(w->data(), d, v);
            w->undoLog().LogAdd(w->loadedCategory(), w->loadedPlay(), 1, d);
        };
        // Without the history list, Undo toggles the last change.
        w->data().SetParam("Showhis", "", false, 0);
        w->applySettings();
        addPlayer();
        const std::size_t with = w->data().DrawingParts(d).size();
        // Without the history, the first undo removes the part and the second puts it back: the
        // count goes with-1, then with.
        w->undoCommand();
        QCOMPARE(w->data().DrawingParts(d).size(), with - 1);
        w->undoCommand();
        QCOMPARE(w->data().DrawingParts(d).size(), with);
        QVERIFY(w->playModified());

        // With it: three steps, the history lists them newest first and undoes them together.
        w->data().SetParam("Showhis", "", true, 0);
        w->applySettings();
        // Only the three adds that follow are listed.
        w->undoLog().ClearUndoLog();
        addPlayer();
        addPlayer();
        addPlayer();
        whenShown<HistoryDialog>([](HistoryDialog* h) {
            QTreeWidget* list = h->list();
            // The three adds are listed newest first, with the top row selected: row 0 shows step
            // 3 and row 2 shows step 1.
            QCOMPARE(list->topLevelItemCount(), 3);
            QVERIFY(list->topLevelItem(0)->isSelected());
            // Every value under its own heading, the whole table in view.
            for (int i = 0; i < 3; ++i) {
                const QTreeWidgetItem* item = list->topLevelItem(i);
                QCOMPARE(item->text(0), QString::number(3 - i));
                QCOMPARE(item->text(2), QString("Undo"));
                QCOMPARE(item->text(3), QString("Add player"));
            }
            QCOMPARE(list->headerItem()->text(1), QString("Time"));
            const QFontMetrics fm(list->font());
            // The Action column is at least as wide as its heading.
            QVERIFY(list->columnWidth(2) >= fm.horizontalAdvance("Action"));
            // The first three columns plus the longest action text fit in the viewport, so no
            // horizontal scrolling is possible.
            const int used = list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2) +
                             fm.horizontalAdvance("Add player");
            QVERIFY(used <= list->viewport()->width());
            QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
            // Clicking the oldest row selects it and every newer row, so all three are undone
            // together.
            h->clickRow(2);
            QCOMPARE(list->selectedItems().size(), 3);
            QCOMPARE(h->actionButton()->text(), QString("Undo"));
            QTest::mouseClick(h->actionButton(), Qt::LeftButton);
        });
        w->historyCommand();
        // With the three parts undone, the drawing returns to with parts, the count left after the
        // toggle pair above.
        QCOMPARE(w->data().DrawingParts(d).size(), with);
    }

    void copyRenameAndDeletePlays()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Old six");

        whenShown<CopyPlayDialog>([](CopyPlayDialog* d) {
            d->nameEdit()->setText("Six copy");
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        // false copies the play and true renames it; the window then shows the result.
        w->copyOrRenamePlay(false);
        QCOMPARE(w->loadedPlay(), QString("Six copy"));
        QCOMPARE(w->nameBoxWidget()->currentText(), QString("Six copy"));
        QVERIFY(QFile::exists(m.root() + "data/Attack/Six copy.dat"));
        QVERIFY(QFile::exists(m.root() + "data/Attack/Old six.dat"));
        QCOMPARE(w->data().GetDrawingnr(2), 2);

        whenShown<CopyPlayDialog>([](CopyPlayDialog* d) {
            // The lower-case inputs come back capitalised: "defense" becomes "Defense" and "moved
            // six" becomes "Moved six".
            d->categoryBox()->setEditText("defense");
            d->nameEdit()->setText("moved six");
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        w->copyOrRenamePlay(true);
        QCOMPARE(w->loadedCategory(), QString("Defense"));
        QCOMPARE(w->loadedPlay(), QString("Moved six"));
        // Renaming leaves the old play only as a .~at and removes its .dat.
        QVERIFY(QFile::exists(m.root() + "data/Attack/Six copy.~at"));
        QVERIFY(!QFile::exists(m.root() + "data/Attack/Six copy.dat"));
        QVERIFY(QFile::exists(m.root() + "data/Defense/Moved six.dat"));

        // A name that exists already is refused and the window stays, also when it
        // differs only in characters the file name drops.
        for (const QString taken : {"FAST BREAK", "Fast: break"}) {
            whenShown<CopyPlayDialog>([&m, taken](CopyPlayDialog* d) {
                d->categoryBox()->setEditText("Attack:");
                d->nameEdit()->setText(taken);
                QTest::mouseClick(d->okButton(), Qt::LeftButton);
                // After OK the dialog is still open, and the refusal is the last message the front
                // end recorded.
                QVERIFY(d->isVisible());
                QCOMPARE(m.front.messages.last(), QString("Play name in this category already exists please modify"));
                // Rejecting closes the dialog so copyOrRenamePlay returns.
                d->reject();
            });
            w->copyOrRenamePlay(false);
        }

        // Deleting shows the play after it.
        m.front.answer = true;
        w->deletePlay();
        QVERIFY(m.front.questions.contains("Delete Play\r\rNo restore possible, continue ?"));
        QVERIFY(!QFile::exists(m.root() + "data/Defense/Moved six.dat"));
        QVERIFY(!w->data().PlayExists("Defense", "Moved six"));
        QCOMPARE(w->loadedCategory(), QString("Defense"));
        QCOMPARE(w->loadedPlay(), QString("Old five"));
    }

    void playInfoIsEdited()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        whenShown<PlayInfoDialog>([](PlayInfoDialog* d) {
            QCOMPARE(d->typeBox()->currentText(), QString("Play"));
            QCOMPARE(d->subcategoryBox(0)->currentText(), QString("Transition"));  // kept though no such category
            QCOMPARE(d->subcategoryBox(1)->currentText(), QString("None"));
            d->subcategoryBox(0)->setCurrentText("None");
            // Out-of-range input is limited: 250 players is stored as 100.
            d->numberEdit(0)->setText("250");
            d->numberEdit(1)->setText("2");
            d->typeBox()->setCurrentText("Drill");
            d->accept();
        });
        w->editPlayInfo();
        QVERIFY(w->playModified());
        PlayInfo_type info;
        w->data().GetPlayInfo("Attack", "Fast break", info);
        QCOMPARE(info.Type, QString("Drill"));
        QCOMPARE(info.Subcat1, QString("None"));  // "None" is stored as it is
        QCOMPARE(info.Nrplayers, 100);
        QCOMPARE(info.Nrballs, 2);
        // No quality was chosen in the dialog, so the stored value 4 stays.
        QCOMPARE(info.Quality, 4);  // no quality chosen: unchanged
        // clampedNumber maps negatives and non-numbers to "0" and leaves "12" as it is.
        QCOMPARE(PlayInfoDialog::clampedNumber("-3"), QString("0"));
        QCOMPARE(PlayInfoDialog::clampedNumber("x"), QString("0"));
        QCOMPARE(PlayInfoDialog::clampedNumber("12"), QString("12"));
    }

    void playListSurvivesTheClose()
    {
        Machine m;
        copyFixture("playbook", m.root());
        {
            auto w = m.window();
            w->runStartupRoad();
            w->addPlayToList();
            w->close();
        }
        // Closing with a non-empty play list leaves lastlst.lst in the root.
        QVERIFY(QFile::exists(m.root() + "lastlst.lst"));
        {
            auto w = m.window();
            w->runStartupRoad();
            // The next start reads the list back with its one play and opens on the Overview.
            QCOMPARE(int(w->playList().plays.size()), 1);
            QCOMPARE(w->pages()->currentIndex(), int(MainWindow::Overview));
            // Answering No to the save question clears the list without saving it.
            m.front.choice = FrontEnd::Choice::No;  // cleared without saving
            w->clearPlayList();
            w->close();
        }
        // Closing with an empty list removes the file.
        QVERIFY(!QFile::exists(m.root() + "lastlst.lst"));
    }

    void playListColumnsShareTheGridWidth()
    {
        Machine m;
        auto w = startOnPlaybook(m);
        w->addPlayToList();
        w->show();
        w->pages()->setCurrentIndex(MainWindow::PlayListPage);
        PlayListGrid* grid = w->playListGrid();
        // Two sizes check that a resize recomputes the widths.
        for (const QSize size : {QSize(900, 700), QSize(760, 620)}) {
            w->resize(size);
            // Processing events lets the resize and the grid's layout take effect before the
            // widths are read.
            QCoreApplication::processEvents();
            // The two last columns split what the first leaves of the viewport: a viewport of 800
            // with a first column of 100 gives 350 each.
            const int half = (grid->viewport()->width() - grid->columnWidth(0)) / 2;
            QVERIFY(half > grid->columnWidth(0));
            QCOMPARE(grid->columnWidth(1), half);
            QCOMPARE(grid->columnWidth(2), half);
        }
    }

    void historyLinesSplitIntoTheirColumns()
    {
        // Longer step numbers are followed by fewer tabs.
        const struct {
            QString line;
            QStringList columns;
        } cases[] = {
            {"\t10\t\t\t01:05\t\t\tUndo\t\tAdd player", {"10", "01:05", "Undo", "Add player"}},
            {"\t100\t\t\t\t\tRedo\t\tDelete selection", {"100", "", "Redo", "Delete selection"}},
            {"\t100000\t59:59\t\t\tUndo\t\tFlip", {"100000", "59:59", "Undo", "Flip"}},
        };
        for (const auto& c : cases)
            QCOMPARE(HistoryDialog::columnsOf(c.line), c.columns);
    }

    void picturesAreExportedAndCopied()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        const QString folder = m.dir.path() + "pictures/";
        QDir().mkpath(folder);
        // The file extension picks the format, and the scale sets the size and the dialog title.
        for (const auto& c : {std::pair{"fast.png", 1.0}, std::pair{"fast.jpg", 2.0}, std::pair{"fast.bmp", 1.0},
                              std::pair{"fast.svg", 2.0}}) {
            // Named copies: a lambda may not capture a structured binding in every compiler we build with.
            const QString name = c.first;
            const double scale = c.second;
            whenShown<QFileDialog>([&](QFileDialog* d) {
                QCOMPARE(d->windowTitle(), QString(scale > 1 ? "Export image 200%" : "Export image"));
                QVERIFY(d->nameFilters().contains("Scalable Vector Graphics (*.svg)"));
                // The dialog proposes the play name followed by 1 and ".bmp".
                QVERIFY(d->selectedFiles().value(0).endsWith("Fast break1.bmp"));
                d->selectFile(folder + name);
                // accept is invoked through the meta-object to close the dialog as if OK had been
                // pressed.
                QMetaObject::invokeMethod(d, "accept");
            });
            w->exportImage(scale);
            QImage picture(folder + name);
            // The picture size follows the scale: at 2.0 it is 578 by 722.
            QCOMPARE(picture.size(), QSize(289, 361) * scale);
        }
        QImage bmp(folder + "fast.bmp");
        QVERIFY(bmp.depth() <= 8);  // few colours: a palette picture
        // The folder last exported to is kept in the Imginit setting.
        QCOMPARE(w->data().GetParam("Imginit").text, folder);

        // An existing file is replaced only when the coach agrees.
        m.front.answer = false;
        const QByteArray before = readBytes(folder + "fast.png");
        whenShown<QFileDialog>([&](QFileDialog* d) {
            d->selectFile(folder + "fast.png");
            QMetaObject::invokeMethod(d, "accept");
        });
        w->exportImage(2.0);
        QVERIFY(m.front.questions.contains("OK to overwrite fast.png?"));
        QCOMPARE(readBytes(folder + "fast.png"), before);

        // The clipboard gets the picture; on the text page Ctrl+I means italic.
        QApplication::clipboard()->clear();
        // The menu command copies at scale 1; copyImage(true) copies at twice that.
        w->action("Edit/Copy &Image")->trigger();
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(289, 361));
        w->copyImage(true);
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(578, 722));
        QApplication::clipboard()->clear();
        // On the Edit Text page the same command's key toggles italic, and nothing reaches the
        // cleared clipboard.
        w->pages()->setCurrentIndex(MainWindow::EditText);
        const bool italic = w->textEditor()->button("Italic")->isChecked();
        w->action("Edit/Copy &Image")->trigger();
        QCOMPARE(w->textEditor()->button("Italic")->isChecked(), !italic);
        QVERIFY(QApplication::clipboard()->image().isNull());
    }

    void videoIsExportedAndCanBeCancelled()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        const QString folder = m.dir.path() + "videos/";
        QDir().mkpath(folder);
        whenShown<QFileDialog>([&](QFileDialog* d) {
            QCOMPARE(d->windowTitle(), QString("Export video"));
            QVERIFY(d->selectedFiles().value(0).endsWith("Fast break.mp4"));
            d->selectFile(folder + "fast.mp4");
            QMetaObject::invokeMethod(d, "accept");
        });
        w->action("File/Export/&Video...")->trigger();
        const QByteArray video = readBytes(folder + "fast.mp4");
        // Bytes 4 to 7 of an MP4 file hold the "ftyp" box type, and the size check rules out an
        // empty container.
        QCOMPARE(video.mid(4, 4), QByteArray("ftyp"));
        QVERIFY(video.size() > 1000);
        QVERIFY(m.front.messages.isEmpty());

        // Cancelled while it is being made: no file, nothing left beside.
        whenShown<QFileDialog>([&](QFileDialog* d) {
            d->selectFile(folder + "fast.webm");
            // The export window's handler is armed inside the file dialog's handler, before
            // accept, so it is ready when that window appears.
            whenShown<VideoExportWindow>([](VideoExportWindow* v) {
                QCOMPARE(v->windowTitle(), QString("Export video"));
                QTest::mouseClick(v->cancelButton(), Qt::LeftButton);
            });
            QMetaObject::invokeMethod(d, "accept");
        });
        w->action("File/Export/&Video...")->trigger();
        // Hidden files are listed too, so any leftover from the cancelled export would show beside
        // the finished MP4.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"fast.mp4"});
        QVERIFY(m.front.messages.isEmpty());
    }

    void playDocumentsAreExported()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        const QString folder = m.dir.path() + "documents/";
        for (const auto& c : {std::pair{ExportTab::Pdf, "fast.pdf"}, std::pair{ExportTab::Html, "fast.html"}}) {
            const ExportTab tab = c.first;
            const QString name = c.second;
            whenShown<TExportCategoryForm>([&](TExportCategoryForm* d) {
                QCOMPARE(d->windowTitle(), QString("Export Play"));
                // The chosen tab decides the format; the file dialog that follows is armed before
                // OK is clicked.
                d->tabs()->setActiveTab(tab);
                whenShown<QFileDialog>([&](QFileDialog* f) {
                    QCOMPARE(f->windowTitle(), QString("Export Play"));
                    f->selectFile(folder + name);
                    QMetaObject::invokeMethod(f, "accept");
                });
                // child finds the export form's OK button by its object name "ok".
                QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
            });
            w->action("File/Export/&Play...")->trigger();
        }
        QVERIFY(readBytes(folder + "fast.pdf").startsWith("%PDF"));
        const QByteArray page = readBytes(folder + "fast.html");
        // The HTML refers to its pictures in a folder named after the file, one picture per
        // sequence.
        QVERIFY(page.contains("<img src=\"fast/fast_break-1.png\""));
        QVERIFY(QFile::exists(folder + "fast/fast_break-1.png"));
        // On failure, the recorded messages are joined into the report.
        QVERIFY2(m.front.messages.isEmpty(), qPrintable(m.front.messages.join('|')));
    }

    void overviewTextIsCopied()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->action("Edit/&Copy All Text")->trigger();
        // The Overview copies the shown sequence's plain text, which for Fast break is "first
        // step".
        QCOMPARE(QApplication::clipboard()->text(), QString("first step"));
    }

    void helpKeysOpenTheirTopics()
    {
        Machine m;
        auto w = startOnPlaybook(m);
        w->pages()->setCurrentIndex(MainWindow::EditDrawing);
        // The Help command opens the topic of the current page, "edit" on Edit Drawing, and the
        // machine records it.
        w->action("Help/Overview Help")->trigger();
        QCOMPARE(m.helpTopics, QStringList{"edit"});
        // Every topic the program names has a page beside it.
        const QString help = QStringLiteral(TACTIVO_HELP_DIR);
        for (const char* topic : {"index", "overview", "edit", "text", "playlist", "addplay", "copyplay", "renameplay",
                                  "editplayinfo", "historylist"})
            QVERIFY2(QFile::exists(help + "/" + topic + ".html"), topic);
    }

    // The Edit Text page's help tells a coach the toolbar, the keys, the
    // buttons beside the text, and where the text shows up.
    void theEditTextHelpCoversThePage()
    {
        QFile file(QStringLiteral(TACTIVO_HELP_DIR) + "/text.html");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        // HTML writes ">" as "&gt;", so menu paths are searched in that form.
        const char* const told[] = {
            // the toolbar, by the names its buttons show, and the font window
            "<b>B</b>", "<b>I</b>", "<b>U</b>", "<b>Bullets</b>", "<b>Align Left</b>", "<b>Center</b>",
            "<b>Align Right</b>", "<b>Text Color</b>", "<b>More Colors...</b>", "<b>Cut</b>", "<b>Copy</b>",
            "<b>Paste</b>", "<b>Undo</b>", "<b>Options &gt; Font...</b>",
            // the keys
            "<b>Ctrl+B</b>", "<b>Ctrl+I</b>", "<b>Ctrl+U</b>", "<b>Ctrl+X</b>", "<b>Ctrl+C</b>", "<b>Ctrl+V</b>",
            "<b>Ctrl+A</b>", "<b>Ctrl+Z</b>",
            // the buttons beside the text
            "<b>Add Sequence</b>", "<b>Delete Sequence</b>", "<b>Animation only</b>",
            // where the text shows: the pages, prints, exports and the animation
            "<b>Overview page</b>", "<b>File &gt; Print...</b>", "<b>No text</b>", "<b>Use plain text</b>",
            "<b>Special &gt; Animation</b>", "<b>Hide text</b>",
        };
        // On failure, the missing phrase is named.
        for (const char* words : told)
            QVERIFY2(page.contains(QLatin1String(words)), words);
    }

    // Every link of every help page leads to a page beside it.
    void everyHelpLinkResolves()
    {
        const QDir help(QStringLiteral(TACTIVO_HELP_DIR));
        // The capture stops before any '#', so anchors are ignored, and a link made only of an
        // anchor does not match at all.
        static const QRegularExpression link("href=['\"]([^'\"#]+)['\"]");
        int links = 0;
        for (const QString& name : help.entryList({"*.html"})) {
            QFile file(help.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            for (const QRegularExpressionMatch& m : link.globalMatch(QString::fromUtf8(file.readAll()))) {
                ++links;
                // Each target is resolved against the help folder, and a failure names the page
                // and its link.
                QVERIFY2(QFile::exists(help.filePath(m.captured(1))), qPrintable(name + " -> " + m.captured(1)));
            }
        }
        // The count guards against a pattern that silently matches nothing.
        QVERIFY(links > 40);
    }
};

// QTEST_MAIN builds the application object and runs every slot; the moc include is needed because
// the Q_OBJECT class sits in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
