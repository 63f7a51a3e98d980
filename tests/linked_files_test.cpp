// Links in a playbook folder, as synchronisers carry them: a play is never
// written through one, and nothing outside the playbook changes.

#include "files/interface1.h"
#include "files/play_conflicts.h"
#include "files/play_import.h"
#include "files/safe_save.h"
#include "frontend.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Answers every import question with "replace".
class ReplacingFrontEnd : public RecordingFrontEnd {
public:
    // Replace with an empty second member makes an import overwrite the existing play of the same
    // name without asking again. The "import, replacing" path of the link test relies on this.
    ImportAnswer resolveImportConflict(const ImportConflict&) override { return {ImportAnswer::Kind::Replace, {}}; }
};

// Each instance copies the playbook fixture into its own scratch folder. It also has a second
// scratch folder outside the playbook to hold link targets, so the tests can check that files
// there keep their bytes.
struct LinkedBook {
    ScratchDir dir;
    ScratchDir outside;
    TData1 data;
    ReplacingFrontEnd front;
    // Members are built in declaration order, so data and front already exist when files is
    // constructed with them; moving this field above them would hand it unbuilt objects.
    TInterface1 files{data, front};

    LinkedBook()
    {
        copyFixture("playbook", dir.path());
        // The play root is set before FillPlayDataset so the dataset is read from the copy in dir.
        files.setPlayRoot(dir.path());
        files.FillPlayDataset();
    }
    // Paths are joined by plain concatenation, so dir.path() must already end in a separator, as
    // the "data/Attack/" part assumes.
    QString play(const QString& fileName) const { return dir.path() + "data/Attack/" + fileName; }
    // Fast break with "mine" as its first step's text, in memory.
    void loadAndChange()
    {
        ASSERT_EQ(files.FillSequenceDataset("Attack", "Fast break"), LoadResult::Loaded);
        // The edit is made on a copy of row 1; it reaches SequenceDataSet1 only through the upsert
        // that follows.
        SequenceRow row = data.SequenceDataSet1.find(1).value();
        row.Text.replace("first step", "mine");
        data.SequenceDataSet1.upsert(row);
    }
};

} // namespace

// Each of the three ways runs on a fresh LinkedBook, so one way's rewritten file cannot affect the
// next; SCOPED_TRACE names the way in any failure.
TEST(LinkedFiles, APlayFileThatIsALinkIsReplacedNotWrittenThrough)
{
    const QStringList ways{"store", "resolve, keeping mine", "import, replacing"};
    for (const QString& way : ways) {
        SCOPED_TRACE(way.toStdString());
        LinkedBook b;
        const QString path = b.play("Fast break.dat");
        const QByteArray original = readBytes(path);
        const QString target = b.outside.file("Fast break.dat");
        writeBytes(target, original);
        ASSERT_TRUE(QFile::remove(path));
        // The play file is replaced by a symbolic link to an identical copy outside the playbook,
        // so before any save the link shows the original bytes.
        ASSERT_TRUE(QFile::link(target, path));

        if (way == "store") {
            b.loadAndChange();
            ASSERT_TRUE(b.files.DBUpdate("Attack", "Fast break")) << b.files.lastError().toStdString();
        } else if (way == "resolve, keeping mine") {
            QByteArray mine = original;
            mine.replace("first step", "mine");
            // The conflict copy beside the play has "mine" where the original has "first step".
            // Resolving the conflict with KeepVersion::Mine must then bring that text into Fast
            // break.dat.
            writeBytes(b.play("Fast break.sync-conflict-20261213-221500-ABCDEFG.dat"), mine);
            const ResolveResult r = resolveConflict(b.data, b.files, "Attack", "Fast break (conflict 2026-12-13 221500)",
                                                    KeepVersion::Mine);
            ASSERT_TRUE(r.ok) << r.error.toStdString();
        } else {
            b.loadAndChange();
            const QString tvo = b.dir.file("mine.tvo");
            ASSERT_TRUE(SaveTvoFile(b.data, tvo, "Attack", "Fast break"));
            // Dropping the loaded play and the remembered file makes the import start from the
            // .tvo alone rather than from the play still held in memory.
            b.data.ClearLoadedPlay();
            b.files.forgetLoadedFile();
            const ImportResult r = ImportTvoFile(b.files, b.data, b.front, tvo);
            ASSERT_EQ(r.status, ImportResult::Status::Done) << r.message.toStdString();
        }
        // The file outside is as it was; the play is a file of the playbook now.
        EXPECT_EQ(readBytes(target), original);
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_TRUE(readBytes(path).contains("mine"));
        // The version the link showed is kept as the previous version, as a file.
        const QString previous = b.play("Fast break.~at");
        // The previous version is checked if it exists or is a link, because QFileInfo::exists
        // follows links and reports false for a link whose target is missing.
        if (QFileInfo::exists(previous) || QFileInfo(previous).isSymLink()) {
            EXPECT_FALSE(QFileInfo(previous).isSymLink());
            EXPECT_EQ(readBytes(previous), original);
        } else {
            EXPECT_EQ(way, "import, replacing");  // an import may replace without keeping one
        }
    }
}

// Here the whole category folder is a link rather than the play file. The save must fail with an
// error mentioning "link" and leave the target folder's files, hidden ones included, exactly as
// they were.
TEST(LinkedFiles, APlayInALinkedCategoryFolderIsNotWritten)
{
    LinkedBook b;
    const QString folder = b.dir.file("data/Attack");
    const QString elsewhere = b.outside.file("Attack");
    ASSERT_TRUE(QDir().rename(folder, elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, folder));
    const QStringList before = QDir(elsewhere).entryList(QDir::Files | QDir::Hidden);
    const QByteArray original = readBytes(elsewhere + "/Fast break.dat");

    b.loadAndChange();
    EXPECT_FALSE(b.files.DBUpdate("Attack", "Fast break"));
    EXPECT_TRUE(b.files.lastError().contains("link")) << b.files.lastError().toStdString();
    EXPECT_EQ(readBytes(elsewhere + "/Fast break.dat"), original);
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden), before);
}

// The file is first given owner-only read and write, so a new file created with a default mode
// would show up in the permission check below.
TEST(LinkedFiles, ASaveKeepsThePermissionsOfTheFileItReplaces)
{
    ScratchDir dir;
    const QString path = dir.file("list.lst");
    writeBytes(path, "old");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(saveKeepingPrevious(path, "new", dir.file("list.old")));
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(readBytes(dir.file("list.old")), "old");
    // Owner, group and others (the "user" bits only repeat the owner's here).
    EXPECT_EQ(QFile::permissions(path) & QFile::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner);
    // Nothing is left beside.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"list.lst", "list.old"}));
}
