// Plays in and out of the playbook from the main window: a play saved as a
// single-play file and opened in another playbook, the import question, backups
// with the previous one kept, the sample plays offered at a first start, and a
// file named on the command line.

#include "gui_support.h"
#include "files/play_import.h"
#include "files/safe_save.h"
#include "ui/backup_window.h"
#include "ui/import_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

using namespace tactivo;
using namespace tactivo::test;

namespace {

void chooseFile(const QString& path)
{
    whenShown<QFileDialog>([path](QFileDialog* d) {
        d->selectFile(path);
        QMetaObject::invokeMethod(d, "accept");
    });
}

} // namespace

class ExchangeWindowTest : public QObject {
    Q_OBJECT

private slots:
    void aPlayTravelsToAnotherPlaybook()
    {
        Machine here;
        auto w = startOnPlaybook(here, "Fast break");
        w->show();
        const QString tvo = here.dir.path() + "Fast break.tvo";
        whenShown<QFileDialog>([&](QFileDialog* d) {
            QVERIFY(d->selectedFiles().value(0).endsWith("Fast break.tvo"));
            d->selectFile(tvo);
            QMetaObject::invokeMethod(d, "accept");
        });
        w->action("File/&Save...")->trigger();
        QCOMPARE(exchangeKindOf(tvo), ExchangeKind::Play);

        // The other playbook has the play already: first a new name, then a second
        // import replaces the renamed one.
        Machine there;
        auto other = startOnPlaybook(there, "Old six");
        other->show();
        there.front.importAnswers = {{ImportAnswer::Kind::Rename, "Fast break two"}};
        chooseFile(tvo);
        other->action("File/&Open...")->trigger();
        QCOMPARE(there.front.conflicts, QStringList{"Attack/Fast break"});
        QCOMPARE(other->loadedPlay(), QString("Fast break two"));
        QCOMPARE(other->data().SequenceCount(), 2);

        there.front.importAnswers = {{ImportAnswer::Kind::Cancel, {}}};
        chooseFile(tvo);
        other->action("File/&Open...")->trigger();
        QCOMPARE(other->loadedPlay(), QString("Fast break two"));  // nothing changed
        QCOMPARE(other->data().SequenceCount(), 2);
    }

    void theImportQuestionGivesANameOrAChoice()
    {
        struct Case {
            bool skipOrReplaceOnly;
            const char* button;
            ImportAnswer::Kind kind;
            const char* title;
        };
        const Case cases[] = {
            {false, "OK", ImportAnswer::Kind::Rename, "Please enter a new play name"},
            {false, "Replace all", ImportAnswer::Kind::ReplaceAll, "Please enter a new play name"},
            {true, "Skip all", ImportAnswer::Kind::SkipAll, "Skip replace play"},
        };
        for (const Case& c : cases) {
            ImportDialog d({"Attack", "Fast break", {"Fast break", "Old six"}, c.skipOrReplaceOnly}, {});
            QCOMPARE(d.windowTitle(), QString(c.title));
            QCOMPARE(d.existingPlays()->count(), 2);
            QCOMPARE(d.button("OK")->isVisibleTo(&d), !c.skipOrReplaceOnly);
            d.nameEdit()->setText("  second  try.. ");
            QTest::mouseClick(d.button(c.button), Qt::LeftButton);
            QCOMPARE(d.answer().kind, c.kind);
            if (c.kind == ImportAnswer::Kind::Rename)
                QCOMPARE(d.answer().name, QString("Second  try"));
        }
    }

    void aLongNameIsOfferedCutBetweenCharacters()
    {
        // The field holds 30 places; an emoji across the last one is left out, not halved.
        const QString name = QString(29, 'x') + QString::fromUtf8("\xF0\x9F\x8F\x90") + " and more";
        ImportDialog d({"Attack", name, {}, false}, {});
        QCOMPARE(d.nameEdit()->text(), QString(29, 'x'));
    }

    void backupsKeepThePreviousOneAndRestore()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        const QString bak = m.dir.path() + "documents/plays.bak";
        writeBytes(bak, "an older backup");
        whenShown<BackupWindow>([&](BackupWindow* b) {
            QCOMPARE(b->windowTitle(), QString("Backup progress"));
            QVERIFY(!b->dontRemind()->isVisibleTo(b));
            chooseFile(bak);
            QTest::mouseClick(b->findChild<QPushButton*>("ok"), Qt::LeftButton);
        });
        m.front.answer = true;  // overwrite
        w->action("File/Backup/&Playbook ...")->trigger();
        QCOMPARE(readBytes(m.dir.path() + "documents/plays.bk2"), QByteArray("an older backup"));
        QCOMPARE(exchangeKindOf(bak), ExchangeKind::Backup);
        QCOMPARE(w->loadedPlay(), QString("Fast break"));  // shown again afterwards
        QCOMPARE(w->data().SequenceCount(), 2);

