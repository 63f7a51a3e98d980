// A playbook shared between coaches through a folder synchroniser: the file
// names synchronisers leave behind, the check that keeps another coach's newer
// version from being overwritten, files still arriving, and settling conflicts.

#include "files/interface1.h"
#include "files/play_conflicts.h"
#include "files/sync_names.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace tactivo;
using namespace tactivo::test;

namespace {

struct SharedBook {
    ScratchDir dir;
    TData1 data;
    RecordingFrontEnd front;
    TInterface1 files{data, front};

    SharedBook()
    {
        copyFixture("playbook", dir.path());
        files.setPlayRoot(dir.path());
    }
    QString file(const QString& category, const QString& fileName) const
    {
        return dir.path() + "data/" + category + "/" + fileName;
    }
    // The play file of Attack/Fast break with another name in its header.
    QByteArray fastBreakAs(const QString& name) const
    {
        QByteArray bytes = readBytes(file("Attack", "Fast break.dat"));
        bytes.replace("Playname = Fast break", "Playname = " + name.toLatin1());
        return bytes;
    }
    QStringList names(const QString& category)
    {
        files.FillPlayDataset();
        return data.PlayNames(category);
    }
};

// The loaded play's first sequence text, as the text page writes it back.
void setFirstText(TData1& data, const QString& text)
{
    SequenceRow row = data.SequenceDataSet1.find(1).value();
    row.Text = text;
    data.SequenceDataSet1.upsert(row);
}

} // namespace

