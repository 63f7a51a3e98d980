// The main window on a playbook that other coaches change through a folder
// synchroniser: plays arriving, going and changing while it runs, and the
// conflict plays settled from the window.

#include "editor/playbook_watcher.h"
#include "gui_support.h"
#include "ui/conflicts_dialog.h"

#include <QAction>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Waits up to this long for a change to show: the watcher reports within a
// second and a quarter; the rest is room for a busy machine.
constexpr int kShowsWithin = 5000;

QStringList items(QComboBox* box)
{
    QStringList all;
    for (int i = 0; i < box->count(); ++i)
        all << box->itemText(i);
    return all;
}

// Writes a file as a synchroniser delivers it: complete under a temporary
// name, then renamed into place.
void deliver(const QString& path, const QByteArray& bytes)
{
    const QString temporary = QFileInfo(path).absolutePath() + "/.syncthing." + QFileInfo(path).fileName() + ".tmp";
    writeBytes(temporary, bytes);
    QFile::remove(path);
    QVERIFY(QFile::rename(temporary, path));
}

QString dat(Machine& m, const QString& category, const QString& name)
{
    return m.root() + "data/" + category + "/" + name + ".dat";
}

} // namespace

class SharedPlaybookWindowTest : public QObject {
    Q_OBJECT

private slots:
    void playsArrivingAndGoingShowInTheBoxes()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        QVERIFY(w->playbookWatcher());
        QCOMPARE(items(w->nameBoxWidget()), (QStringList{"Dup", "Fast break", "Old six"}));

        QByteArray play = readBytes(dat(m, "Attack", "Fast break"));
        play.replace("Playname = Fast break", "Playname = Slow break");
        deliver(dat(m, "Attack", "Slow break"), play);
        QTRY_VERIFY_WITH_TIMEOUT(items(w->nameBoxWidget()).contains("Slow break"), kShowsWithin);
        // The coach stays where he was.
        QCOMPARE(w->nameBoxWidget()->currentText(), QString("Fast break"));
        QCOMPARE(w->loadedPlay(), QString("Fast break"));

        // A new category arrives, then a play in it.
        QByteArray other = play;
        other.replace("Category = Attack", "Category = Serve");
        deliver(m.root() + "data/Serve/Slow break.dat", other);
        QTRY_VERIFY_WITH_TIMEOUT(items(w->categoryBoxWidget()).contains("Serve"), kShowsWithin);