        // The damaged plays the backup could not read are left where they are.
        QVERIFY(QFile::exists(m.root() + "data/Broken/No count.dat"));
        // Opening the backup restores it: the plays that exist are skipped all at once.
        m.front.importAnswers = {{ImportAnswer::Kind::SkipAll, {}}};
        chooseFile(bak);
        w->action("File/&Open...")->trigger();
        QCOMPARE(m.front.conflicts.size(), 1);
        QCOMPARE(w->pages()->currentIndex(), int(MainWindow::Overview));
        QVERIFY(w->data().PlayExists("Broken", "No count"));
        QCOMPARE(w->loadedPlay(), QString("Fast break"));  // nothing came in: the shown play stays
    }

    void aFullDiskIsToldAndTheStoredPlayStays()
    {
        Machine m;
        auto w = startOnPlaybook(m, "Fast break");
        w->show();
        const QString file = m.root() + "data/Attack/Fast break.dat";
        const QByteArray before = readBytes(file);
        setDiskSpaceForTesting([](const QString&) { return qint64(10); });
        w->setPlayModified(true);
        w->nameBoxWidget()->setCurrentText("Old six");
        w->choosePlay(w->nameBoxWidget()->currentIndex());  // leaving the play stores it
        setDiskSpaceForTesting({});
        QVERIFY2(m.front.messages.join('|').contains("No space left on device"), qPrintable(m.front.messages.join('|')));
        QCOMPARE(readBytes(file), before);
    }

    void theReminderCanBeTurnedOff()
    {
        Machine m;
        auto w = startOnPlaybook(m);
        TInterface1 files(w->data(), m.front);
        BackupWindow reminder(w->data(), files, m.front, BackupWindow::Mode::Reminder, {}, m.dir.path(), {});
        QVERIFY(reminder.line(0)->text().startsWith("You have used this program "));
        reminder.dontRemind()->setChecked(true);
        QVERIFY(!w->data().GetParam("Backup").flag);
    }

    void aFirstStartOffersTheSamplePlays()
    {
        // The sample plays: a backup of the fixture playbook beside the program.
        Machine source;
        auto w = startOnPlaybook(source);
        QString error;
        Machine fresh;
        const SystemFolders folders = fresh.system();
        TInterface1 files(w->data(), source.front);
        files.setPlayRoot(w->playRoot());
        QVERIFY2(WriteBackup(files, w->data(), folders.program + "initvplays.bak", {}, false, &error),
                 qPrintable(error));
        fresh.front.answer = true;
        auto started = fresh.window();
        started->runStartupRoad();
        QVERIFY(fresh.front.questions.contains("Do you want to load the sample plays?"));
        QVERIFY(started->data().PlayExists("Attack", "Fast break"));
        QVERIFY(!started->loadedPlay().isEmpty());
    }

    void aFileOnTheCommandLineIsOpenedAtStart()
    {
        // What the desktop hands over when a coach double-clicks a play from a mail.
        Machine source;
        auto w = startOnPlaybook(source, "Fast break");
        const QString tvo = source.dir.path() + "Fast break.tvo";
        QVERIFY(SaveTvoFile(w->data(), tvo, "Attack", "Fast break"));

        // Into an empty playbook it comes before a first play is asked for.
        Machine fresh;
        auto first = fresh.window({"tactivo", tvo});
        first->runStartupRoad();
        QVERIFY(first->startupComplete());
        QCOMPARE(first->loadedCategory(), QString("Attack"));
        QCOMPARE(first->loadedPlay(), QString("Fast break"));
        QVERIFY(fresh.front.messages.isEmpty());

        // Into a playbook of its own ("-d") after the start, as "Open" does.
        Machine there;
        const QString book = there.dir.path() + "book/";
        copyFixture("playbook", book);
        QVERIFY(QFile::remove(book + "data/Attack/Fast break.dat"));
        auto started = there.window({"tactivo", "-d", book, tvo});
        started->runStartupRoad();
        QCOMPARE(started->playRoot(), book);
        QCOMPARE(started->loadedPlay(), QString("Fast break"));
        QCOMPARE(started->data().SequenceCount(), 2);
        QVERIFY(QFile::exists(book + "data/Attack/Fast break.dat"));
    }
};

QTEST_MAIN(ExchangeWindowTest)
#include "exchange_window_test.moc"