TEST(SyncNames, TellsConflictCopiesAndTemporaryFilesFromPlays)
{
    using K = SyncFileName::Kind;
    struct Case {
        const char* file;
        K kind;
        const char* base;
        const char* stamp;
    };
    const Case cases[] = {
        {"Fast break.dat", K::Play, "", ""},
        {"Fast break.sync-conflict-20261213-221500-ABCDEFG.dat", K::ConflictCopy, "Fast break", "2026-12-13 221500"},
        {"Fast break (conflicted copy 2026-12-13 221500).dat", K::ConflictCopy, "Fast break", "2026-12-13 221500"},
        {"Fast break (Anna's conflicted copy 2026-12-13).dat", K::ConflictCopy, "Fast break", "2026-12-13"},
        {"Fast break (Anna's conflicted copy 2026-12-13 (1)).dat", K::ConflictCopy, "Fast break", "2026-12-13"},
        {"Fast break_conflict-20261213-221500.dat", K::ConflictCopy, "Fast break", "2026-12-13 221500"},
        {"a.b.sync-conflict-20261213-221500-ABCDEFG.dat", K::ConflictCopy, "a.b", "2026-12-13 221500"},
        {".syncthing.Fast break.dat.tmp", K::Temporary, "", ""},
        {"~syncthing~Fast break.dat.tmp", K::Temporary, "", ""},
        {".~lock.Fast break.dat#", K::Temporary, "", ""},
        {".Fast break.dat.~4a7b", K::Temporary, "", ""},
        // Near misses are plain names: their header decides, as for any play.
        {"Fast break.sync-conflict-2026-221500-ABCDEFG.dat", K::Play, "", ""},
        {"Fast break (conflicted copy).dat", K::Play, "", ""},
        {"Fast break.sync-conflict-20261213-221500-ABCDEFG.~at", K::Play, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const SyncFileName n = classifySyncFileName(QString::fromUtf8(c.file));
        EXPECT_EQ(n.kind, c.kind);
        EXPECT_EQ(n.base, QString::fromUtf8(c.base));
        EXPECT_EQ(n.stamp, QString::fromUtf8(c.stamp));
    }
}

TEST(SyncNames, ConflictNamesFitThePlayTableAndGiveTheirBaseBack)
{
    EXPECT_EQ(conflictPlayName("Fast break", "2026-12-13 221500"), "Fast break (conflict 2026-12-13 221500)");
    const QString longName(30, 'x');
    const QString cut = conflictPlayName(longName, "2026-12-13 221500");
    EXPECT_EQ(cut.size(), kPlayNameWidth);
    EXPECT_TRUE(cut.endsWith(" (conflict 2026-12-13 221500)"));
    EXPECT_TRUE(isConflictPlayName(cut));
    EXPECT_TRUE(longName.startsWith(conflictBaseName(cut)));
    EXPECT_EQ(conflictBaseName("Fast break (conflict 2026-12-13)"), "Fast break");
    EXPECT_EQ(conflictBaseName("Fast break"), "Fast break");
    EXPECT_FALSE(isConflictPlayName("Fast break (conflict"));
}

TEST(SharedScan, ListsConflictCopiesUnderTheirOwnNamesAndIgnoresTemporaryFiles)
{
    SharedBook b;
    const QByteArray play = readBytes(b.file("Attack", "Fast break.dat"));
    writeBytes(b.file("Attack", "Fast break.sync-conflict-20261213-221500-ABCDEFG.dat"), play);
    writeBytes(b.file("Attack", "Fast break (conflicted copy 2026-12-14 080000).dat"), play);
    writeBytes(b.file("Attack", "Fast break (Anna's conflicted copy 2026-12-15).dat"), play);
    writeBytes(b.file("Attack", "Fast break (Ben's conflicted copy 2026-12-15).dat"), play);
    // The file name says whose copy it is, whatever its header names.
    writeBytes(b.file("Attack", "Fast break.sync-conflict-20261213-230000-ABCDEFG.dat"), b.fastBreakAs("Other"));
    // Temporary files of synchronisers, even ones that hold a whole play.
    writeBytes(b.file("Attack", ".syncthing.Fast break.dat.tmp"), play);
    writeBytes(b.file("Attack", "~syncthing~Fast break.dat.tmp"), play);
    writeBytes(b.file("Attack", ".~lock.Fast break.dat#"), play);
    // The synchroniser's old versions are no category.
    writeBytes(b.dir.path() + "data/.stversions/Fast break.dat", play);

    EXPECT_EQ(b.names("Attack"), (QStringList{"Dup", "Fast break", "Fast break (conflict 2026-12-13 221500)",
                                              "Fast break (conflict 2026-12-13 230000)",
                                              "Fast break (conflict 2026-12-14 080000)",
                                              "Fast break (conflict 2026-12-15)", "Fast break (conflict 2026-12-15, 2)",
                                              "Old six"}));
    EXPECT_FALSE(b.data.CategoryList().contains(".stversions"));

    // A conflict play opens like any play and is never set aside.
    ASSERT_EQ(b.files.FillSequenceDataset("Attack", "Fast break (conflict 2026-12-13 221500)"), LoadResult::Loaded);
    EXPECT_EQ(b.data.SequenceCount(), 2);
    EXPECT_TRUE(b.front.messages.isEmpty());

    // Stored from here, it keeps its file and its name.
    ASSERT_TRUE(b.files.DBUpdate("Attack", "Fast break (conflict 2026-12-13 221500)"));
    EXPECT_TRUE(QFile::exists(b.file("Attack", "Fast break.sync-conflict-20261213-221500-ABCDEFG.dat")));
    EXPECT_TRUE(b.names("Attack").contains("Fast break (conflict 2026-12-13 221500)"));
}

TEST(SharedStore, AChangeOnDiskSinceLoadingKeepsBothVersions)
{
    SharedBook b;
    const QString path = b.file("Attack", "Fast break.dat");
    b.files.FillPlayDataset();
    ASSERT_EQ(b.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
    setFirstText(b.data, "ours");
    UndoRow step;
    step.Category = "Attack";
    step.Drillname = "Fast break";
    step.Sequence = 1;
    step.Undonr = 1;
    b.data.UndoDataSet1.insert(step);

    // Another coach's version arrives through the synchroniser.
    QByteArray theirs = readBytes(path);
    theirs.replace("first step", "their step");
    writeBytes(path, theirs);

    ASSERT_TRUE(b.files.DBUpdate("Attack", "Fast break"));
    EXPECT_EQ(readBytes(path), theirs);  // theirs untouched
    const QString ours = b.files.storedAsName();
    EXPECT_TRUE(ours.startsWith("Fast break (conflict ")) << ours.toStdString();
    ASSERT_TRUE(b.names("Attack").contains(ours));
    EXPECT_EQ(b.front.messages.size(), 1);
    EXPECT_TRUE(b.front.messages.value(0).contains(ours));
    // The undo history goes with ours.
    ASSERT_EQ(b.data.UndoDataSet1.count(), 1);
    EXPECT_EQ(b.data.UndoDataSet1.first()->Drillname, ours);

    // The loaded play is ours, now under its conflict name: stored again, it
    // goes to its own file without another conflict.
    setFirstText(b.data, "ours again");
    ASSERT_TRUE(b.files.DBUpdate("Attack", ours));
    EXPECT_EQ(b.files.storedAsName(), ours);
    EXPECT_EQ(readBytes(path), theirs);
    ASSERT_EQ(b.files.FillSequenceDataset("Attack", ours), LoadResult::Loaded);
    EXPECT_EQ(b.data.GetSequenceText(1), "ours again");
    ASSERT_EQ(b.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
    EXPECT_TRUE(b.data.GetSequenceText(1).contains("their step"));
}

TEST(SharedStore, SameContentOrNoFileIsNoConflict)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> outside;
    };
    const std::vector<Case> cases = {
        {"untouched", [](const QString&) {}},
        // A synchroniser that sets the time of an unchanged file changes nothing.
        {"touched", [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
         }},
        // A play deleted elsewhere while edited here comes back as the coach's version.
        {"deleted", [](const QString& p) { QFile::remove(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SharedBook b;
        const QString path = b.file("Attack", "Fast break.dat");
        b.files.FillPlayDataset();
        ASSERT_EQ(b.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
        setFirstText(b.data, "ours");
        c.outside(path);
        ASSERT_TRUE(b.files.DBUpdate("Attack", "Fast break"));
        EXPECT_EQ(b.files.storedAsName(), "Fast break");
        EXPECT_TRUE(b.front.messages.isEmpty());
        EXPECT_TRUE(readBytes(path).contains("ours"));
        EXPECT_EQ(b.names("Attack"), (QStringList{"Dup", "Fast break", "Old six"}));
    }
}

TEST(SharedStore, ARenameLeavesAnotherCoachsNewerVersionInPlace)
{
    SharedBook b;
    const QString path = b.file("Attack", "Fast break.dat");
    b.files.FillPlayDataset();
    ASSERT_EQ(b.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
    QByteArray theirs = readBytes(path);
    theirs.replace("first step", "their step");
    writeBytes(path, theirs);

    PlayInfo_type header;
    b.data.GetPlayInfo("Attack", "Fast break", header);
    b.data.SetPlayInfo("Attack", "Quick break", header);
    ASSERT_TRUE(b.files.updateName("Attack", "Fast break", "Attack", "Quick break"));
    EXPECT_EQ(readBytes(path), theirs);
    EXPECT_EQ(b.names("Attack"), (QStringList{"Dup", "Fast break", "Old six", "Quick break"}));
}

// Sets a file's modification time `seconds` ago.
void ageSharedPlayFile(const QString& path, int seconds)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

// A play that does not read is never moved or removed on first sight: one
// written a moment ago is still arriving and read again later; one that stays
// unreadable is told, kept where it is, and left out until it changes.
TEST(SharedLoad, APlayThatDoesNotReadIsNeverSetAside)
{
    SharedBook b;
    b.files.setWaitForArrivals(true);
    const QString path = b.file("Attack", "Fast break.dat");
    const QByteArray whole = readBytes(path);
    const QByteArray half = whole.left(whole.indexOf("Focus"));
    b.files.FillPlayDataset();

    // The first half has come: the load answers at once, and touches nothing.
    writeBytes(path, half);
    EXPECT_EQ(b.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Arriving);
    EXPECT_TRUE(b.front.messages.isEmpty());
    EXPECT_EQ(readBytes(path), half);
    EXPECT_TRUE(b.data.PlayExists("Attack", "Fast break"));
    // The rest arrives: the play reads.
    writeBytes(path, whole);
    EXPECT_EQ(b.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
    EXPECT_EQ(b.data.SequenceCount(), 2);

    // Cut short and unchanged for a long while: damaged, told, kept as it is.
    writeBytes(path, half);
    ageSharedPlayFile(path, 3600);
    EXPECT_EQ(b.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Corrupt);
    EXPECT_EQ(b.front.messages.size(), 1);
    EXPECT_EQ(readBytes(path), half);
    EXPECT_TRUE(QDir(b.dir.file("data/Attack")).entryList({"*.corrupt"}).isEmpty());
    b.files.FillPlayDataset();
    EXPECT_FALSE(b.data.PlayExists("Attack", "Fast break"));
    // A whole copy arrives over it: listed and read again.
    writeBytes(path, whole);
    b.files.FillPlayDataset();
    EXPECT_TRUE(b.data.PlayExists("Attack", "Fast break"));
    EXPECT_EQ(b.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
}

// A rescan while a play's file is being written (its header not there yet)
// keeps the play; only a file that is gone takes it out of the table.
TEST(SharedScan, APlayWhoseFileIsUnreadableForAMomentStaysListed)
{
    SharedBook b;
    const QString path = b.file("Attack", "Fast break.dat");
    b.files.FillPlayDataset();
    ASSERT_TRUE(b.data.PlayExists("Attack", "Fast break"));
    writeBytes(path, "Version  = Tac");
    b.files.FillPlayDataset();
    EXPECT_TRUE(b.data.PlayExists("Attack", "Fast break"));
    ASSERT_TRUE(QFile::remove(path));
    b.files.FillPlayDataset();
    EXPECT_FALSE(b.data.PlayExists("Attack", "Fast break"));
}

TEST(SharedConflicts, ListedWithThePlayTheyAreAVersionOf)
{
    SharedBook b;
    writeBytes(b.file("Attack", "Fast break.sync-conflict-20261213-221500-ABCDEFG.dat"),
               readBytes(b.file("Attack", "Fast break.dat")));
    // A copy of a play deleted since.
    writeBytes(b.file("Defense", "Gone (conflicted copy 2026-12-14 080000).dat"),
               [&] {
                   QByteArray bytes = b.fastBreakAs("Gone");
                   bytes.replace("Category = Attack", "Category = Defense");
                   return bytes;
               }());
    b.files.FillPlayDataset();
    const std::vector<ConflictPlay> list = conflictPlays(b.data);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].category, "Attack");
    EXPECT_EQ(list[0].name, "Fast break (conflict 2026-12-13 221500)");
    EXPECT_EQ(list[0].original, "Fast break");
    EXPECT_EQ(list[1].name, "Gone (conflict 2026-12-14 080000)");
    EXPECT_EQ(list[1].original, "");
}

TEST(SharedConflicts, SettledByKeepingMineTheirsOrBoth)
{
    const QString copyFile = "Fast break.sync-conflict-20261213-221500-ABCDEFG.dat";
    const QString conflict = "Fast break (conflict 2026-12-13 221500)";
    struct Case {
        KeepVersion keep;
        QStringList names;      // of the category afterwards
        const char* fastBreak;  // what "Fast break" holds afterwards
        QString keptAs;
    };
    const std::vector<Case> cases = {
        {KeepVersion::Mine, {"Dup", "Fast break", "Old six"}, "mine", "Fast break"},
        {KeepVersion::Theirs, {"Dup", "Fast break", "Old six"}, "first step", ""},
        {KeepVersion::Both, {"Dup", "Fast break", "Fast break 2", "Old six"}, "first step", "Fast break 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.keep));
        SharedBook b;
        QByteArray mine = readBytes(b.file("Attack", "Fast break.dat"));
        mine.replace("first step", "mine");
        writeBytes(b.file("Attack", copyFile), mine);

        const ResolveResult r = resolveConflict(b.data, b.files, "Attack", conflict, c.keep);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.keptAs, c.keptAs);
        EXPECT_EQ(b.names("Attack"), c.names);
        EXPECT_TRUE(readBytes(b.file("Attack", "Fast break.dat")).contains(c.fastBreak));
        EXPECT_FALSE(QFile::exists(b.file("Attack", copyFile)));
        if (c.keep == KeepVersion::Both) {
            ASSERT_EQ(b.files.FillSequenceDataset("Attack", "Fast break 2"), LoadResult::Loaded);
            EXPECT_TRUE(b.data.GetSequenceText(1).contains("mine"));
        }
        EXPECT_TRUE(conflictPlays(b.data).empty());
    }

    SharedBook b;
    const ResolveResult none = resolveConflict(b.data, b.files, "Attack", "Fast break", KeepVersion::Mine);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(keepVersionFromText("both"), KeepVersion::Both);
    EXPECT_EQ(keepVersionFromText("Mine"), std::nullopt);
}

// A folder where the copy's previous version would go: the copy cannot step
// aside, and settling says so instead of reporting success; asked again, it
// makes no further duplicates.
TEST(SharedConflicts, ACopyThatCannotStepAsideIsNotSettled)
{
    const QString copyFile = "Fast break.sync-conflict-20261213-221500-ABCDEFG.dat";
    const QString conflict = "Fast break (conflict 2026-12-13 221500)";
    for (KeepVersion keep : {KeepVersion::Mine, KeepVersion::Theirs, KeepVersion::Both}) {
        SCOPED_TRACE(int(keep));
        SharedBook b;
        writeBytes(b.file("Attack", copyFile), readBytes(b.file("Attack", "Fast break.dat")));
        ASSERT_TRUE(QDir().mkpath(b.file("Attack", "Fast break.sync-conflict-20261213-221500-ABCDEFG.~at")));
        const QStringList before = b.names("Attack");
        for (int round = 0; round < 2; ++round) {
            const ResolveResult r = resolveConflict(b.data, b.files, "Attack", conflict, keep);
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.error.contains("aside")) << r.error.toStdString();
            EXPECT_TRUE(QFile::exists(b.file("Attack", copyFile)));
            EXPECT_EQ(b.names("Attack"), before);
        }
    }
}

// Conflict copies are known by the synchroniser's file name, never by a play's
// name: a copy of a copy, a hundred copies of a day, and a copy named like a
// coach's play are all listed as versions of their play; a play the coach
// named "… (conflict …)" stays a play; a long name cut to fit keeps its play.
TEST(SharedConflicts, KnownByTheirFileNamesAlone)
{
    SharedBook b;
    const QByteArray play = readBytes(b.file("Attack", "Fast break.dat"));
    // A copy of a copy: Syncthing's of Syncthing's, Dropbox's of Nextcloud's.
    writeBytes(b.file("Attack", "Fast break.sync-conflict-20261213-221500-ABCDEFG.sync-conflict-20261214-090000-HIJKLMN.dat"),
               play);
    writeBytes(b.file("Attack", "Fast break (conflicted copy 2026-12-13 221500) (Anna's conflicted copy 2026-12-16).dat"),
               play);
    // 120 copies of one day.
    for (int i = 1; i <= 120; ++i)
        writeBytes(b.file("Attack", QString("Fast break (Ben's conflicted copy 2026-12-15 (%1)).dat").arg(i)), play);
    // The coach's own plays with conflict-like names.
    writeBytes(b.file("Attack", "Fast break (conflict 2026-12-14 090000).dat"),
               b.fastBreakAs("Fast break (conflict 2026-12-14 090000)"));
    writeBytes(b.file("Attack", "Seam (conflict drill).dat"), b.fastBreakAs("Seam (conflict drill)"));
    writeBytes(b.file("Attack", "Seam.dat"), b.fastBreakAs("Seam"));
    b.files.FillPlayDataset();

    const std::vector<ConflictPlay> list = conflictPlays(b.data);
    EXPECT_EQ(list.size(), 122u);
    for (const ConflictPlay& c : list)
        EXPECT_EQ(c.original, "Fast break") << c.name.toStdString();
    const QStringList names = b.data.PlayNames("Attack");
    EXPECT_TRUE(names.contains("Fast break (conflict 2026-12-14 090000)"));  // the coach's play
    EXPECT_TRUE(names.contains("Fast break (conflict 2026-12-14 090000, 2)"));  // the copy of a copy
    EXPECT_TRUE(names.contains("Fast break (conflict 2026-12-15, 120)"));
    EXPECT_TRUE(names.contains("Seam (conflict drill)"));
    for (const ConflictPlay& c : list)
        EXPECT_NE(c.name, "Fast break (conflict 2026-12-14 090000)");
    // The coach's play is no conflict: nothing settles it over "Seam".
    const ResolveResult seam = resolveConflict(b.data, b.files, "Attack", "Seam (conflict drill)", KeepVersion::Mine);
    EXPECT_FALSE(seam.ok);
    EXPECT_TRUE(readBytes(b.file("Attack", "Seam.dat")).contains("Playname = Seam\r"));
}

TEST(SharedConflicts, ALongNameCutToFitKeepsItsPlay)
{
    const QString longName = "Quick middle 31 from zone four to the setter at two";  // cut by any stamp
    SharedBook b;
    ASSERT_GE(longName.size(), 50);
    const QString name = longName.left(50).trimmed();
    QByteArray theirs = b.fastBreakAs(name);
    writeBytes(b.file("Attack", name + ".dat"), theirs);
    QByteArray mine = theirs;
    mine.replace("first step", "mine");
    writeBytes(b.file("Attack", name + ".sync-conflict-20261213-221500-ABCDEFG.dat"), mine);
    b.files.FillPlayDataset();
    const std::vector<ConflictPlay> list = conflictPlays(b.data);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].original, name);
    const ResolveResult r = resolveConflict(b.data, b.files, "Attack", list[0].name, KeepVersion::Mine);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.keptAs, name);
    EXPECT_TRUE(readBytes(b.file("Attack", name + ".dat")).contains("mine"));
    EXPECT_EQ(b.names("Attack").size(), 4);  // Dup, Fast break, Old six and the long one: no new play
}

// Settling replaces the play only if its file still holds what the coach chose
// against: a version stored meanwhile stays, and the settled one goes beside
// it as a conflict play. Nobody's version is lost.
TEST(SharedConflicts, AVersionStoredWhileSettlingIsKept)
{
    SharedBook b;
    const QString path = b.file("Attack", "Fast break.dat");
    const FileIdentity chosenAgainst = currentIdentity(path);
    QByteArray meanwhile = readBytes(path);
    meanwhile.replace("first step", "stored meanwhile");
    writeBytes(path, meanwhile);

    b.files.FillPlayDataset();
    ASSERT_EQ(b.files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
    setFirstText(b.data, "settled");
    b.files.expectFile(path, chosenAgainst);
    ASSERT_TRUE(b.files.DBUpdate("Attack", "Fast break"));
    EXPECT_EQ(readBytes(path), meanwhile);
    EXPECT_NE(b.files.storedAsName(), "Fast break");
    ASSERT_EQ(b.files.FillSequenceDataset("Attack", b.files.storedAsName()), LoadResult::Loaded);
    EXPECT_EQ(b.data.GetSequenceText(1), "settled");
}