        // Deleted elsewhere: gone from the boxes and from the play list.
        w->playList().plays.push_back({"Attack", "Old six"});
        w->playList().plays.push_back({"Attack", "Fast break"});
        w->refreshPlayList();
        QVERIFY(QFile::remove(dat(m, "Attack", "Old six")));
        QTRY_VERIFY_WITH_TIMEOUT(!items(w->nameBoxWidget()).contains("Old six"), kShowsWithin);
        QCOMPARE(w->playList().plays.size(), size_t(1));
        QCOMPARE(w->playList().plays.front().second, QString("Fast break"));
    }

    // A play chosen while its file is half written stays chosen, shows
    // nothing, is told about without a message box, and shows once whole;
    // its file is never moved away. During a rescan meanwhile it stays on the
    // play list.
    void aPlayStillArrivingIsShownWhenComplete()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->playList().plays.push_back({"Attack", "Old six"});
        w->refreshPlayList();
        const QString path = dat(m, "Attack", "Old six");
        const QByteArray whole = readBytes(path);
        const QByteArray half = whole.left(whole.indexOf("Focus"));
        writeBytes(path, half);
        m.front.messages.clear();
        w->nameBoxWidget()->setCurrentText("Old six");
        w->choosePlay(w->nameBoxWidget()->currentIndex());
        QCOMPARE(w->nameBoxWidget()->currentText(), QString("Old six"));
        QVERIFY(w->loadedPlay().isEmpty());
        QVERIFY(w->statusBar()->currentMessage().contains("still arriving"));
        QVERIFY2(m.front.messages.isEmpty(), qPrintable(m.front.messages.join('|')));
        QCOMPARE(readBytes(path), half);
        w->playbookChangedOnDisk();
        QCOMPARE(w->playList().plays.size(), size_t(1));

        writeBytes(path, whole);
        QTRY_COMPARE_WITH_TIMEOUT(w->loadedPlay(), QString("Old six"), kShowsWithin);
        QVERIFY(w->data().SequenceCount() > 0);
        QVERIFY(m.front.messages.isEmpty());
    }

    void theLoadedPlayIsReadAgainWhenChangedElsewhereAndNotHere()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        QByteArray theirs = readBytes(dat(m, "Attack", "Fast break"));
        theirs.replace("first step", "their step");
        deliver(dat(m, "Attack", "Fast break"), theirs);
        QTRY_VERIFY_WITH_TIMEOUT(w->data().GetSequenceText(1).contains("their step"), kShowsWithin);
        QCOMPARE(w->loadedPlay(), QString("Fast break"));
        QVERIFY(w->statusBar()->currentMessage().contains("changed by another coach and has been read again"));
        QVERIFY(!w->playModified());
    }

    void aPlayEditedHereKeepsBothVersions()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->setPlayModified(true);  // the coach has drawn something
        QByteArray theirs = readBytes(dat(m, "Attack", "Fast break"));
        theirs.replace("first step", "their step");
        deliver(dat(m, "Attack", "Fast break"), theirs);
        QTRY_VERIFY_WITH_TIMEOUT(w->statusBar()->currentMessage().contains("your version will be kept"), kShowsWithin);
        QVERIFY(!w->data().GetSequenceText(1).contains("their step"));

        // Leaving the play stores it: beside theirs, under a conflict name, and the coach is told.
        w->nameBoxWidget()->setCurrentText("Old six");
        w->choosePlay(w->nameBoxWidget()->currentIndex());
        QCOMPARE(readBytes(dat(m, "Attack", "Fast break")), theirs);
        QCOMPARE(m.front.messages.size(), 1);
        QVERIFY(m.front.messages.value(0).contains("Fast break (conflict "));
        QTRY_VERIFY_WITH_TIMEOUT(items(w->nameBoxWidget()).filter("Fast break (conflict ").size() == 1, kShowsWithin);
        QCOMPARE(w->loadedPlay(), QString("Old six"));
    }

    void closingStoresAnEditBesideTheirsAndLeavesAnUneditedPlayAlone()
    {
        for (const bool edited : {true, false}) {
            Machine m;
            auto w = startOnPlaybook(m, "Fast break");
            w->setPlayModified(edited);
            QByteArray theirs = readBytes(dat(m, "Attack", "Fast break"));
            theirs.replace("first step", "their step");
            // Closed before the watcher has said anything.
            deliver(dat(m, "Attack", "Fast break"), theirs);
            w->close();
            QCOMPARE(readBytes(dat(m, "Attack", "Fast break")), theirs);
            const QStringList conflicts =
                QDir(m.root() + "data/Attack").entryList({"Fast break.tactivo-conflict-*.dat"}, QDir::Files);
            QCOMPARE(conflicts.size(), edited ? 1 : 0);
            QCOMPARE(m.front.messages.size(), edited ? 1 : 0);
        }
    }

    void conflictPlaysAreSettledFromTheWindow()
    {
        Machine m;
        copyFixture("playbook", m.root());
        QByteArray mine = readBytes(dat(m, "Attack", "Fast break"));
        mine.replace("first step", "my step");
        writeBytes(m.root() + "data/Attack/Fast break.sync-conflict-20261213-221500-ABCDEFG.dat", mine);
        auto w = m.window();
        w->runStartupRoad();
        QVERIFY(items(w->nameBoxWidget()).contains("Fast break (conflict 2026-12-13 221500)"));

        bool shown = false;
        whenShown<ConflictsDialog>([&](ConflictsDialog* d) {
            shown = true;
            QCOMPARE(d->list()->topLevelItemCount(), 1);
            QCOMPARE(d->list()->topLevelItem(0)->text(1), QString("Fast break (conflict 2026-12-13 221500)"));
            QCOMPARE(d->list()->topLevelItem(0)->text(2), QString("Fast break"));
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == "&Help")
                    QTest::mouseClick(b, Qt::LeftButton);
            QTest::mouseClick(d->keepButton(KeepVersion::Both), Qt::LeftButton);
            QCOMPARE(d->list()->topLevelItemCount(), 0);
            d->accept();
        });
        w->action("File/Conflict P&lays...")->trigger();
        QVERIFY(shown);
        QCOMPARE(m.helpTopics, QStringList{"conflicts"});
        QVERIFY(QFile::exists(QStringLiteral(TACTIVO_HELP_DIR) + "/conflicts.html"));
        QCOMPARE(items(w->nameBoxWidget()), (QStringList{"Dup", "Fast break", "Fast break 2", "Old six"}));
        QCOMPARE(w->loadedPlay(), QString("Fast break 2"));
        QVERIFY(w->data().GetSequenceText(1).contains("my step"));
    }
};

QTEST_MAIN(SharedPlaybookWindowTest)
#include "shared_playbook_window_test.moc"
