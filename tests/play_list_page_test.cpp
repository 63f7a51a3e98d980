// The "Play List" page: adding plays and categories, deleting, clearing,
// moving rows by drag, sorting, the title's keys, following the playbook's
// deletions, and lists saved and opened through the page.

#include "editor/play_list_grid.h"
#include "editor/play_list_page.h"
#include "gui_support.h"
#include "ui/info_window.h"

#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>

using namespace tactivo;
using namespace tactivo::test;

namespace {

using Plays = std::vector<std::pair<QString, QString>>;

// The grid as the coach reads it: "number|category|name" per row.
QStringList rows(const PlayListGrid* grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 3; ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        out << cells.join('|');
    }
    return out;
}

QStringList numbered(const QStringList& names)
{
    QStringList out;
    for (int i = 0; i < names.size(); ++i)
        out << QString::number(i + 1) + "|" + names[i];
    return out;
}

void setList(MainWindow& w, const QString& title, const Plays& plays)
{
    w.playList().title = title;
    w.playList().plays = plays;
    w.refreshPlayList();
}

Plays lettered(int n)
{
    Plays plays;
    for (int i = 0; i < n; ++i)
        plays.push_back({"Attack", QString(QChar('A' + i))});
    return plays;
}

// Drag events reach the widget that accepted the drag's entry.
void enter(PlayListGrid* grid, const QMimeData& data, QPoint at)
{
    QDragEnterEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &event);
}

void drop(PlayListGrid* grid, QPoint at)
{
    QMimeData data;
    data.setData(PlayListGrid::kRowMime, "0");
    enter(grid, data, at);
    QDropEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &event);
}

void dragOver(PlayListGrid* grid, QPoint at)
{
    QMimeData data;
    data.setData(PlayListGrid::kRowMime, "0");
    enter(grid, data, at);
    QDragMoveEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &event);
}

// Chooses `path` in the next file dialog.
void chooseFile(const QString& path)
{
    whenShown<QFileDialog>([path](QFileDialog* d) {
        d->selectFile(path);
        QMetaObject::invokeMethod(d, "accept");
    });
}

} // namespace

class PlayListPageTest : public QObject {
    Q_OBJECT

private slots:
    // Starts on the playbook with "Fast break" loaded, so each add action below adds Attack/Fast
    // break, and its category Attack adds Dup and Old six.
    void playsAreAddedAndDeleted()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        PlayListPage* page = w->playListPage();
        PlayListGrid* grid = w->playListGrid();
        QCOMPARE(rows(grid), QStringList{});
        QCOMPARE(page->titleEdit()->text(), QString("Play list"));

        // The first play is the first row.
        w->action("List/Add Play to Play &List")->trigger();
        // A single row shows the 1-based number, the category and the play's name, and the info
        // window reports what was added.
        QCOMPARE(rows(grid), QStringList{"1|Attack|Fast break"});
        QVERIFY(page->infoWindow());
        QCOMPARE(page->infoWindow()->firstLine(), QString("Play: Fast break"));
        QCOMPARE(page->infoWindow()->secondLine(), QString("Added to play list"));
        QVERIFY(page->listNonEmpty());
        // A second add of the same play is refused with a message and leaves the single row as it
        // was.
        w->addPlayToList();
        QCOMPARE(m.front.messages, QStringList{"Play is already in the play list"});
        QCOMPARE(grid->rowCount(), 1);

        // The category adds its other plays and names the one already listed.
        m.front.messages.clear();
        // Adding the category appends only the plays not yet listed, after the existing row, and
        // the current row moves to the last one appended (index 2).
        w->action("List/Add Category to Play List")->trigger();
        QCOMPARE(m.front.messages, QStringList{"The play Fast break is already in the play list"});
        QCOMPARE(rows(grid), numbered({"Attack|Fast break", "Attack|Dup", "Attack|Old six"}));
        QCOMPARE(page->infoWindow()->firstLine(), QString("Category: Attack"));
        QCOMPARE(grid->currentRow(), 2);

        // Deleting renumbers; deleting the last entry leaves no row at all.
        grid->selectRow(0);
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        QCOMPARE(rows(grid), numbered({"Attack|Dup", "Attack|Old six"}));
        QVERIFY(page->listNonEmpty());
        // A one-row list makes the next delete the last entry, which must leave the grid with zero
        // rows and listNonEmpty false.
        setList(*w, "Plan", {{"Attack", "Dup"}});
        grid->selectRow(0);
        page->deleteSelected();
        QCOMPARE(rows(grid), QStringList{});
        QVERIFY(!page->listNonEmpty());
        page->deleteSelected();  // nothing left to delete
        QCOMPARE(rows(grid), QStringList{});
        // The next play added is row 1 again.
        w->action("List/Add Play to Play &List")->trigger();
        QCOMPARE(rows(grid), QStringList{"1|Attack|Fast break"});
    }

    // Markup in a play name is kept as written, and each label that shows text is plain text, so
    // "<b>" appears literally instead of as bold.
    void theInformationShowsNamesAsWritten()
    {
        InfoWindow info("Play: <b>Fast</b> break", "Added to play list");
        QCOMPARE(info.firstLine(), QString("Play: <b>Fast</b> break"));
        for (QLabel* label : info.findChildren<QLabel*>())
            if (!label->text().isEmpty())
                QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    // Each case starts from A..F and moves the play at index `from`. For example, "row 5 onto row
    // 2" takes E from index 4 to index 1, pushing B, C and D down, which gives AEBCDF.
    void rowsMoveByDrag()
    {
        const struct {
            const char* what;
            int from;
            int onto;  // a row, or -1 for below the last row
            QString order;
        } cases[] = {
            {"row 5 onto row 2", 4, 1, "AEBCDF"},
            {"row 2 onto row 5", 1, 4, "ACDEBF"},
            {"below the last row", 1, -1, "ACDEFB"},
            {"onto itself", 2, 2, "ABCDEF"},
        };
        // A single window serves all cases; setList resets the list before each case so the orders
        // do not build on each other.
        Machine m;
        auto w = startOnPlaybook(m);
        w->show();
        w->pages()->setCurrentIndex(MainWindow::PlayListPage);
        PlayListGrid* grid = w->playListGrid();
        for (const auto& c : cases) {
            setList(*w, "Plan", lettered(6));
            // The drop payload is always "0", so the source row is chosen here by selecting it.
            grid->selectRow(c.from);
            // For onto -1 this rectangle is not used. The drop goes to x 20, two pixels above the
            // viewport's bottom edge, below the sixth row when the viewport is taller than six
            // rows.
            const QRect target = grid->visualRect(grid->model()->index(std::max(c.onto, 0), 1));
            drop(grid, c.onto < 0 ? QPoint(20, grid->viewport()->height() - 2) : target.center());
            QString order;
            // The order is read from the list model, and the grid is checked separately below, so
            // both must agree after the move.
            for (const auto& e : w->playList().plays)
                order += e.second;
            QVERIFY2(order == c.order, c.what);
            QStringList expected;
            for (QChar ch : c.order)
                expected << "Attack|" + QString(ch);
            QCOMPARE(rows(grid), numbered(expected));
            // After the move, the current row is the drop target, or row 5 (the last of six) when
            // dropping below the last row.
            QCOMPARE(grid->currentRow(), c.onto < 0 ? 5 : c.onto);
        }
    }

    // With 26 rows the list overflows, so the scroll bar has room. Hovering three pixels above the
    // bottom edge scrolls down one step unless already at the maximum. Hovering at y 5 scrolls up
    // one step unless already at 0. Hovering at y 100 leaves the value alone.
    void dragsScrollAtTheEdges()
    {
        Machine m;
        auto w = startOnPlaybook(m);
        w->show();
        w->pages()->setCurrentIndex(MainWindow::PlayListPage);
        PlayListGrid* grid = w->playListGrid();
        setList(*w, "Plan", lettered(26));
        grid->selectRow(0);
        QScrollBar* bar = grid->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        const int bottom = grid->viewport()->height() - 3;
        // The cases array reads bar->maximum() once, when it is built. This is valid because the
        // row count does not change in the loop.
        const struct {
            int y, before, after;
        } cases[] = {
            {bottom, 0, 1}, {bottom, bar->maximum(), bar->maximum()}, {5, 2, 1}, {5, 0, 0}, {100, 2, 2},
        };
        for (const auto& c : cases) {
            bar->setValue(c.before);
            dragOver(grid, QPoint(20, c.y));
            QCOMPARE(bar->value(), c.after);
        }
    }

    // The names sort regardless of case (Alpha, Bravo, charlie, delta), and categories regardless
    // of case too, which here gives the same order. A click on the number column (0) keeps the
    // list's own order. Every sort renumbers from 1.
    void headerClicksSortAndRenumber()
    {
        const Plays plays{{"defense", "delta"}, {"Attack", "Alpha"}, {"Broken", "charlie"}, {"attack", "Bravo"}};
        const struct {
            int column;
            QStringList expected;
        } cases[] = {
            {2, numbered({"Attack|Alpha", "attack|Bravo", "Broken|charlie", "defense|delta"})},
            {1, numbered({"Attack|Alpha", "attack|Bravo", "Broken|charlie", "defense|delta"})},
            {0, numbered({"defense|delta", "Attack|Alpha", "Broken|charlie", "attack|Bravo"})},
        };
        Machine m;
        auto w = startOnPlaybook(m);
        w->show();
        w->pages()->setCurrentIndex(MainWindow::PlayListPage);
        PlayListGrid* grid = w->playListGrid();
        QHeaderView* header = grid->horizontalHeader();
        for (const auto& c : cases) {
            setList(*w, "Plan", plays);
            // The click lands 5 pixels inside the chosen section, halfway down the header, so it
            // hits that column's header and not a neighbour.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(c.column) + 5, header->height() / 2));
            QCOMPARE(rows(grid), c.expected);
        }
    }

    // The keys '?', '-', Return and Enter are refused, which emits refused and leaves the text
    // unchanged. Letters, digits, '#', both slashes and space are appended, and Backspace removes
    // the last character ("Plan" becomes "Pla").
    void theTitleTakesOnlyItsKeys()
    {
        const struct {
            int key;
            const char* text;
            bool taken;
        } cases[] = {
            {'?', "?", false},          {'-', "-", false},  {Qt::Key_Return, "\r", false},
            {Qt::Key_Enter, "\r", false}, {'a', "a", true},   {'Z', "Z", true},
            {'7', "7", true},           {'#', "#", true},   {'\\', "\\", true},
            {'/', "/", true},           {' ', " ", true},   {Qt::Key_Backspace, "\b", true},
        };
        Machine m;
        auto w = startOnPlaybook(m);
        w->show();
        w->pages()->setCurrentIndex(MainWindow::PlayListPage);
        ListTitleEdit* title = w->playListPage()->titleEdit();
        QSignalSpy refused(title, &ListTitleEdit::refused);
        for (const auto& c : cases) {
            title->setText("Plan");
            // The cursor goes to the end without selecting, so an accepted character is appended
            // instead of replacing the text.
            title->end(false);
            refused.clear();
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
            QApplication::sendEvent(title, &press);
            const QString expected = c.key == Qt::Key_Backspace ? "Pla" : c.taken ? "Plan" + QString(c.text) : "Plan";
            QVERIFY2(title->text() == expected, c.text);
            QCOMPARE(refused.isEmpty(), c.taken);
        }
        QCOMPARE(title->maxLength(), 128);
        // What is typed is the list's title.
        title->clear();
        // The title follows each key typed, so the model's title matches the field with no extra
        // step.
        QTest::keyClicks(title, "Tuesday 1");
        QCOMPARE(w->playList().title, QString("Tuesday 1"));
    }

    // The loaded play is Attack/Fast break, and answer true confirms its deletion. Only that row
    // leaves the list; both Dup rows stay and are renumbered 1 and 2.
    void deletedPlaysLeaveTheList()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        setList(*w, "Plan", {{"Attack", "Dup"}, {"Attack", "Fast break"}, {"Defense", "Dup"}});
        m.front.answer = true;
        w->deletePlay();
        QCOMPARE(rows(w->playListGrid()), numbered({"Attack|Dup", "Defense|Dup"}));
        // Judging by the result, the arguments are old category, old name, new name, new category:
        // the row Defense/Dup becomes Attack/Twin.
        w->playListPage()->RenameQuickList("Defense", "Dup", "Twin", "Attack");
        QCOMPARE(rows(w->playListGrid()), numbered({"Attack|Dup", "Attack|Twin"}));
    }

    // Cancel keeps the list and writes nothing. No clears without saving. Yes first saves through
    // a file dialog, because the list has no file, and then clears. Each choice is asked the same
    // modified-list question, with "\r" between its two lines.
    void clearingAsksToSaveFirst()
    {
        using C = FrontEnd::Choice;
        const struct {
            C choice;
            bool cleared;
            bool saved;
        } cases[] = {{C::Cancel, false, false}, {C::No, true, false}, {C::Yes, true, true}};
        Machine m;
        auto w = startOnPlaybook(m);
        w->show();
        w->pages()->setCurrentIndex(MainWindow::PlayListPage);
        PlayListPage* page = w->playListPage();
        const QString path = m.dir.path() + "plan.lst";
        for (const auto& c : cases) {
            // The file is removed first, so the existence check reflects only the current case.
            QFile::remove(path);
            setList(*w, "Plan", {{"Attack", "Dup"}});
            m.front.choice = c.choice;
            m.front.questions.clear();
            if (c.choice == C::Yes)
                chooseFile(path);  // Yes saves the list, which has no file yet
            QTest::mouseClick(page->clearButton(), Qt::LeftButton);
            QCOMPARE(m.front.questions,
                     QStringList{"The play list \"Plan\" has been modified\rDo you want to save your changes?"});
            QCOMPARE(w->playList().plays.empty(), c.cleared);
            QCOMPARE(QFile::exists(path), c.saved);
            if (c.cleared) {
                QCOMPARE(rows(w->playListGrid()), QStringList{});
                // A cleared list takes the title "Play List" and loses its file name.
                QCOMPARE(page->titleEdit()->text(), QString("Play List"));
                QVERIFY(page->listFileName().isEmpty());
            }
        }
        // An empty list asks nothing.
        m.front.questions.clear();
        // The list is empty after the Yes case cleared it, so starting a new play has no unsaved
        // list to ask about.
        w->action("File/&New Play...")->trigger();
        QVERIFY(m.front.questions.isEmpty());
    }

    // Each format gets a fresh Machine. The ".lst" case is the short list and ".clt" the complete
    // one. The three plays are added straight to the grid, in an order that differs from any
    // category order, so the reopened list must keep that order.
    void listsAreSavedAndOpenedThroughThePage()
    {
        const struct {
            const char* file;
            bool complete;
        } cases[] = {{"plan.lst", false}, {"plan.clt", true}};
        for (const auto& c : cases) {
            Machine m;
            auto w = startOnPlaybook(m, "Fast break");
            w->show();
            w->pages()->setCurrentIndex(MainWindow::PlayListPage);
            PlayListPage* page = w->playListPage();
            const Plays plays{{"Defense", "Old five"}, {"Attack", "Old six"}, {"Attack", "Fast break"}};
            for (const auto& [category, name] : plays)
                page->AddToGrid(category, name);
            w->playList().title = "Tuesday 1";
            const QString folder = m.dir.path() + "lists/";
            QDir().mkpath(folder);
            const QString path = folder + c.file;
            chooseFile(path);
            w->action("File/&Save...")->trigger();
            QVERIFY2(QFile::exists(path), c.file);
            QCOMPARE(page->listFileName(), path);
            // The Savelist parameter holds the folder with its trailing slash, not the file path.
            QCOMPARE(w->data().GetParam("Savelist").text, folder);
            QCOMPARE(w->loadedPlay(), QString("Fast break"));  // shown again after a complete list

            // Saving again over the file asks first.
            m.front.answer = false;
            chooseFile(path);
            w->action("File/&Save...")->trigger();
            QVERIFY(m.front.questions.contains("OK to overwrite " + QString(c.file) + "?"));
            m.front.answer = true;

            // The complete list brings back plays the playbook lost.
            if (c.complete) {
                QVERIFY(QFile::remove(m.root() + "data/Defense/Old five.dat"));
                w->categorybox();
                QVERIFY(!w->data().PlayExists("Defense", "Old five"));
                w->nameBoxWidget()->setCurrentText("Fast break");
                w->choosePlay(w->nameBoxWidget()->currentIndex());
            }
            // Choice No clears without saving, and SkipAll keeps the playbook's own copy of each
            // play the list also carries.
            m.front.choice = FrontEnd::Choice::No;
            page->clearList();
            m.front.questions.clear();
            m.front.messages.clear();
            // Plays the playbook has are skipped.
            m.front.importAnswer = ImportAnswer{ImportAnswer::Kind::SkipAll, {}};
            chooseFile(path);
            w->action("File/&Open...")->trigger();
            QVERIFY(m.front.questions.isEmpty());  // a cleared list is not asked about
            QCOMPARE(w->playList().plays, plays);
            QCOMPARE(w->playList().title, QString("Tuesday 1"));
            QCOMPARE(page->titleEdit()->text(), QString("Tuesday 1"));
            QCOMPARE(page->listFileName(), path);
            QCOMPARE(w->data().GetParam("Openlist").text, folder);
            // For ".lst" Old five was never removed; for ".clt" it is back from the list file.
            QVERIFY(w->data().PlayExists("Defense", "Old five"));
            QCOMPARE(m.front.conflicts.size(), c.complete ? 1 : 0);
            QCOMPARE(w->loadedPlay(), QString("Fast break"));
            QVERIFY2(m.front.messages.isEmpty(), qPrintable(m.front.messages.join('|')));

            // The same file through File > Open of another page, or named on
            // the command line, opens as a list too.
            page->clearList();
            // Opening from the Overview page, through openPath, still loads the list and switches
            // to the list page.
            w->pages()->setCurrentIndex(MainWindow::Overview);
            w->openPath(path);
            QVERIFY2(m.front.messages.isEmpty(), qPrintable(m.front.messages.join('|')));
            QCOMPARE(w->playList().plays, plays);
            QCOMPARE(page->listFileName(), path);
            QCOMPARE(w->pages()->currentIndex(), int(MainWindow::PlayListPage));
        }
    }

    // A list file "lastlst.lst" in the root, written with CRLF line ends, is loaded at startup. It
    // is non-empty, has no file name, and makes the selected row choose the loaded play. Startup
    // still shows the Overview page.
    void theLastListLeadsTheShownPlay()
    {
        Machine m;
        copyFixture("playbook", m.root());
        writeBytes(m.root() + "lastlst.lst", crlf({"Version  = Tactivo 0.7", "Type     = Short", "List name= Last",
                                                   "Attack\tOld six", "Defense\tOld five", "Nr plays = 2"}));
        auto w = m.window();
        w->runStartupRoad();
        w->show();
        PlayListPage* page = w->playListPage();
        QVERIFY(page->listFollowsSelection());
        QVERIFY(page->listNonEmpty());
        QVERIFY(page->listFileName().isEmpty());
        QCOMPARE(w->pages()->currentIndex(), int(MainWindow::Overview));
        w->pages()->setCurrentIndex(MainWindow::PlayListPage);
        // Row 1 is Defense/Old five and row 0 Attack/Old six, so each selection loads that row's
        // category and play.
        w->playListGrid()->selectRow(1);
        QCOMPARE(w->loadedCategory(), QString("Defense"));
        QCOMPARE(w->loadedPlay(), QString("Old five"));
        w->playListGrid()->selectRow(0);
        QCOMPARE(w->loadedPlay(), QString("Old six"));

        // Opening another list first asks about this one.
        m.front.choice = FrontEnd::Choice::Cancel;
        w->action("File/&Open...")->trigger();
        QCOMPARE(m.front.questions,
                 QStringList{"The play list \"Last\" has been modified\rDo you want to save your changes?"});
    }
};

QTEST_MAIN(PlayListPageTest)
#include "play_list_page_test.moc"
